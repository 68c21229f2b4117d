/*
 * Decides which settings file is read at start and which is written. A location fixed by
 * SetSettingsLocation wins; otherwise the file beside the executable serves for both, provided the
 * executable is not in an installed place and the file may be written. Failing that, the user's
 * own file is written, and read too unless only the one beside exists.
 */
#include "SettingsLocation.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>

namespace {

std::optional<TSettingsLocation>& FixedLocation()
{
    static std::optional<TSettingsLocation> location;
    return location;
}

// A folder as written and, where it exists, with its symbolic links resolved (the running
// executable's own path has its links resolved).
QStringList FormsOf(const QString& folder)
{
    QStringList forms {QDir::cleanPath(folder)};
    const QString resolved = QFileInfo(folder).canonicalFilePath();
    if (!resolved.isEmpty() && resolved != forms.front())
        forms << resolved;
    return forms;
}

// `folder` must be cleaned already, as only the candidate's forms are worked out here. An empty
// candidate matches nothing.
bool IsFolder(const QString& folder, const QString& candidate)
{
    return !candidate.isEmpty() && FormsOf(candidate).contains(folder);
}

// The slash added to the tree keeps /optical from counting as within /opt.
bool IsWithin(const QString& folder, const QString& tree)
{
    for (const QString& form : FormsOf(tree)) {
        if (folder == form || folder.startsWith(form + QLatin1Char('/')))
            return true;
    }
    return false;
}

} // namespace

QString SettingsFileBeside(const QString& executablePath)
{
    const QFileInfo executable(executablePath);
    const QString name = executable.fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // Only the last suffix goes: a.b.exe gives a.b.ini. A dot in first place starts a hidden
    // file's name and is no suffix, so .tool gives .tool.ini.
    const QString base = dot > 0 ? name.first(dot) : name;
    return executable.dir().filePath(base + QStringLiteral(".ini"));
}

bool MayWriteFile(const QString& path)
{
    // The file is replaced through a new file beside it, keeping the keys it holds.
    const QFileInfo file(path);
    // The folder must be writable even when the file exists, since replacing it creates a new file
    // there.
    if (!QFileInfo(file.absolutePath()).isWritable())
        return false;
    return !file.exists() || (file.isFile() && file.isReadable() && file.isWritable());
}

QString ConfiguredInstallFolder()
{
    return QStringLiteral(ORVEX_INSTALL_FOLDER);
}

bool IsInstalledExecutable(const QString& executablePath, const QString& installFolder)
{
    const QString folder = QDir::cleanPath(QFileInfo(executablePath).absolutePath());
    // The install folder and the two bin folders match exactly, without their subfolders, while
    // /opt counts at any depth.
    return IsFolder(folder, installFolder) || IsFolder(folder, QStringLiteral("/usr/bin"))
        || IsFolder(folder, QStringLiteral("/usr/local/bin"))
        || IsWithin(folder, QStringLiteral("/opt"));
}

TSettingsLocation SettingsLocationFor(const QString& executablePath, const QString& userFolder,
    const std::function<bool(const QString&)>& mayWrite, const QString& installFolder)
{
    const QString beside = SettingsFileBeside(executablePath);
    if (!IsInstalledExecutable(executablePath, installFolder) && mayWrite(beside))
        return {beside, beside};
    const QString own = QDir(userFolder).filePath(QStringLiteral("orvex.ini"));
    // True until the user's own file exists; from then on the file beside is no longer read.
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
