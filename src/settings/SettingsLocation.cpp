#include "SettingsLocation.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

std::optional<TSettingsLocation>& FixedLocation()
{
    static std::optional<TSettingsLocation> location;
    return location;
}

} // namespace

QString SettingsFileBeside(const QString& executablePath)
{
    const QFileInfo executable(executablePath);
    const QString name = executable.fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const QString base = dot > 0 ? name.first(dot) : name;
    return executable.dir().filePath(base + QStringLiteral(".ini"));
}

bool MayWriteFile(const QString& path)
{
    // The file is replaced through a new file beside it, keeping the keys it holds.
    const QFileInfo file(path);
    if (!QFileInfo(file.absolutePath()).isWritable())
        return false;
    return !file.exists() || (file.isFile() && file.isReadable() && file.isWritable());
}

TSettingsLocation SettingsLocationFor(const QString& executablePath, const QString& userFolder,
    const std::function<bool(const QString&)>& mayWrite)
{
    const QString beside = SettingsFileBeside(executablePath);
    if (mayWrite(beside))
        return {beside, beside};
    const QString own = QDir(userFolder).filePath(QStringLiteral("orvex.ini"));
    const bool startFromBeside = !QFileInfo::exists(own) && QFileInfo::exists(beside);
    return {startFromBeside ? beside : own, own};
}

TSettingsLocation ProgramSettingsLocation()
{
    if (FixedLocation())
        return *FixedLocation();
    const QString userFolder
        = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/orvex");
    return SettingsLocationFor(QCoreApplication::applicationFilePath(), userFolder);
}

void SetSettingsLocation(std::optional<TSettingsLocation> location)
{
    FixedLocation() = std::move(location);
}
