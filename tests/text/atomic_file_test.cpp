// Replacing a file through a new file beside it: what a reader of the path can see after a
// success, after a failure, and what is never written over.
#include "platform/base/AtomicFile.h"
#include "platform/base/Exception.h"
#include "support/TestNames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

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
        NotAFileCase {"Folder", [](const QString& path) { return QDir().mkdir(path); }}),
    NameCasesBy([](const NotAFileCase& c) { return std::string(c.name); }));

TEST(ReplaceFileAtomically, AReadOnlyFileIsACreateErrorAndStaysAsItWas)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root may write a read-only file";
    QTemporaryDir dir;
    const QString readOnly = dir.filePath("read-only.md5");
    writeFile(readOnly, "old");
    ASSERT_EQ(::chmod(nativePath(readOnly).c_str(), 0444), 0);
    EXPECT_EQ(
        createErrorOf(readOnly, "abc"), "ファイル " + nativePath(readOnly) + " を作成できません");
    EXPECT_EQ(readFile(readOnly), "old");
    EXPECT_EQ(entries(dir), QStringList {"read-only.md5"});
}
