// orvex --check --no-window against coreutils' checkers on one small tree: a good file, a corrupted
// one, a missing one, one that cannot be read and one the lists do not name, in every list shape
// coreutils reads, where the whole report must be coreutils' own; and the shapes only Orvex reads.
#include "CheckTree.h"
#include "check/CheckWithoutWindow.h"
#include "support/TestNames.h"

#include <QFile>
#include <cstdio>
#include <gtest/gtest.h>

namespace {

const QByteArray NewLineName = "new\nline.txt";
const QByteArray BackslashName = "back\\slash.txt";

// Built once: the lists are made by the tools while every file is whole, then the tree is spoilt.
class TSpoiltTree
{
public:
    // The first call builds the tree and later calls share it. The reference is const, yet Write,
    // Remove and MakeUnreadable are const too, so a test can still change the tree. Tests here
    // only add lists under new names; changing a listed file would alter the results of other
    // tests.
    static const TSpoiltTree& Get()
    {
        static const TSpoiltTree tree;
        return tree;
    }

    TCheckTree tree;

private:
    TSpoiltTree()
    {
        const QList<QByteArray> names {"good.txt", "bad.txt", "missing.txt", "unreadable.txt",
            "sub/s.txt", "日本語.txt", "café 1.txt", NewLineName, BackslashName};
        for (const QByteArray& name : names)
            tree.Write(name, "content of " + name + '\n');
        // No list names this file, so it must not turn up in a report.
        tree.Write("extra.txt", "not in any list\n");
        // This has to come before the three changes below: a tool that meets a missing file or a
        // folder exits with an error, which ListBy counts as a failure, and a digest taken after
        // the change to bad.txt would match it.
        MakeLists();
        tree.Write("bad.txt", "corrupted\n");
        tree.Remove("missing.txt");
        tree.MakeUnreadable("unreadable.txt");
    }

    void MakeLists()
    {
        // One file for each outcome, in the order the reports give them: OK, a wrong digest, no
        // such file, a failed read.
        const QList<QByteArray> plain {"good.txt", "bad.txt", "missing.txt", "unreadable.txt"};
        const auto save
            = [this](const QByteArray& name, const QByteArray& bytes) { tree.Write(name, bytes); };
        save("text.sha256", tree.ListBy("sha256sum", plain + QList<QByteArray> {"sub/s.txt"}));
        save("binary.sha256", tree.ListBy("sha256sum", QList<QByteArray> {"-b"} + plain));
        // The tool keeps "./" in the names it writes, so the report has to print it as well.
        save("dotted.sha1", tree.ListBy("sha1sum", {"./good.txt", "./sub/s.txt", "./bad.txt"}));
        // Escaped and plain lines stand in one list, so the escaping has to be decided for each
        // line.
        save("escaped.sha256", tree.ListBy("sha256sum", {NewLineName, BackslashName, "bad.txt"}));
        save("bsd.md5", tree.ListBy("md5sum", QList<QByteArray> {"--tag"} + plain));
        save("names.sha512", tree.ListBy("sha512sum", {"日本語.txt", "café 1.txt", "missing.txt"}));
        save("gnu.md5", tree.ListBy("md5sum", plain));
        save("wide.sha384", tree.ListBy("sha384sum", plain));
        QByteArray crLf = tree.ListBy("sha256sum", plain);
        // replace changes crLf in place; the digests are still those of the untouched files.
        save("crlf.sha256", crLf.replace("\n", "\r\n"));
        save("absolute.sha256",
            tree.ListBy("sha256sum",
                {tree.NativeFolder() + "/good.txt", tree.NativeFolder() + "/bad.txt",
                    tree.NativeFolder() + "/missing.txt"}));
        // One good line, then a comment, an empty line, a word, a line of blanks, and a line with
        // the width and layout of SHA-256 whose 64 characters are not hex digits.
        save("improper.sha256",
            tree.ListBy("sha256sum", {"good.txt"}) + "# made by hand\n\nrubbish\n  \n"
                + QByteArray(64, 'x') + "  good.txt\n");
        // With --ignore-missing this list leaves no file to verify, which coreutils counts as a
        // failure.
        save("allmissing.sha256", tree.ListBy("sha256sum", {"missing.txt"}));
        save("tagged.sha256", tree.ListBy("sha256sum", QList<QByteArray> {"--tag"} + plain));
        save("commented.sha1", "# made by sha1sum\n" + tree.ListBy("sha1sum", plain));
        // Tagged checksum lines lie between the lines of a signed message, and the comment before
        // them has a colon and a number without being a checksum.
        save("CHECKSUM",
            "-----BEGIN PGP SIGNED MESSAGE-----\nHash: SHA256\n\n# Fedora-39.iso: 4096 bytes\n"
                + tree.ListBy("sha256sum", {"--tag", "good.txt", "bad.txt", "missing.txt"})
                + "-----BEGIN PGP SIGNATURE-----\n\niQIzBAEBCAAdFiEEaBcDeF0123+/xyz\n=kQ2x\n"
                  "-----END PGP SIGNATURE-----\n");
        save("openssl.txt", tree.ListBy("openssl", {"dgst", "-sha256", "good.txt", "bad.txt"}));
        save("nothing.sha256", "no checksum here, only words\n");
        // A name longer than any path, and a list of more lines than are parsed at once.
        save("longname.sha256",
            tree.ListBy("sha256sum", {"good.txt"}) + QByteArray(64, '0') + "  "
                + QByteArray(10000, 'n') + "\n" + tree.ListBy("sha256sum", {"bad.txt"}));
        // 40002 lines, of which only the last two fail. A reader that stopped early or lost count
        // between batches would miss them or report wrong totals.
        save("many.sha256",
            tree.ListBy("sha256sum", {"good.txt"}).repeated(40000)
                + tree.ListBy("sha256sum", {"bad.txt", "missing.txt"}));
    }
};

// Calls the checker inside the test process and collects its output and status in the same form as
// TCheckTree::Run, so the two can be compared. An argument that is none of the four options is
// taken as a list path, so a mistyped option would show up as a list that cannot be read.
TCheckReport CheckWithoutWindow(const QList<QByteArray>& arguments)
{
    TCheckOptions options;
    std::vector<QByteArray> lists;
    for (const QByteArray& argument : arguments) {
        if (argument == "--quiet")
            options.quiet = true;
        else if (argument == "--status")
            options.status = true;
        else if (argument == "--ignore-missing")
            options.ignoreMissing = true;
        else if (argument == "--strict")
            options.strict = true;
        else
            lists.push_back(argument);
    }
    char* outBytes = nullptr;
    char* errBytes = nullptr;
    std::size_t outSize = 0;
    std::size_t errSize = 0;
    std::FILE* out = open_memstream(&outBytes, &outSize);
    std::FILE* err = open_memstream(&errBytes, &errSize);
    TCheckReport report;
    report.status = CheckListsWithoutWindow(lists, options, out, err);
    // open_memstream brings the pointer and the size up to date only on a flush or a close, so
    // both streams are closed before the buffers are read.
    std::fclose(out);
    std::fclose(err);
    report.out = QByteArray(outBytes, qsizetype(outSize));
    report.err = QByteArray(errBytes, qsizetype(errSize));
    // The buffers were allocated by open_memstream and belong to the caller. The report holds its
    // own copies by now.
    std::free(outBytes);
    std::free(errBytes);
    return report;
}

std::string Shown(const TCheckReport& report)
{
    return "status " + std::to_string(report.status) + "\n--- out\n" + report.out.toStdString()
        + "--- err\n" + report.err.toStdString();
}

// One comparison: the options go unchanged to both the tool and Orvex, and list is a file name in
// the spoilt tree.
struct TCoreutilsCase
{
    const char* name;
    const char* tool;
    QList<QByteArray> options;
    QByteArray list;
};

// GoogleTest finds this function through the type's namespace and names the case in its messages
// instead of dumping the struct.
void PrintTo(const TCoreutilsCase& c, std::ostream* out)
{
    *out << c.name;
}

class CheckLikeCoreutils : public testing::TestWithParam<TCoreutilsCase>
{
};

// The list is named by its absolute path and coreutils runs in the tree's folder, so both take
// the names in the same folder and name the list alike.
TEST_P(CheckLikeCoreutils, ReportsWhatCoreutilsReportsByteForByte)
{
    const TCoreutilsCase& c = GetParam();
    const TCheckTree& tree = TSpoiltTree::Get().tree;
    const QList<QByteArray> arguments
        = c.options + QList<QByteArray> {QFile::encodeName(tree.Path(QString::fromUtf8(c.list)))};
    // Only the tool needs -c, as the Orvex function does nothing but check. The case "Quiet" runs
    // sha256sum -c --quiet with the path of text.sha256, and CheckWithoutWindow gets the last two
    // arguments.
    const TCheckReport expected = AsOrvexReport(
        tree.Run(QString::fromLatin1(c.tool), QList<QByteArray> {"-c"} + arguments), c.tool);
    const TCheckReport actual = CheckWithoutWindow(arguments);
    // Output, messages and status are compared together, so a difference in one of them fails the
    // case and both reports are shown whole.
    EXPECT_EQ(actual, expected) << "orvex:\n" << Shown(actual) << "coreutils:\n" << Shown(expected);
}

// Some lists appear again with other options, to show what an option changes on the same input.
// The first string of a case becomes part of the test's name, so it must be unique and hold only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Lists, CheckLikeCoreutils,
    testing::Values(TCoreutilsCase {"GnuText", "sha256sum", {}, "text.sha256"},
        TCoreutilsCase {"GnuBinary", "sha256sum", {}, "binary.sha256"},
        TCoreutilsCase {"DotSlashAndSubfolder", "sha1sum", {}, "dotted.sha1"},
        TCoreutilsCase {"EscapedNames", "sha256sum", {}, "escaped.sha256"},
        TCoreutilsCase {"BsdMd5", "md5sum", {}, "bsd.md5"},
        TCoreutilsCase {"Utf8Names", "sha512sum", {}, "names.sha512"},
        TCoreutilsCase {"GnuMd5", "md5sum", {}, "gnu.md5"},
        TCoreutilsCase {"Sha384", "sha384sum", {}, "wide.sha384"},
        TCoreutilsCase {"CrLf", "sha256sum", {}, "crlf.sha256"},
        TCoreutilsCase {"AbsoluteNames", "sha256sum", {}, "absolute.sha256"},
        TCoreutilsCase {"ImproperLines", "sha256sum", {}, "improper.sha256"},
        TCoreutilsCase {"NoChecksumLines", "sha256sum", {}, "nothing.sha256"},
        TCoreutilsCase {"NameLongerThanAnyPath", "sha256sum", {}, "longname.sha256"},
        TCoreutilsCase {"ManyLines", "sha256sum", {"--quiet"}, "many.sha256"},
        TCoreutilsCase {"Tagged", "sha256sum", {}, "tagged.sha256"},
        TCoreutilsCase {"CommentFirst", "sha1sum", {}, "commented.sha1"},
        TCoreutilsCase {"SignedChecksumFile", "sha256sum", {}, "CHECKSUM"},
        TCoreutilsCase {"Quiet", "sha256sum", {"--quiet"}, "text.sha256"},
        TCoreutilsCase {"Status", "sha256sum", {"--status"}, "text.sha256"},
        TCoreutilsCase {"IgnoreMissing", "sha256sum", {"--ignore-missing"}, "text.sha256"},
        TCoreutilsCase {"NothingVerified", "sha256sum", {"--ignore-missing"}, "allmissing.sha256"},
        TCoreutilsCase {"StrictGood", "sha256sum", {"--strict"}, "improper.sha256"},
        TCoreutilsCase {"StatusStrict", "sha256sum", {"--status", "--strict"}, "improper.sha256"},
        TCoreutilsCase {
            "QuietIgnoreMissing", "sha256sum", {"--quiet", "--ignore-missing"}, "text.sha256"}),
    NameCasesBy([](const TCoreutilsCase& c) { return std::string(c.name); }));

TEST(CheckWithoutWindow, SeveralListsAreReportedInTurn)
{
    const TCheckTree& tree = TSpoiltTree::Get().tree;
    const QList<QByteArray> lists {
        QFile::encodeName(tree.Path("gnu.md5")), QFile::encodeName(tree.Path("dotted.sha1"))};
    // The lists hold different digest types, so each is checked by its own tool and the reports
    // are joined in the order of the lists.
    const TCheckReport fromMd5 = tree.Run("md5sum", {"-c", lists[0]});
    const TCheckReport fromSha1 = tree.Run("sha1sum", {"-c", lists[1]});
    const TCheckReport actual = CheckWithoutWindow(lists);
    EXPECT_EQ(actual.out, fromMd5.out + fromSha1.out);
    EXPECT_EQ(
        actual.err, AsOrvexReport(fromMd5, "md5sum").err + AsOrvexReport(fromSha1, "sha1sum").err);
    // Both lists name bad.txt, so each has a failure; the status stays 1 and is not a count or a
    // sum.
    EXPECT_EQ(actual.status, 1);
}

// Beyond coreutils: a Shift-JIS list names its files by their UTF-8 names and prints them so; one
// list holds values of two digest types; a list that cannot be read ends with status 2.
TEST(CheckWithoutWindow, ShiftJisNamesAndMixedDigestTypes)
{
    const TCheckTree& tree = TSpoiltTree::Get().tree;
    // A hex digest has 32 digits for MD5 and 64 for SHA-256, so left() drops the separator and the
    // name. Both files are unspoilt, so digests taken now are right.
    const QByteArray md5 = tree.ListBy("md5sum", {"日本語.txt"}).left(32);
    const QByteArray sha256 = tree.ListBy("sha256sum", {"good.txt"}).left(64);
    // "日本語" in Shift-JIS.
    tree.Write("sjis.md5", md5 + " *\x93\xfa\x96\x7b\x8c\xea.txt\r\n" + sha256 + " *good.txt\r\n");
    const TCheckReport report
        = CheckWithoutWindow({QFile::encodeName(tree.Path(QStringLiteral("sjis.md5")))});
    // The names come out as UTF-8 and without the "*" marker or the carriage return. The second
    // digest is checked as SHA-256 although the list's name ends in .md5.
    EXPECT_EQ(report.out, "日本語.txt: OK\ngood.txt: OK\n");
    EXPECT_EQ(report.err, "");
    EXPECT_EQ(report.status, 0);
}

TEST(CheckWithoutWindow, OpensslLines)
{
    const TCheckTree& tree = TSpoiltTree::Get().tree;
    const TCheckReport report
        = CheckWithoutWindow({QFile::encodeName(tree.Path(QStringLiteral("openssl.txt")))});
    // The expected text is written out here. The digests date from before bad.txt was changed, so
    // exactly one fails, which also tests the singular "checksum" in the warning.
    EXPECT_EQ(report.out, "good.txt: OK\nbad.txt: FAILED\n");
    EXPECT_EQ(report.err, "orvex: WARNING: 1 computed checksum did NOT match\n");
    EXPECT_EQ(report.status, 1);
}

TEST(CheckWithoutWindow, AListThatCannotBeReadEndsWithStatusTwo)
{
    const TCheckTree& tree = TSpoiltTree::Get().tree;
    const QByteArray list = QFile::encodeName(tree.Path(QStringLiteral("no-such-list")));
    const TCheckReport report = CheckWithoutWindow({list});
    EXPECT_EQ(report.out, "");
    // The message gives the path just as it was passed in, and status 2 keeps this case apart from
    // the 1 of a failed check.
    EXPECT_EQ(report.err, "orvex: " + list + ": No such file or directory\n");
    EXPECT_EQ(report.status, 2);
}

// The names in the messages about missing files are quoted as coreutils quotes them.
TEST(CheckWithoutWindow, MessagesQuoteNamesAsCoreutilsDoes)
{
    const TCheckTree& tree = TSpoiltTree::Get().tree;
    // 64 digits make each line a proper SHA-256 line. None of the names below exists in the tree,
    // so the value is never compared and each line yields a message about a missing file.
    const QByteArray value(64, '0');
    QByteArray list;
    // Each name tries another quoting rule: a space needs quotes, an apostrophe needs a different
    // kind, and some characters matter only at the start, hence "~home" beside "x~" and "#hash"
    // beside "a#b". The backslash in the last name is literal, because its line does not begin
    // with one.
    for (const QByteArray name : {"plain-name_1.txt", "a b", "it's", "it's \"x\"", "~home", "x~",
             "#hash", "a#b", "a=b", "a:b", "a$b", "tab\there", "日本語", "a{b}", "end\\"})
        list += value + "  " + name + '\n';
    tree.Write("quoting.sha256", list);
    const QByteArray path = QFile::encodeName(tree.Path(QStringLiteral("quoting.sha256")));
    const TCheckReport expected = AsOrvexReport(tree.Run("sha256sum", {"-c", path}), "sha256sum");
    EXPECT_EQ(CheckWithoutWindow({path}), expected);
}

} // namespace
