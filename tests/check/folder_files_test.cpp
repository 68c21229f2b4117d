#include "check/FolderFiles.h"
#include "lists/FileAdding.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A tree with what a walk must tell apart: hidden entries, a link to a file, a broken link, a
// FIFO, a link to a folder met before, and a link back up that would loop.
class TWalkedTree
{
public:
    TWalkedTree()
    {
        for (const char* folder : {"dir", "dir/sub", "dir/sub/deeper", "dir/.hidden", "other"})
            EXPECT_EQ(::mkdir(Path(folder).constData(), 0755), 0) << folder;
        for (const char* file : {"dir/a", "dir/.h", "dir/sub/b", "dir/sub/deeper/c",
                 "dir/.hidden/d", "other/e"})
            EXPECT_TRUE(QFile(QFile::decodeName(Path(file))).open(QIODevice::WriteOnly)) << file;
        Link("a", "dir/toFile");
        Link("nowhere", "dir/broken");
        Link("sub", "dir/toSub");
        Link("..", "dir/sub/deeper/up");
        Link("../dir", "other/toDir");
        EXPECT_EQ(::mkfifo(Path("dir/fifo").constData(), 0644), 0);
    }

    QByteArray Path(const char* name) const { return QFile::encodeName(dir_.path()) + '/' + name; }

private:
    void Link(const char* target, const char* name) const
    {
        EXPECT_EQ(::symlink(target, Path(name).constData()), 0) << name;
    }

    QTemporaryDir dir_;
};

// Each case: folders walked one after the other, sharing the folders entered.
struct TWalkCase
{
    const char* name;
    std::vector<const char*> folders;
};

class FolderFilesWalk : public testing::TestWithParam<TWalkCase>
{
};

} // namespace

// The files, and their order, are those of a drop of the same folders.
TEST_P(FolderFilesWalk, GivesTheFilesOfADropInItsOrder)
{
    const TWalkedTree tree;
    TFileListModel dropped;
    TFileAdder adder(dropped, [] { return true; });
    TEnteredFolders entered;
    QByteArrayList walked;
    for (const char* name : GetParam().folders) {
        const QByteArray folder = tree.Path(name) + '/';
        adder.AddFolderFiles(folder);
        struct stat info;
        ASSERT_EQ(::stat(folder.constData(), &info), 0);
        WalkFolderFiles(folder, {info.st_dev, info.st_ino}, entered,
            [&walked](QByteArray path) { walked.append(std::move(path)); });
    }
    QByteArrayList expected;
    for (qsizetype row = 0; row < dropped.RowCount(); ++row)
        expected.append(dropped.At(row).path);
    EXPECT_FALSE(expected.isEmpty());
    EXPECT_EQ(walked, expected);
}

INSTANTIATE_TEST_SUITE_P(Trees, FolderFilesWalk,
    testing::Values(TWalkCase {"OneFolder", {"dir"}},
        TWalkCase {"AFolderAlreadyWalked", {"dir", "dir/sub", "other"}},
        TWalkCase {"ALinkIntoAFolderWalkedLater", {"other", "dir"}}),
    [](const testing::TestParamInfo<TWalkCase>& info) { return std::string(info.param.name); });
