// Replacing a file through a new file beside it: what a reader of the path can see after a
// success, after a failure, and what is never written over.
#include "platform/base/AtomicFile.h"
#include "platform/base/Exception.h"
#include "support/TestNames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

std::string nativePath(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

QStringList entries(const QTemporaryDir& dir)
{
    return QDir(dir.path())
        .entryList(
            QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

mode_t modeOf(const QString& path)
{
    struct stat info
    {
    };
    return ::lstat(nativePath(path).c_str(), &info) == 0 ? info.st_mode : 0;
}

std::string cannotCreate(const QString& path, int error)
{
    return "ファイル " + nativePath(path) + " を作成できません。" + std::strerror(error);
}

std::string createErrorOf(const QString& path, std::string_view bytes)
{
    try {
        ReplaceFileAtomically(nativePath(path), bytes);
    } catch (const EFCreateError& error) {
        return error.Message();
    }
    return "(no error)";
}

} // namespace

TEST(ReplaceFileAtomically, KeepsTheOldFilesPermissionsAndGivesANewFileTheUsualOnes)
{
    QTemporaryDir dir;
    const QString kept = dir.filePath("kept.md5");
    writeFile(kept, "old");
    ASSERT_EQ(::chmod(nativePath(kept).c_str(), 0640), 0);
    ReplaceFileAtomically(nativePath(kept), "new");
    EXPECT_EQ(readFile(kept), "new");
    EXPECT_EQ(modeOf(kept) & 07777, 0640u);

    const mode_t mask = ::umask(022);
    ::umask(mask);
    const QString created = dir.filePath("created.md5");
    ReplaceFileAtomically(nativePath(created), "");
    EXPECT_EQ(readFile(created), "");
    EXPECT_EQ(modeOf(created) & 07777, 0666u & ~mask);
    EXPECT_EQ(entries(dir), QStringList({"created.md5", "kept.md5"}));
}

// A list kept behind a link stays behind it: the file the link names is replaced.
TEST(ReplaceFileAtomically, ALinkKeepsNamingTheFileItNames)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir("real"));
    const QString target = dir.filePath("real/list.md5");
    writeFile(target, "old");
    const QString link = dir.filePath("link.md5");
    ASSERT_TRUE(QFile::link(target, link));
    ReplaceFileAtomically(nativePath(link), "new");
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(readFile(target), "new");
    EXPECT_EQ(
        QDir(dir.filePath("real")).entryList(QDir::Files | QDir::Hidden), QStringList {"list.md5"});
}

// A link whose file does not exist yet stays a link: the file it names is created where the link
// points (through every link of a chain, relative ones taken from the link's own folder).
struct DanglingLinkCase
{
    const char* name;
    // Links made in the scratch folder, name and what it points to, the saved one first.
    std::vector<std::pair<QString, QString>> links;
    int error; // 0: the file is created as real/list.md5
};

class ReplaceFileAtomicallyDanglingLink : public testing::TestWithParam<DanglingLinkCase>
{
};

TEST_P(ReplaceFileAtomicallyDanglingLink, CreatesTheFileTheLinkNamesAndKeepsTheLink)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir("real"));
    for (auto [name, target] : GetParam().links) {
        target.replace("ABSOLUTE", dir.path());
        ASSERT_EQ(::symlink(nativePath(target).c_str(), nativePath(dir.filePath(name)).c_str()), 0);
    }
    const QString saved = dir.filePath(GetParam().links.front().first);
    const QStringList before = entries(dir);
    const int error = GetParam().error;
    if (error != 0) {
        EXPECT_EQ(createErrorOf(saved, "new"), cannotCreate(saved, error));
    } else {
        ReplaceFileAtomically(nativePath(saved), "new");
        EXPECT_EQ(readFile(dir.filePath("real/list.md5")), "new");
    }
    EXPECT_TRUE(QFileInfo(saved).isSymLink());
    EXPECT_EQ(entries(dir), before);
    EXPECT_EQ(QDir(dir.filePath("real")).entryList(QDir::Files | QDir::Hidden),
        error != 0 ? QStringList {} : QStringList {"list.md5"});
}

INSTANTIATE_TEST_SUITE_P(Links, ReplaceFileAtomicallyDanglingLink,
    testing::Values(DanglingLinkCase {"Relative", {{"link.md5", "real/list.md5"}}, 0},
        DanglingLinkCase {"Absolute", {{"link.md5", "ABSOLUTE/real/list.md5"}}, 0},
        DanglingLinkCase {
            "Chain", {{"link.md5", "hop.md5"}, {"hop.md5", "real/../real/list.md5"}}, 0},
        DanglingLinkCase {"IntoAMissingFolder", {{"link.md5", "gone/list.md5"}}, ENOENT},
        DanglingLinkCase {"Loop", {{"link.md5", "hop.md5"}, {"hop.md5", "link.md5"}}, ELOOP}),
    NameCasesBy([](const DanglingLinkCase& c) { return std::string(c.name); }));

// Every name the file system takes can be saved: the new file's name does not grow with it.
TEST(ReplaceFileAtomically, ANameOfTheLongestLengthIsSaved)
{
    QTemporaryDir dir;
    const long longest = ::pathconf(nativePath(dir.path()).c_str(), _PC_NAME_MAX);
    ASSERT_GT(longest, 8);
    const QString name = QString(longest - 4, 'n') + ".md5";
    ReplaceFileAtomically(nativePath(dir.filePath(name)), "first");
    ReplaceFileAtomically(nativePath(dir.filePath(name)), "second");
    EXPECT_EQ(readFile(dir.filePath(name)), "second");
    EXPECT_EQ(entries(dir), QStringList {name});
}

// From the moment the new file exists, nobody may open it who may not open the file it becomes:
// its mode is looked at right after it was created, under a umask that takes nothing away.
struct NewFileModeCase
{
    const char* name;
    mode_t umask;
    int oldMode; // -1: there is no file yet
    mode_t finalMode;
};

class ReplaceFileAtomicallyNewFileMode : public testing::TestWithParam<NewFileModeCase>
{
};

TEST_P(ReplaceFileAtomicallyNewFileMode, NeverGrantsMoreThanTheFinalFile)
{
    const NewFileModeCase& c = GetParam();
    QTemporaryDir dir;
    const QString target = dir.filePath("private.md5");
    if (c.oldMode >= 0) {
        writeFile(target, "old");
        ASSERT_EQ(::chmod(nativePath(target).c_str(), mode_t(c.oldMode)), 0);
    }
    const mode_t savedMask = ::umask(c.umask);
    std::string newFile;
    mode_t createdMode = 0;
    ReplaceFileAtomically(nativePath(target), "new", [&](const std::string& path) {
        newFile = path;
        createdMode = modeOf(QFile::decodeName(path.c_str())) & 07777;
    });
    ::umask(savedMask);
    ASSERT_FALSE(newFile.empty());
    EXPECT_LE(QFileInfo(QFile::decodeName(newFile.c_str())).fileName().size(), 14);
    EXPECT_EQ(createdMode & ~c.finalMode, 0u) << std::oct << createdMode;
    EXPECT_EQ(modeOf(target) & 07777, c.finalMode) << std::oct << modeOf(target);
    EXPECT_EQ(readFile(target), "new");
    EXPECT_EQ(entries(dir), QStringList {"private.md5"});
}

INSTANTIATE_TEST_SUITE_P(Modes, ReplaceFileAtomicallyNewFileMode,
    testing::Values(NewFileModeCase {"PrivateUnderAnOpenUmask", 0, 0600, 0600},
        NewFileModeCase {"GroupReadableUnderAnOpenUmask", 0, 0640, 0640},
        NewFileModeCase {"OwnerOnlyUnderAStrictUmask", 077, 0644, 0644},
        NewFileModeCase {"NewUnderAnOpenUmask", 0, -1, 0666},
        NewFileModeCase {"NewUnderAStrictUmask", 077, -1, 0600}),
    NameCasesBy([](const NewFileModeCase& c) { return std::string(c.name); }));

// A save that was killed leaves its new file; the next save in that folder removes it once it is
// more than a minute old, and nothing else: not a younger one (a save may still be writing it),
// not one a save holds, not another program's files.
struct LeftoverCase
{
    const char* name;
    // Makes the file in the folder and gives its name; empty when it could not be made here.
    std::function<QString(const QString& folder)> make;
    bool aged; // its time put back two minutes
    bool removed;
};

// The new file of a save killed in the middle, as a killed process leaves it.
QString killedSaveLeftover(const QString& folder)
{
    const QStringList before = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    const pid_t child = ::fork();
    if (child == 0) {
        ReplaceFileAtomically(nativePath(folder + "/list.md5"), "cut short",
            [](const std::string&) { ::raise(SIGKILL); });
        ::_exit(0);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFSIGNALED(status))
        return {};
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden)) {
        if (!before.contains(name))
            return name;
    }
    return {};
}

QString plainFile(const QString& folder, const QString& name)
{
    QFile file(folder + '/' + name);
    return file.open(QIODevice::WriteOnly) ? name : QString();
}

class ReplaceFileAtomicallyLeftover : public testing::TestWithParam<LeftoverCase>
{
};

TEST_P(ReplaceFileAtomicallyLeftover, IsRemovedOnlyWhenItIsAKilledSavesOwn)
{
    const LeftoverCase& c = GetParam();
    QTemporaryDir dir;
    writeFile(dir.filePath("list.md5"), "old");
    const QString leftover = c.make(dir.path());
    if (leftover.isEmpty())
        GTEST_SKIP() << "cannot make " << c.name << " here";
    const std::string path = nativePath(dir.filePath(leftover));
    if (c.aged) {
        const timespec times[2] = {{std::time(nullptr) - 120, 0}, {std::time(nullptr) - 120, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0);
    }
    ReplaceFileAtomically(nativePath(dir.filePath("list.md5")), "new");
    EXPECT_EQ(readFile(dir.filePath("list.md5")), "new");
    struct stat info
    {
    };
    EXPECT_EQ(::lstat(path.c_str(), &info) != 0, c.removed) << leftover.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Folders, ReplaceFileAtomicallyLeftover,
    testing::Values(LeftoverCase {"KilledSave", killedSaveLeftover, true, true},
        LeftoverCase {"KilledSaveUnderAMinute", killedSaveLeftover, false, false},
        LeftoverCase {"KilledSaveStillLocked",
            [](const QString& folder) {
                const QString name = killedSaveLeftover(folder);
                // Held for the rest of the process, as a save going on holds its file.
                const int handle = ::open(nativePath(folder + '/' + name).c_str(), O_RDONLY);
                return handle >= 0 && ::flock(handle, LOCK_EX) == 0 ? name : QString();
            },
            true, false},
        LeftoverCase {"OfAnotherUser",
            [](const QString& folder) {
                const QString name = killedSaveLeftover(folder);
                const std::string path = nativePath(folder + '/' + name);
                return ::geteuid() == 0 && ::chown(path.c_str(), 4321, 4321) == 0 ? name
                                                                                  : QString();
            },
            true, false},
        LeftoverCase {"ShorterName",
            [](const QString& folder) { return plainFile(folder, ".orvex-ABCDE"); }, true, false},
        LeftoverCase {"LongerName",
            [](const QString& folder) { return plainFile(folder, ".orvex-ABCDEFG"); }, true, false},
        LeftoverCase {"OtherCharacters",
            [](const QString& folder) { return plainFile(folder, ".orvex-AB.DEF"); }, true, false},
        LeftoverCase {"OtherPrefix",
            [](const QString& folder) { return plainFile(folder, "list.md5.ABCDEF"); }, true,
            false},
        LeftoverCase {"Folder",
            [](const QString& folder) {
                return QDir(folder).mkdir(".orvex-ABCDEF") ? QString(".orvex-ABCDEF") : QString();
            },
            true, false},
        LeftoverCase {"Link",
            [](const QString& folder) {
                plainFile(folder, "other");
                return QFile::link("other", folder + "/.orvex-ABCDEF") ? QString(".orvex-ABCDEF")
                                                                       : QString();
            },
            true, false}),
    NameCasesBy([](const LeftoverCase& c) { return std::string(c.name); }));

// What stands at the path is not a file to replace: it is refused with the reason and left as it
// is (a FIFO is not replaced by a regular file, a device is not written).
struct NotAFileCase
{
    const char* name;
    std::function<bool(const QString& path)> make;
};

class ReplaceFileAtomicallyNotAFile : public testing::TestWithParam<NotAFileCase>
{
};

TEST_P(ReplaceFileAtomicallyNotAFile, IsRefusedWithTheReasonAndLeftAsItIs)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("x.md5");
    if (!GetParam().make(path))
        GTEST_SKIP() << "cannot make " << GetParam().name << " here: " << std::strerror(errno);
    const mode_t before = modeOf(path);
    EXPECT_EQ(createErrorOf(path, "abc"),
        "ファイル " + nativePath(path) + " を作成できません。通常のファイルではありません");
    EXPECT_EQ(modeOf(path), before);
    EXPECT_EQ(entries(dir), QStringList {"x.md5"});
}

INSTANTIATE_TEST_SUITE_P(Nodes, ReplaceFileAtomicallyNotAFile,
    testing::Values(
        NotAFileCase {"Fifo",
            [](const QString& path) { return ::mkfifo(nativePath(path).c_str(), 0644) == 0; }},
        // A device node needs root; /dev/null is character device 1, 3.
        NotAFileCase {"DeviceNode",
            [](const QString& path) {
                return ::mknod(nativePath(path).c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
            }},
        NotAFileCase {
            "LinkToADevice", [](const QString& path) { return QFile::link("/dev/null", path); }},
        NotAFileCase {"Folder", [](const QString& path) { return QDir().mkdir(path); }},
        NotAFileCase {"LinkToAFolder", [](const QString& path) { return QFile::link("/", path); }}),
    NameCasesBy([](const NotAFileCase& c) { return std::string(c.name); }));

TEST(ReplaceFileAtomically, AReadOnlyFileIsACreateErrorAndStaysAsItWas)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root may write a read-only file";
    QTemporaryDir dir;
    const QString readOnly = dir.filePath("read-only.md5");
    writeFile(readOnly, "old");
    ASSERT_EQ(::chmod(nativePath(readOnly).c_str(), 0444), 0);
    EXPECT_EQ(createErrorOf(readOnly, "abc"), cannotCreate(readOnly, EACCES));
    EXPECT_EQ(readFile(readOnly), "old");
    EXPECT_EQ(entries(dir), QStringList {"read-only.md5"});
}
