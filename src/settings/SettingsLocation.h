#pragma once

#include <QString>
#include <functional>
#include <optional>

// Where the settings file is read from and written to. Both are the file beside the executable
// where that file may be written; otherwise the file is kept in the user's configuration folder,
// and a file beside the executable that cannot be written only gives the starting values until
// the user's own file exists.
struct TSettingsLocation
{
    QString readFrom;
    QString writeTo;

    bool operator==(const TSettingsLocation&) const = default;
};

// The executable's path with its extension replaced by ".ini" (appended when it has none).
QString SettingsFileBeside(const QString& executablePath);

// Whether a file may be written at a path: its folder is writable, and the file is missing or a
// regular file that can be read and written.
bool MayWriteFile(const QString& path);

// The location for an executable and the user's configuration folder; `mayWrite` tells whether a
// file may be written at a path.
TSettingsLocation SettingsLocationFor(const QString& executablePath, const QString& userFolder,
    const std::function<bool(const QString&)>& mayWrite = MayWriteFile);

// The running program's location: the one set by SetSettingsLocation, else the one for this
// executable and ~/.config/orvex.
TSettingsLocation ProgramSettingsLocation();
// Fixes the program's location (tests point it at a scratch folder); nullopt restores the rule.
void SetSettingsLocation(std::optional<TSettingsLocation> location);
