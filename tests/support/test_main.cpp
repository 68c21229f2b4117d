// Test main for every test program that uses Qt: windows run on the offscreen platform unless the
// environment chooses another, and one QApplication lives for the whole run.
#include "settings/SettingsLocation.h"

#include <QApplication>
#include <QTemporaryDir>
#include <cstdlib>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (std::getenv("QT_QPA_PLATFORM") == nullptr)
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    // Windows created by tests read and write their settings in a scratch folder of this run,
    // never beside the test program or in the user's own folder.
    const QTemporaryDir settingsFolder;
    const QString settingsFile = settingsFolder.filePath(QStringLiteral("orvex.ini"));
    SetSettingsLocation(TSettingsLocation {settingsFile, settingsFile});
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
