#include "SettingsFile.h"

#include "platform/text/MemIniFile.h"

#include <QDir>
#include <QFileInfo>
#include <exception>

void WithSettingsFile(
    const TSettingsLocation& location, const std::function<void(TMemIniFile&)>& work)
{
    TMemIniFile store(location.readFrom);
    std::exception_ptr failure;
    try {
        work(store);
    } catch (...) {
        failure = std::current_exception();
    }
    store.SetFileName(location.writeTo);
    QDir().mkpath(QFileInfo(location.writeTo).absolutePath());
    store.UpdateFile();
    if (failure)
        std::rethrow_exception(failure);
}
