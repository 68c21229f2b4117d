// Updating a list with its folder's new files: in every layout and encoding the list is written
// in, the lines already there stay byte for byte, the new lines are the ones coreutils (or zlib,
// for an .sfv) writes for the new files, and the listed files that changed or went missing are
// reported, never rewritten.
#include "CheckTree.h"
#include "check/ListUpdate.h"
#include "platform/base/DigestAlgorithms.h"
#include "support/TestNames.h"

#include <QFile>
#include <gtest/gtest.h>
#include <set>
#include <sys/wait.h>
#include <unistd.h>

namespace {

QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

std::multiset<QByteArray> LinesOf(const QByteArray& text, const QByteArray& lineEnd)
{
    std::multiset<QByteArray> lines;
    for (const QByteArray& line : text.split('\n'))
        if (!line.isEmpty())
            lines.insert(line + '\n');
    if (lineEnd == "\r\n") {
        std::multiset<QByteArray> crLf;
        for (const QByteArray& line : lines)
            crLf.insert(line.chopped(2) + "\r\n");
        return crLf;
    }
    return lines;
}

// The lines a peer writes for some files of the tree, in the form the list is written in.
using TPeerLines = QByteArray (*)(const TCheckTree& tree, const QList<QByteArray>& names);

QByteArray Sha256Text(const TCheckTree& tree, const QList<QByteArray>& names)
{
    return tree.ListBy("sha256sum", names);
}
QByteArray Md5Binary(const TCheckTree& tree, const QList<QByteArray>& names)
{
    return tree.ListBy("md5sum", QList<QByteArray> {"-b"} + names);
}
QByteArray Sha1Tagged(const TCheckTree& tree, const QList<QByteArray>& names)
{
    return tree.ListBy("sha1sum", QList<QByteArray> {"--tag"} + names);
}
QByteArray Sha512CrLf(const TCheckTree& tree, const QList<QByteArray>& names)
{
    return tree.ListBy("sha512sum", names).replace("\n", "\r\n");
}
QByteArray Crc32Sfv(const TCheckTree& tree, const QList<QByteArray>& names)
{
    QList<QByteArray> arguments {"-c",
        "import sys, zlib\n"
        "for name in sys.argv[1:]:\n"
        "    print('%s %08X' % (name, zlib.crc32(open(name, 'rb').read())))\n"};
    return tree.ListBy("python3", arguments + names);
}

struct TLayoutCase
{
    const char* name;
    QByteArray listName;
    TPeerLines peer;
    QByteArray lineEnd = "\n";
    // A commentary line the list begins with, kept as it is.
    QByteArray header = {};
    // The command-line name of the algorithm the layout needs ("" for those always there).
    const char* needs = "";
};

class UpdateInLayout : public testing::TestWithParam<TLayoutCase>
{
protected:
    void SetUp() override
    {
        const TLayoutCase& layout = GetParam();
        if (*layout.needs != '\0' && !DigestAlgorithmOfCommandLineName(layout.needs))
            GTEST_SKIP() << "no " << layout.needs << " in the algorithm table";
        for (const char* name : {"same.txt", "changed.txt", "gone.txt", "sub/old.txt"})
            tree.Write(name, "content of " + QByteArray(name) + '\n');
        original = layout.header
            + layout.peer(tree, {"same.txt", "changed.txt", "gone.txt", "sub/old.txt"});
        tree.Write(layout.listName, original);
        tree.Write("changed.txt", "changed\n");
        tree.Remove("gone.txt");
        tree.Write("new.txt", "new\n");
        tree.Write("sub/deeper/nested.txt", "nested\n");
        // Other lists beside it are no files of the list.
        tree.Write("other.md5", "d41d8cd98f00b204e9800998ecf8427e  x\n");
        tree.Write("B2SUMS", "");
    }

    QByteArray ListPath() const { return QFile::encodeName(tree.Path(GetParam().listName)); }

    TCheckTree tree;
    QByteArray original;
};

TEST_P(UpdateInLayout, KeepsTheLinesAddsTheNewFilesAndReportsTheRest)
{
    const TLayoutCase& layout = GetParam();
    const TListUpdate update = UpdateList(ListPath(), false);
    EXPECT_EQ(update.status, ListUpdateChanged) << update.error.toStdString();
    ASSERT_EQ(update.findings.size(), 2u);
    EXPECT_EQ(FindingLine(update.findings[0]), "changed.txt: CHANGED");
    EXPECT_EQ(FindingLine(update.findings[1]), "gone.txt: MISSING");

    const QByteArray updated = ReadFile(tree.Path(layout.listName));
    ASSERT_TRUE(updated.startsWith(original)) << updated.toStdString();
    EXPECT_EQ(LinesOf(updated.sliced(original.size()), layout.lineEnd),
        LinesOf(layout.peer(tree, {"new.txt", "sub/deeper/nested.txt"}), layout.lineEnd))
        << updated.toStdString();

    // Once more: nothing new, the same report, the list as it is.
    const TListUpdate again = UpdateList(ListPath(), false);
    EXPECT_EQ(again.status, ListUpdateChanged);
    EXPECT_TRUE(again.added.empty());
    EXPECT_EQ(ReadFile(tree.Path(layout.listName)), updated);
}

TEST_P(UpdateInLayout, PruneDropsTheMissingFilesLinesAlone)
{
    const TLayoutCase& layout = GetParam();
    const TListUpdate update = UpdateList(ListPath(), true);
    EXPECT_EQ(update.status, ListUpdateChanged);
    EXPECT_EQ(update.pruned, 1);
    QByteArray expected = original;
    for (const QByteArray& line : original.split('\n'))
        if (line.contains("gone.txt"))
            expected.replace(line + '\n', "");
    const QByteArray updated = ReadFile(tree.Path(layout.listName));
    EXPECT_TRUE(updated.startsWith(expected)) << updated.toStdString();
    EXPECT_FALSE(updated.contains("gone.txt"));
}

INSTANTIATE_TEST_SUITE_P(ListUpdate, UpdateInLayout,
    testing::Values(TLayoutCase {"GnuText", "SHA256SUMS", Sha256Text},
        TLayoutCase {"GnuBinary", "files.md5", Md5Binary},
        TLayoutCase {"Tagged", "tagged.list", Sha1Tagged, "\n", "# made by sha1sum --tag\n"},
        TLayoutCase {"CrLf", "windows.sha512", Sha512CrLf, "\r\n"},
        TLayoutCase {"Sfv", "files.sfv", Crc32Sfv, "\n", "; made with zlib\n", "crc32"}),
    NameCasesBy([](const TLayoutCase& c) { return std::string(c.name); }));

// A Shift-JIS list (made on Windows) keeps its encoding: the new names are written in Shift-JIS,
// the old lines as they were.
TEST(ListUpdate, AShiftJisListGetsShiftJisNames)
{
    TCheckTree tree;
    const QByteArray oldName = "日本語.txt", newName = "新しい.txt";
    const QByteArray oldSjis = "\x93\xfa\x96\x7b\x8c\xea.txt";
    const QByteArray newSjis = "\x90\x56\x82\xb5\x82\xa2.txt";
    tree.Write(oldName, "old\n");
    QByteArray original = tree.ListBy("sha256sum", {oldName});
    original.replace(oldName, oldSjis);
    tree.Write("list.sha256", original);
    tree.Write(newName, "new\n");

    const TListUpdate update = UpdateList(QFile::encodeName(tree.Path("list.sha256")), false);
    EXPECT_EQ(update.status, ListUpdateNothingChanged) << update.error.toStdString();
    QByteArray added = tree.ListBy("sha256sum", {newName});
    added.replace(newName, newSjis);
    EXPECT_EQ(ReadFile(tree.Path("list.sha256")), original + added);
}

// A list whose files are all there and as listed is left as it is, whatever its last line ends
// with; a new file after a last line without its line end gets one first.
TEST(ListUpdate, NothingChangedAndTheLastLineEnd)
{
    TCheckTree tree;
    tree.Write("a.txt", "a\n");
    const QByteArray list = tree.ListBy("sha256sum", {"a.txt"}).chopped(1);
    tree.Write("SHA256SUMS", list);
    const QByteArray path = QFile::encodeName(tree.Path("SHA256SUMS"));
    TListUpdate update = UpdateList(path, false);
    EXPECT_EQ(update.status, ListUpdateNothingChanged);
    EXPECT_TRUE(update.findings.empty());
    EXPECT_EQ(ReadFile(tree.Path("SHA256SUMS")), list);

    tree.Write("b.txt", "b\n");
    update = UpdateList(path, false);
    EXPECT_EQ(update.status, ListUpdateNothingChanged);
    EXPECT_EQ(ReadFile(tree.Path("SHA256SUMS")), list + '\n' + tree.ListBy("sha256sum", {"b.txt"}));
}

// A list of several algorithms checks each line with its own (its tag, else its width); new lines
// take the algorithm most lines have, in their tagged form.
TEST(ListUpdate, MixedAlgorithmsKeepTheirOwn)
{
    TCheckTree tree;
    for (const char* name : {"a.txt", "b.txt", "c.txt"})
        tree.Write(name, QByteArray(name) + '\n');
    const QByteArray original = tree.ListBy("sha256sum", {"--tag", "a.txt", "b.txt"})
        + tree.ListBy("md5sum", {"--tag", "c.txt"});
    tree.Write("sums.list", original);
    tree.Write("new.txt", "new\n");
    const TListUpdate update = UpdateList(QFile::encodeName(tree.Path("sums.list")), false);
    EXPECT_EQ(update.status, ListUpdateNothingChanged) << update.error.toStdString();
    EXPECT_TRUE(update.findings.empty());
    EXPECT_EQ(ReadFile(tree.Path("sums.list")),
        original + tree.ListBy("sha256sum", {"--tag", "new.txt"}));
}

// New names that hold a line feed or a backslash are written in GNU's escaped form, as
// sha256sum writes them, and read back as the files they name.
TEST(ListUpdate, NewNamesAreEscapedAsCoreutilsEscapesThem)
{
    TCheckTree tree;
    tree.Write("a.txt", "a\n");
    const QByteArray original = tree.ListBy("sha256sum", {"a.txt"});
    tree.Write("SHA256SUMS", original);
    tree.Write("new\nline.txt", "line\n");
    tree.Write("back\\slash.txt", "slash\n");
    const QByteArray path = QFile::encodeName(tree.Path("SHA256SUMS"));
    ASSERT_EQ(UpdateList(path, false).status, ListUpdateNothingChanged);
    const QByteArray updated = ReadFile(tree.Path("SHA256SUMS"));
    ASSERT_TRUE(updated.startsWith(original));
    const QByteArray added = updated.sliced(original.size());
    const QByteArray expected = tree.ListBy("sha256sum", {"new\nline.txt", "back\\slash.txt"});
    EXPECT_EQ(LinesOf(added, "\n"), LinesOf(expected, "\n")) << added.toStdString();
    // Read back, every file is named and as listed.
    const TListUpdate again = UpdateList(path, false);
    EXPECT_TRUE(again.findings.empty());
    EXPECT_TRUE(again.added.empty());
}

// A GNU line whose name looks like the end of a tagged line is still GNU's.
TEST(ListUpdate, ANameLikeATaggedLinesEndIsAName)
{
    TCheckTree tree;
    tree.Write("notes (v2) = cafe", "notes\n");
    const QByteArray list = tree.ListBy("sha256sum", {"notes (v2) = cafe"});
    tree.Write("SHA256SUMS", list);
    const TListUpdate update = UpdateList(QFile::encodeName(tree.Path("SHA256SUMS")), false);
    EXPECT_EQ(update.status, ListUpdateNothingChanged);
    EXPECT_TRUE(update.findings.empty());
    EXPECT_TRUE(update.added.empty());
    EXPECT_EQ(ReadFile(tree.Path("SHA256SUMS")), list);
}

// The status of updating in a process that cannot write the list: root's own writes are never
// refused, so as root the update runs as user 65534.
int StatusWithoutWriteAccess(const QByteArray& path)
{
    const pid_t child = fork();
    if (child == 0) {
        if (getuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
            _exit(99);
        _exit(UpdateList(path, false).status);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(ListUpdate, AListThatCannotBeReadOrWrittenIsTrouble)
{
    TCheckTree tree;
    EXPECT_EQ(
        UpdateList(QFile::encodeName(tree.Path("absent.sha256")), false).status, ListUpdateTrouble);
    tree.Write("folder.sha256/x", "");
    EXPECT_EQ(
        UpdateList(QFile::encodeName(tree.Path("folder.sha256")), false).status, ListUpdateTrouble);

    tree.Write("a.txt", "a\n");
    const QByteArray list = tree.ListBy("sha256sum", {"a.txt"});
    tree.Write("SHA256SUMS", list);
    tree.Write("new.txt", "new\n");
    QFile(tree.Path("SHA256SUMS"))
        .setPermissions(QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    QFile(tree.Folder())
        .setPermissions(QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther
            | QFile::ReadGroup | QFile::ExeGroup);
    EXPECT_EQ(
        StatusWithoutWriteAccess(QFile::encodeName(tree.Path("SHA256SUMS"))), ListUpdateTrouble);
    EXPECT_EQ(ReadFile(tree.Path("SHA256SUMS")), list);
    QFile(tree.Folder()).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

} // namespace
