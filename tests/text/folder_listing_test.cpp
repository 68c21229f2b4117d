// Folder listings: what counts as a folder, and what a single path names.
#include "platform/text/FolderListing.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Every test gets its own temporary folder, which goes away with the fixture, so names passed to
// the helpers are relative to that folder and tests cannot see each other's files.
class FolderListingTest : public ::testing::Test
{
protected:
    // Gives the path as the bytes the POSIX calls and the listing functions take. Callers use
    // constData() within the same expression, while the returned array is still alive.
    QByteArray Native(const char* relative) const
    {
        return QFile::encodeName(scratch.filePath(QString::fromUtf8(relative)));
    }

    // A failed ASSERT leaves only this helper: the failure is recorded but the calling test runs
    // on. The file is flushed and closed when it goes out of scope, so its full size is on disk on
    // return.
    void Write(const char* relative, const QByteArray& content) const
    {
        QFile file(scratch.filePath(relative));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    // The result points into the given vector, so it is valid only while that vector lives
    // unchanged.
    const TFolderEntry* Find(const std::vector<TFolderEntry>& entries, const char* name) const
    {
        auto found = std::find_if(entries.begin(), entries.end(),
            [name](const TFolderEntry& entry) { return entry.name == name; });
        return found == entries.end() ? nullptr : &*found;
    }

    QTemporaryDir scratch;
};

} // namespace

TEST_F(FolderListingTest, EntriesAreFilesOrFoldersWithLinksJudgedByTheirTargets)
{
    Write("file", "12345");
    Write(".hidden", "");
    QDir(scratch.path()).mkdir("folder");
    // A relative link target is resolved from the folder that holds the link, so "folder" here
    // means the sibling made above.
    ASSERT_EQ(symlink("folder", Native("to-folder").constData()), 0);
    ASSERT_EQ(symlink("file", Native("to-file").constData()), 0);
    ASSERT_EQ(symlink("missing", Native("broken").constData()), 0);
    ASSERT_EQ(mkfifo(Native("fifo").constData(), 0600), 0);

    const auto entries = ListFolder(QFile::encodeName(scratch.path()));
    ASSERT_TRUE(entries);
    // Seven entries were made, so the hidden file counts while "." and ".." do not.
    EXPECT_EQ(entries->size(), 7u);
    struct Case
    {
        const char* name;
        bool isFolder;
        qint64 size;
    };
    // A link has its target's size: "to-file" gives 5, not the 4 bytes of its link text "file". A
    // broken link and a FIFO are still listed, as files of size 0.
    for (const Case& c : {Case {"file", false, 5}, Case {".hidden", false, 0},
             Case {"folder", true, 0}, Case {"to-folder", true, 0}, Case {"to-file", false, 5},
             Case {"broken", false, 0}, Case {"fifo", false, 0}}) {
        SCOPED_TRACE(c.name);
        const TFolderEntry* entry = Find(*entries, c.name);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->isFolder, c.isFolder);
        EXPECT_EQ(entry->size, c.size);
    }
    EXPECT_EQ(Find(*entries, "folder")->folderId, Find(*entries, "to-folder")->folderId);
}

TEST_F(FolderListingTest, MissingFolderAndPathGiveNothing)
{
    EXPECT_FALSE(ListFolder(Native("absent")));
    EXPECT_FALSE(StatPath(Native("absent")));
    Write("file", "abc");
    const auto file = StatPath(Native("file"));
    ASSERT_TRUE(file);
    EXPECT_EQ(file->name, "file");
    EXPECT_FALSE(file->isFolder);
    EXPECT_EQ(file->size, 3);
}

TEST_F(FolderListingTest, LargeFolderKeepsTheFileSystemOrderAndEachEntrysOwnSize)
{
    // Enough entries for the stats to be shared out among threads; each file's size is its
    // number, so an entry given another's stat shows.
    constexpr int kFiles = 700;
    for (int i = 0; i < kFiles; ++i)
        Write(QByteArray::number(i).constData(), QByteArray(i, 'x'));
    QDir(scratch.path()).mkdir("sub");

    std::vector<QByteArray> order;
    DIR* dir = opendir(QFile::encodeName(scratch.path()).constData());
    ASSERT_NE(dir, nullptr);
    while (const dirent* item = readdir(dir)) {
        const QByteArray name(item->d_name);
        if (name != "." && name != "..")
            order.push_back(name);
    }
    closedir(dir);

    const auto entries = ListFolder(QFile::encodeName(scratch.path()));
    ASSERT_TRUE(entries);
    // This must stop the test on a mismatch, because the loop uses one index for both vectors.
    ASSERT_EQ(entries->size(), order.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        const TFolderEntry& entry = (*entries)[i];
        ASSERT_EQ(entry.name, order[i]);
        if (entry.name == "sub") {
            EXPECT_TRUE(entry.isFolder);
            continue;
        }
        EXPECT_FALSE(entry.isFolder);
        EXPECT_EQ(entry.size, entry.name.toLongLong()) << entry.name.constData();
    }
}
