// Test main of the test programs that use Qt, built three ways: ORVEX_TEST_CORE for the layers
// without widgets (a QCoreApplication), otherwise one QApplication on the offscreen platform unless
// the environment chooses another; ORVEX_TEST_SCRATCH_SETTINGS for the windows, which read and
// write their settings in a scratch folder of the run.
#ifdef ORVEX_TEST_SCRATCH_SETTINGS
#include "settings/SettingsLocation.h"

#include <QTemporaryDir>
#endif

#ifdef ORVEX_TEST_CORE
#include <QCoreApplication>
#else
#include "platform/widgets/Application.h"
#include "platform/widgets/QtDialogs.h"

#include <QApplication>
#endif
#include <cstdlib>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
#ifdef ORVEX_TEST_CORE
    QCoreApplication app(argc, argv);
#else
    if (std::getenv("QT_QPA_PLATFORM") == nullptr)
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    TQtDialogs screenDialogs;
    Application().SetScreenDialogs(&screenDialogs);
#endif
#ifdef ORVEX_TEST_SCRATCH_SETTINGS
    // Never beside the test program or in the user's own folder.
    const QTemporaryDir settingsFolder;
    const QString settingsFile = settingsFolder.filePath(QStringLiteral("orvex.ini"));
    SetSettingsLocation(TSettingsLocation {settingsFile, settingsFile});
#endif
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
