#include "SettingsFile.h"

#include "platform/base/Exception.h"
#include "platform/text/MemIniFile.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <optional>

namespace {

constexpr int lockWaitMilliseconds = 5000;

// Held while the file is read and written back. Another program holds it only for as long as
// that takes; one that cannot be had (a folder that takes no file, a program stuck while
// holding it) is done without, as the file would be written without a second program.
class TSettingsLock
{
public:
    explicit TSettingsLock(const QString& settingsFile)
        : lock_(settingsFile + QStringLiteral(".lock"))
    {
        QDir().mkpath(QFileInfo(settingsFile).absolutePath());
        lock_.tryLock(lockWaitMilliseconds);
    }

private:
    QLockFile lock_;
};

// Runs `work` on the store and writes it to `writeTo`, also when `work` failed; returns `work`'s
// error. An error of the writing goes on.
std::exception_ptr workAndWriteBack(
    TMemIniFile& store, const QString& writeTo, const std::function<void(TMemIniFile&)>& work)
{
    std::exception_ptr failure;
    try {
        work(store);
    } catch (...) {
        failure = std::current_exception();
    }
    store.SetFileName(writeTo);
    store.UpdateFile();
    return failure;
}

std::vector<TMemIniFile::TKeyValue> keyValuesOf(const TSettingsValues& values)
{
    TMemIniFile store = TMemIniFile::FromBytes({});
    WriteSettingsValues(store, values);
    return store.KeyValues();
}

} // namespace

std::exception_ptr LoadSettingsFile(
    TSettingsLocation& location, const std::function<void(TMemIniFile&)>& work)
{
    const TSettingsLock lock(location.writeTo);
    std::exception_ptr passedOver;
    std::optional<TMemIniFile> store;
    try {
        store.emplace(location.readFrom);
    } catch (const EFOpenError&) {
        if (location.readFrom == location.writeTo)
            throw;
        passedOver = std::current_exception();
        store.emplace(location.writeTo);
    }
    const std::exception_ptr failure = workAndWriteBack(*store, location.writeTo, work);
    location.readFrom = location.writeTo;
    if (failure)
        std::rethrow_exception(failure);
    return passedOver;
}

void SaveSettingsFile(
    const TSettingsLocation& location, const std::function<void(TMemIniFile&)>& work)
{
    const TSettingsLock lock(location.writeTo);
    TMemIniFile store(location.readFrom);
    if (const std::exception_ptr failure = workAndWriteBack(store, location.writeTo, work))
        std::rethrow_exception(failure);
}

void WriteSettingsAtClose(TMemIniFile& store, const TSettingsValues& values,
    const std::optional<TSettingsAtStart>& atStart)
{
    if (!atStart) {
        WriteSettingsValues(store, values);
        return;
    }
    const auto current = keyValuesOf(values);
    const auto read = keyValuesOf(atStart->read);
    const auto shown = keyValuesOf(atStart->shown);
    const auto inFile = keyValuesOf(ReadSettingsValues(store));
    for (std::size_t key = 0; key < current.size(); ++key) {
        const bool changedElsewhere = inFile[key].value != read[key].value;
        const bool changedHere = current[key].value != shown[key].value;
        const TMemIniFile::TKeyValue& kept
            = changedElsewhere && !changedHere ? inFile[key] : current[key];
        store.WriteString(kept.section, kept.key, kept.value);
    }
}
