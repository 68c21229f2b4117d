#pragma once

#include <QString>
#include <functional>
#include <optional>

// Where the settings file is read from and written to. Both are the file beside the executable
// where that file may be written and the executable is not an installed one (a build tree, an
// unpacked portable folder); otherwise the file is kept in the user's configuration folder, and
// a file beside the executable only gives the starting values until the user's own file exists.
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

// The folder the build installs the executable to (CMAKE_INSTALL_FULL_BINDIR).
QString ConfiguredInstallFolder();

// Whether the executable stands where it was installed: in `installFolder`, /usr/bin or
// /usr/local/bin, or anywhere under /opt (a folder is also matched through its symbolic links).
// Such an executable never writes beside itself, whoever runs it: root may write /usr/bin, but
// a file there belongs to no package and outlives the program's removal.
bool IsInstalledExecutable(const QString& executablePath, const QString& installFolder);

// The location for an executable and the user's configuration folder; `mayWrite` tells whether a
// file may be written at a path.
TSettingsLocation SettingsLocationFor(const QString& executablePath, const QString& userFolder,
    const std::function<bool(const QString&)>& mayWrite = MayWriteFile,
    const QString& installFolder = ConfiguredInstallFolder());

// The running program's location: the one set by SetSettingsLocation, else the one for this
// executable and ~/.config/orvex.
TSettingsLocation ProgramSettingsLocation();
// Fixes the program's location (tests point it at a scratch folder); nullopt restores the rule.
void SetSettingsLocation(std::optional<TSettingsLocation> location);
