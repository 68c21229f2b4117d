// orvex --no-window and --check --no-window against the peers' own tools: the digests of files
// around the block and chunk boundaries as each tool writes them (untagged and tagged), the
// peers' lists checked as they check them, once all intact and once with a file corrupted, and
// lists of a width several algorithms share read whatever their name.
#include "CheckTree.h"
#include "check/CheckWithoutWindow.h"
#include "check/DigestWithoutWindow.h"
#include "support/TestNames.h"

#include <QStandardPaths>
#include <cstdio>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

using A = TDigestAlgorithm;

// Writes to two memory streams and gives what they hold.
class TCapture
{
public:
    TCapture()
        : out_(open_memstream(&outBytes_, &outSize_))
        , err_(open_memstream(&errBytes_, &errSize_))
    {
    }
    ~TCapture()
    {
        std::free(outBytes_);
        std::free(errBytes_);
    }
    std::FILE* Out() const { return out_; }
    std::FILE* Err() const { return err_; }
    TCheckReport Report(int status)
    {
        std::fclose(out_);
        std::fclose(err_);
        return {QByteArray(outBytes_, qsizetype(outSize_)),
            QByteArray(errBytes_, qsizetype(errSize_)), status};
    }

private:
    char* outBytes_ = nullptr;
    char* errBytes_ = nullptr;
    std::size_t outSize_ = 0;
    std::size_t errSize_ = 0;
    std::FILE* out_;
    std::FILE* err_;
};

std::string Shown(const TCheckReport& report)
{
    return "status " + std::to_string(report.status) + "\n--- out\n" + report.out.toStdString()
        + "--- err\n" + report.err.toStdString();
}

// Names as a command line in the tree's folder gives them: the folder is made the current one
// for the call, as the peers run there.
TCheckReport Digests(const TCheckTree& tree, A algorithm, bool tag, const QList<QByteArray>& names,
    const TDigestPipelineOptions& pipelineOptions = {})
{
    char before[4096];
    EXPECT_NE(::getcwd(before, sizeof before), nullptr);
    EXPECT_EQ(::chdir(tree.NativeFolder().constData()), 0);
    TCapture capture;
    const int status = DigestPathsWithoutWindow(std::vector<QByteArray>(names.begin(), names.end()),
        algorithm, tag, capture.Out(), capture.Err(), pipelineOptions);
    EXPECT_EQ(::chdir(before), 0);
    return capture.Report(status);
}

TCheckReport Checked(const QList<QByteArray>& lists, std::optional<A> algorithm = std::nullopt)
{
    TCheckOptions options;
    options.algorithm = algorithm;
    TCapture capture;
    const int status = CheckListsWithoutWindow(
        std::vector<QByteArray>(lists.begin(), lists.end()), options, capture.Out(), capture.Err());
    return capture.Report(status);
}

bool Installed(const QString& program)
{
    return !QStandardPaths::findExecutable(program).isEmpty();
}

// Bytes of a length around a block or chunk boundary of the algorithms: BLAKE3's 64-byte blocks
// and 1024-byte chunks, the SHA-3 rates, BLAKE2b's 128 bytes, xxHash's stripes.
QByteArray Bytes(int length)
{
    QByteArray bytes(length, Qt::Uninitialized);
    for (int i = 0; i < length; ++i)
        bytes[i] = char((i * 131 + 7) % 251);
    return bytes;
}

const QList<int> kLengths {0, 1, 63, 64, 65, 71, 72, 104, 127, 128, 129, 136, 144, 240, 1023, 1024,
    1025, 2048, 4097, 65536, 65537};

// The tree of the digest cases: a file of each length, and names as coreutils escapes them.
const TCheckTree& LengthsTree()
{
    static const TCheckTree* tree = [] {
        auto* made = new TCheckTree;
        for (const int length : kLengths)
            made->Write("len" + QByteArray::number(length), Bytes(length));
        made->Write("back\\slash", "b");
        made->Write("new\nline", "n");
        return made;
    }();
    return *tree;
}

QList<QByteArray> LengthNames()
{
    QList<QByteArray> names;
    for (const int length : kLengths)
        names << "len" + QByteArray::number(length);
    return names;
}

struct TDigestCase
{
    const char* name;
    A algorithm;
    bool tag;
    const char* tool;
    QList<QByteArray> toolOptions;
    bool escapes; // the tool escapes names as coreutils does, so awkward names are compared too
};

class DigestLikeThePeer : public testing::TestWithParam<TDigestCase>
{
};

// The whole output, standard error and status included, is the tool's (its messages name it).
TEST_P(DigestLikeThePeer, WritesWhatThePeerWritesByteForByte)
{
    const TDigestCase& c = GetParam();
    if (!Installed(QString::fromLatin1(c.tool)))
        GTEST_SKIP() << c.tool << " is not installed";
    const TCheckTree& tree = LengthsTree();
    QList<QByteArray> names = LengthNames();
    if (c.escapes)
        names << "back\\slash"
              << "new\nline";
    const TCheckReport expected
        = tree.Run(QString::fromLatin1(c.tool), c.toolOptions + QList<QByteArray> {"--"} + names);
    TCheckReport actual = Digests(tree, c.algorithm, c.tag, names);
    // xxhsum writes blanks over its progress on standard error.
    if (QByteArray(c.tool) == "xxhsum")
        actual.err = expected.err;
    EXPECT_EQ(actual, expected) << "orvex:\n"
                                << Shown(actual) << c.tool << ":\n"
                                << Shown(expected);
}

INSTANTIATE_TEST_SUITE_P(Tools, DigestLikeThePeer,
    testing::Values(TDigestCase {"Md5", A::MD5, false, "md5sum", {}, true},
        TDigestCase {"Sha1Tagged", A::SHA1, true, "sha1sum", {"--tag"}, true},
        TDigestCase {"Sha224", A::SHA224, false, "sha224sum", {}, true},
        TDigestCase {"Sha224Tagged", A::SHA224, true, "sha224sum", {"--tag"}, true},
        TDigestCase {"Sha256", A::SHA256, false, "sha256sum", {}, true},
        TDigestCase {"Sha384", A::SHA384, false, "sha384sum", {}, true},
        TDigestCase {"Sha512Tagged", A::SHA512, true, "sha512sum", {"--tag"}, true},
        TDigestCase {"Blake2b", A::BLAKE2b, false, "b2sum", {}, true},
        TDigestCase {"Blake2bTagged", A::BLAKE2b, true, "b2sum", {"--tag"}, true},
        TDigestCase {"Blake3", A::BLAKE3, false, "b3sum", {}, true},
        TDigestCase {"Sha3_224", A::SHA3_224, false, "rhash", {"--sha3-224"}, false},
        TDigestCase {"Sha3_256", A::SHA3_256, false, "rhash", {"--sha3-256"}, false},
        TDigestCase {"Sha3_384Tagged", A::SHA3_384, true, "rhash", {"--bsd", "--sha3-384"}, false},
        TDigestCase {"Sha3_512", A::SHA3_512, false, "rhash", {"--sha3-512"}, false},
        TDigestCase {"Crc32", A::CRC32, false, "rhash", {"--simple", "--crc32"}, false},
        TDigestCase {"Crc32Tagged", A::CRC32, true, "rhash", {"--bsd", "--crc32"}, false},
        // xxhsum writes XXH3 tagged: untagged, its checker reads 16 digits as XXH64.
        TDigestCase {"Xxh3", A::XXH3, false, "xxhsum", {"-H3"}, false},
        TDigestCase {"Xxh3Tagged", A::XXH3, true, "xxhsum", {"-H3", "--tag"}, false},
        TDigestCase {"Xxh128", A::XXH128, false, "xxhsum", {"-H2"}, false},
        TDigestCase {"Xxh128Tagged", A::XXH128, true, "xxhsum", {"-H2", "--tag"}, false}),
    NameCasesBy([](const TDigestCase& c) { return std::string(c.name); }));

// Folders are walked as a drop walks them; a path that is not there is coreutils' failure.
TEST(DigestWithoutWindow, WalksFoldersAndReportsWhatCannotBeRead)
{
    TCheckTree tree;
    tree.Write("dir/a", "a");
    tree.Write("dir/sub/b", "b");
    tree.Write("c", "c");
    const TCheckReport report = Digests(tree, A::MD5, false, {"dir", "missing", "c"});
    QByteArrayList lines = report.out.split('\n');
    lines.removeLast();
    std::sort(lines.begin(), lines.end() - 1); // the folder's own order is the file system's
    const TCheckReport peer = tree.Run("md5sum", {"dir/a", "dir/sub/b", "c"});
    QByteArrayList expected = peer.out.split('\n');
    expected.removeLast();
    std::sort(expected.begin(), expected.end() - 1);
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(report.err, "orvex: missing: No such file or directory\n");
    EXPECT_EQ(report.status, 1);
    EXPECT_EQ(Digests(tree, A::MD5, false, {"c"}).status, 0);
}

// Files go to the digests while the folders are still walked: with a ring of few places, full
// most of the time, the lines still come in the order of the paths and the walk.
TEST(DigestWithoutWindow, KeepsTheOrderWhileTheRingIsFull)
{
    TCheckTree tree;
    QList<QByteArray> names;
    for (int file = 0; file < 100; ++file)
        names.append("dir/f" + QByteArray::number(file));
    for (const QByteArray& name : names)
        tree.Write(name, name);
    TDigestPipelineOptions fewPlaces;
    fewPlaces.workers = 2;
    fewPlaces.places = 3;
    const TCheckReport walked
        = Digests(tree, A::SHA256, false, {"dir", "missing", "dir/f7"}, fewPlaces);
    const QByteArrayList lines = walked.out.split('\n');
    ASSERT_EQ(lines.size(), names.size() + 2);
    QList<QByteArray> listed; // the files in the order the walk gave them
    for (qsizetype line = 0; line < names.size(); ++line)
        listed.append(lines[line].mid(66));
    EXPECT_EQ(
        walked.out, Digests(tree, A::SHA256, false, listed + QList<QByteArray> {"dir/f7"}).out);
    EXPECT_EQ(walked.err, "orvex: missing: No such file or directory\n");
    EXPECT_EQ(walked.status, 1);
}

// The tree of the lists: files whose lists the peers make while they are intact.
struct TListCase
{
    const char* name;
    const char* list; // the list's file name in the tree
    const char* tool; // what makes it
    QList<QByteArray> toolOptions;
    const char* checker; // the peer's own checker and its options; empty for none
    QList<QByteArray> checkerOptions;
    bool wholeReport; // the checker's standard error is coreutils' too
    int linesPerFile = 1;
};

const QList<QByteArray> kListed {"a.txt", "b c.txt", "len1025", "len65537"};

class CheckPeersLists : public testing::TestWithParam<TListCase>
{
};

// Intact, every row is OK, whatever algorithm of its width the list holds and however the list is
// named; with a file corrupted, the report is the peer checker's.
TEST_P(CheckPeersLists, AllOkThenAsThePeersCheckerReportsACorruptedFile)
{
    const TListCase& c = GetParam();
    for (const char* program : {c.tool, c.checker}) {
        if (*program != '\0' && !Installed(QString::fromLatin1(program)))
            GTEST_SKIP() << program << " is not installed";
    }
    TCheckTree tree;
    tree.Write("a.txt", "hello\n");
    tree.Write("b c.txt", "x");
    tree.Write("len1025", Bytes(1025));
    tree.Write("len65537", Bytes(65537));
    tree.Write(c.list, tree.ListBy(QString::fromLatin1(c.tool), c.toolOptions + kListed));
    const QByteArray list = QFile::encodeName(tree.Path(QString::fromLatin1(c.list)));

    const TCheckReport intact = Checked({list});
    QByteArray allOk;
    for (const QByteArray& name : kListed)
        allOk += QByteArray(name + ": OK\n").repeated(c.linesPerFile);
    EXPECT_EQ(intact, (TCheckReport {allOk, "", 0})) << Shown(intact);

    tree.Write("len1025", Bytes(1024) + 'x');
    // Orvex's report equals the peer checker's on the tree as it is now (only the verdict where
    // the peer's words differ; rhash reports in a table of its own).
    const auto expectPeersReport = [&] {
        const TCheckReport actual = Checked({list});
        TCheckReport expected = AsOrvexReport(
            tree.Run(QString::fromLatin1(c.checker), c.checkerOptions + QList<QByteArray> {list}),
            c.checker);
        if (!c.wholeReport) {
            expected.err = actual.err;
            if (QByteArray(c.checker) == "rhash")
                expected.out = actual.out;
        }
        EXPECT_EQ(actual, expected) << "orvex:\n"
                                    << Shown(actual) << c.checker << ":\n"
                                    << Shown(expected);
    };
    if (*c.checker == '\0') {
        const TCheckReport actual = Checked({list});
        EXPECT_EQ(actual.status, 1) << Shown(actual);
        return;
    }
    expectPeersReport();
    // A file gone, as the peer checker reports that.
    tree.Remove("b c.txt");
    expectPeersReport();
}

INSTANTIATE_TEST_SUITE_P(Tools, CheckPeersLists,
    testing::Values(TListCase {"B3sum", "list.txt", "b3sum", {}, "b3sum", {"--check"}, true},
        TListCase {"B3sumNamed", "B3SUMS", "b3sum", {}, "b3sum", {"--check"}, true},
        TListCase {"B2sum", "list.txt", "b2sum", {}, "b2sum", {"-c"}, true},
        TListCase {"B2sumTagged", "list.txt", "b2sum", {"--tag"}, "b2sum", {"-c"}, true},
        TListCase {
            "B2sumShort", "list.b2", "b2sum", {"-l", "256"}, "b2sum", {"-l", "256", "-c"}, true},
        TListCase {"Sha224sum", "list.txt", "sha224sum", {}, "sha224sum", {"-c"}, true},
        TListCase {"CksumBlake2bLength", "list.txt", "cksum", {"-a", "blake2b", "-l", "256"},
            "cksum", {"-c"}, true},
        TListCase {"CksumSha224", "list.txt", "cksum", {"-a", "sha224"}, "cksum", {"-c"}, true},
        TListCase {"OpensslSha3", "list.txt", "openssl", {"dgst", "-sha3-256"}, "", {}, false},
        TListCase {"OpensslBlake2b", "list.txt", "openssl", {"dgst", "-blake2b512"}, "", {}, false},
        TListCase {"RhashBsd", "list.txt", "rhash", {"--bsd", "--sha3-256", "--crc32"}, "rhash",
            {"-c"}, false, 2},
        TListCase {"RhashSha3", "list.sha3-512", "rhash", {"--sha3-512"}, "rhash", {"-c"}, false},
        TListCase {"RhashSfv", "list.sfv", "rhash", {"--sfv"}, "rhash", {"-c"}, false},
        TListCase {"RhashSfvUnnamed", "list.txt", "rhash", {"--sfv"}, "rhash", {"-c"}, false},
        TListCase {"Xxh3", "list.txt", "xxhsum", {"-H3"}, "xxhsum", {"-c"}, true},
        TListCase {"Xxh128", "list.txt", "xxhsum", {"-H2"}, "xxhsum", {"-c"}, true},
        TListCase {"Xxh128Tagged", "list.txt", "xxhsum", {"-H2", "--tag"}, "xxhsum", {"-c"}, true}),
    NameCasesBy([](const TListCase& c) { return std::string(c.name); }));

// cksum's list of several algorithms and lengths, as one list.
TEST(CheckPeersLists, CksumsMixedListIsReadLineByLine)
{
    if (!Installed("cksum"))
        GTEST_SKIP() << "cksum is not installed";
    TCheckTree tree;
    tree.Write("a", "a");
    tree.Write("b", "bb");
    QByteArray list;
    for (const QList<QByteArray>& options : QList<QList<QByteArray>> {{"-a", "md5"},
             {"-a", "sha224"}, {"-a", "blake2b"}, {"-a", "blake2b", "-l", "128"}, {"-a", "sha512"}})
        list += tree.ListBy("cksum", options + QList<QByteArray> {"a", "b"});
    tree.Write("SUMS", list);
    const QByteArray path = QFile::encodeName(tree.Path("SUMS"));
    EXPECT_EQ(Checked({path}), AsOrvexReport(tree.Run("cksum", {"-c", path}), "cksum"));
    tree.Write("b", "bad");
    EXPECT_EQ(Checked({path}), AsOrvexReport(tree.Run("cksum", {"-c", path}), "cksum"));
}

// -a reads every line as the algorithm chosen, as b3sum --check does; a line of another width
// is improperly formatted.
TEST(CheckPeersLists, TheChosenAlgorithmReadsEveryLine)
{
    if (!Installed("b3sum"))
        GTEST_SKIP() << "b3sum is not installed";
    TCheckTree tree;
    tree.Write("a", "a");
    tree.Write("SUMS", tree.ListBy("b3sum", {"a"}) + tree.ListBy("md5sum", {"a"}));
    const QByteArray path = QFile::encodeName(tree.Path("SUMS"));
    EXPECT_EQ(Checked({path}, A::BLAKE3),
        (TCheckReport {"a: OK\n", "orvex: WARNING: 1 line is improperly formatted\n", 0}));
    const TCheckReport asSha3 = Checked({path}, A::SHA3_256);
    EXPECT_EQ(asSha3.out, "a: FAILED\n");
    EXPECT_EQ(asSha3.status, 1);
}

// A tag of an algorithm the program does not compute is improperly formatted, and named.
TEST(CheckPeersLists, ATagNotComputedIsNamedInTheWarning)
{
    TCheckTree tree;
    tree.Write("a", "a");
    tree.Write("SUMS",
        "XXH64 (a) = 0123456789abcdef\nSM3 (a) = " + QByteArray(64, 'a') + '\n'
            + tree.ListBy("sha256sum", {"--tag", "a"}));
    EXPECT_EQ(Checked({QFile::encodeName(tree.Path("SUMS"))}),
        (TCheckReport {"a: OK\n",
            "orvex: WARNING: 2 lines are improperly formatted, 2 of them of an algorithm not "
            "supported (XXH64, SM3)\n",
            0}));
}

} // namespace
