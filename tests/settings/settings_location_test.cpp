// Where the settings file is read and written: beside the executable where it may be written
// there and the executable is not an installed one, else in the user's configuration folder.
#include "settings/SettingsLocation.h"
#include "support/SmallFileSystem.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

TEST(SettingsFileBeside, ReplacesOrAppendsTheExtension)
{
    EXPECT_EQ(SettingsFileBeside("/opt/orvex/bin/orvex"), "/opt/orvex/bin/orvex.ini");
    EXPECT_EQ(SettingsFileBeside("/home/u/Orvex.exe"), "/home/u/Orvex.ini");
    EXPECT_EQ(SettingsFileBeside("/home/u/v1.2/orvex"), "/home/u/v1.2/orvex.ini");
    EXPECT_EQ(SettingsFileBeside("/home/u/orvex.tar.run"), "/home/u/orvex.tar.ini");
}

class SettingsLocationTest : public ::testing::Test
{
protected:
    QString Executable() const { return exeFolder.filePath("orvex"); }
    QString Beside() const { return exeFolder.filePath("orvex.ini"); }
    QString Own() const { return userFolder.filePath("orvex.ini"); }
    static void Touch(const QString& path)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    }
    // The tests run with rights to write anywhere, so writability is told, not tried.
    TSettingsLocation For(bool besideWritable, const QString& installFolder = QString()) const
    {
        return SettingsLocationFor(
            Executable(), userFolder.path(),
            [besideWritable](const QString&) { return besideWritable; }, installFolder);
    }

    QTemporaryDir exeFolder;
    QTemporaryDir userFolder;
};

TEST_F(SettingsLocationTest, AWritablePlaceBesideTheExecutableIsUsedForBoth)
{
    EXPECT_EQ(For(true), (TSettingsLocation {Beside(), Beside()}));
    Touch(Beside());
    EXPECT_EQ(For(true), (TSettingsLocation {Beside(), Beside()}));
}

TEST_F(SettingsLocationTest, AnUnwritableFolderGivesTheUsersFile)
{
    EXPECT_EQ(For(false), (TSettingsLocation {Own(), Own()}));
}

// Root may write the folder an executable is installed to; the settings still go to the user's
// file, and a file found beside the executable only gives the starting values.
TEST_F(SettingsLocationTest, AnInstalledExecutableNeverWritesBesideItself)
{
    EXPECT_EQ(For(true, exeFolder.path()), (TSettingsLocation {Own(), Own()}));
    Touch(Beside());
    EXPECT_EQ(For(true, exeFolder.path()), (TSettingsLocation {Beside(), Own()}));

    const QString link = userFolder.filePath("bin");
    ASSERT_TRUE(QFile::link(exeFolder.path(), link));
    EXPECT_EQ(For(true, link), (TSettingsLocation {Beside(), Own()}));
}

TEST_F(SettingsLocationTest, AReadOnlyFileBesideTheExecutableGivesOnlyTheStartingValues)
{
    Touch(Beside());
    EXPECT_EQ(For(false), (TSettingsLocation {Beside(), Own()}));
    Touch(Own());
    EXPECT_EQ(For(false), (TSettingsLocation {Own(), Own()}));
}

TEST(IsInstalledExecutable, TheInstallFolderTheSystemFoldersAndOpt)
{
    const struct
    {
        const char* executable;
        bool installed;
    } cases[] = {
        {"/srv/tools/bin/orvex", true}, // the configured install folder
        {"/srv/tools/bin/../bin/orvex", true},
        {"/usr/bin/orvex", true},
        {"/usr/local/bin/orvex", true},
        {"/opt/orvex", true},
        {"/opt/orvex/bin/orvex", true},
        {"/srv/tools/orvex", false},
        {"/srv/tools/bin/sub/orvex", false},
        {"/usr/bin/sub/orvex", false},
        {"/usr/local/orvex", false},
        {"/optical/orvex", false},
        {"/home/u/opt/orvex", false},
        {"/home/u/orvex-1.0/orvex", false}, // an unpacked portable folder
        {"/home/u/orvex/build/release/src/orvex", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsInstalledExecutable(c.executable, "/srv/tools/bin"), c.installed)
            << c.executable;
    }
    EXPECT_FALSE(IsInstalledExecutable("/srv/tools/bin/orvex", QString()));
}

TEST_F(SettingsLocationTest, MayWriteAMissingFileInAFolderButNotAFolderItself)
{
    EXPECT_TRUE(MayWriteFile(Beside()));
    ASSERT_TRUE(QDir().mkdir(Beside()));
    EXPECT_FALSE(MayWriteFile(Beside()));
}

// The file is replaced through a new file beside it, keeping the keys it holds: a folder that takes
// no new file is no place for it, even with the file itself writable, and neither is a file that
// cannot be read.
TEST(MayWriteFile, NeedsAFolderThatTakesANewFile)
{
    const TSmallFileSystem readOnly(64 * 1024);
    SKIP_WITHOUT_SMALL_FILE_SYSTEM(readOnly);
    const QString inReadOnly = readOnly.FilePath("orvex.ini");
    QFile(inReadOnly).open(QIODevice::WriteOnly);
    ASSERT_TRUE(MayWriteFile(inReadOnly));
    ASSERT_TRUE(readOnly.MakeReadOnly());
    EXPECT_FALSE(MayWriteFile(inReadOnly));
    EXPECT_FALSE(MayWriteFile(readOnly.FilePath("missing.ini")));
}

TEST(MayWriteFile, NeedsAFileThatCanBeRead)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root reads a file whatever its permissions";
    QTemporaryDir folder;
    const QString unreadable = folder.filePath("orvex.ini");
    QFile(unreadable).open(QIODevice::WriteOnly);
    ASSERT_EQ(::chmod(QFile::encodeName(unreadable).constData(), 0200), 0);
    EXPECT_FALSE(MayWriteFile(unreadable));
}
