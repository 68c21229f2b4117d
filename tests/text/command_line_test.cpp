// The command line: paths to add as a drop would, --help, --version, lists to check or update and
// unknown options.
#include "OrvexVersion.h"
#include "platform/text/CommandLine.h"

#include <gtest/gtest.h>

namespace {

// Bytes, not QString, because a path on the command line need not be valid UTF-8. It has no slash
// at its end, so the expected paths below add their own.
const QByteArray Folder = "/home/user/work";

// Puts the program's name in front, since the parser takes the whole argument list with that name
// first. The vector is passed by value, so the insertion leaves the caller's test case as it was
// and the case can still be compared and printed.
TCommandLine Parse(std::vector<QByteArray> arguments)
{
    arguments.insert(arguments.begin(), "orvex");
    return ParseCommandLine(arguments, Folder);
}

} // namespace

TEST(CommandLine, PathsAreAddedAbsoluteAsTheirBytesInTheOrderGiven)
{
    struct Case
    {
        std::vector<QByteArray> arguments;
        std::vector<QByteArray> paths;
    };
    // Cleaning works on the text alone: "./x//y/./z" loses its "." parts and the doubled slash and
    // becomes Folder + "/x/y/z", and "sub/" loses its last slash. An empty argument adds no path,
    // so {"", "a"} gives one entry and not the folder itself as well.
    const Case cases[] = {
        {{}, {}},
        {{"b.txt", "/data/a b", "sub/"}, {Folder + "/b.txt", "/data/a b", Folder + "/sub"}},
        {{"."}, {Folder}},
        {{"./x//y/./z"}, {Folder + "/x/y/z"}},
        // ".." stays: by text it would skip a link's target.
        {{"../x"}, {Folder + "/../x"}},
        {{"/"}, {"/"}},
        // Shift-JIS "テスト", not valid UTF-8.
        {{"\x83\x65\x83\x58\x83\x67.txt"}, {Folder + "/\x83\x65\x83\x58\x83\x67.txt"}},
        {{"日本語 名.txt"}, {Folder + "/日本語 名.txt"}},
        // After "--" everything is a path, also what looks like an option.
        {{"--", "-v", "--help"}, {Folder + "/-v", Folder + "/--help"}},
        {{"-"}, {Folder + "/-"}},
        {{"", "a"}, {Folder + "/a"}},
    };
    for (const Case& test : cases) {
        const TCommandLine parsed = Parse(test.arguments);
        EXPECT_TRUE(parsed.run);
        // Prints the number of arguments because the first case has none, and front() on an empty
        // vector is undefined.
        EXPECT_EQ(parsed.paths, test.paths) << test.arguments.size();
    }
}

TEST(CommandLine, TheToolkitsOwnOptionsAreLeftToIt)
{
    struct Case
    {
        std::vector<QByteArray> arguments;
        std::vector<QByteArray> paths;
    };
    // An option that takes a value must take the next argument with it, otherwise "xcb" or
    // "fusion" would turn up as a path. With "-style=fusion" the value is already inside and
    // "-reverse" has none, so the "a" after them is still a path. In the last case "b" and "t" are
    // both values, which leaves no paths.
    const Case cases[] = {
        {{"-platform", "xcb", "a"}, {Folder + "/a"}},
        {{"--platform", "offscreen", "-style", "fusion", "a"}, {Folder + "/a"}},
        {{"-style=fusion", "-reverse", "a", "-display", ":1"}, {Folder + "/a"}},
        {{"-qmljsdebugger=port:1234", "-name", "b", "-title", "t"}, {}},
    };
    for (const Case& test : cases) {
        const TCommandLine parsed = Parse(test.arguments);
        EXPECT_TRUE(parsed.run) << parsed.message.toStdString();
        EXPECT_EQ(parsed.paths, test.paths) << test.arguments.front().constData();
    }
}

TEST(CommandLine, WithoutACurrentFolderRelativePathsStayRelative)
{
    // The same cleaning runs with nothing to put in front: "./a//b" becomes "a/b", while "." stays
    // "." and does not shrink to an empty path.
    const TCommandLine parsed = ParseCommandLine({"orvex", "./a//b", ".", "/c/./d"}, {});
    const std::vector<QByteArray> expected = {"a/b", ".", "/c/d"};
    EXPECT_EQ(parsed.paths, expected);
}

TEST(CommandLine, HelpAndVersionEndTheProgramWithStatusZero)
{
    struct Case
    {
        std::vector<QByteArray> arguments;
        // Only the beginning is compared, so the rest of the help can change freely. The version
        // cases include the line end, so extra text straight after the version number fails them.
        QString start;
    };
    const Case cases[] = {
        {{"--help"}, QStringLiteral("使い方: orvex")},
        {{"-h"}, QStringLiteral("使い方: orvex")},
        {{"a.txt", "--help"}, QStringLiteral("使い方: orvex")},
        {{"--version"}, QStringLiteral("orvex " ORVEX_VERSION "\n")},
        {{"-v"}, QStringLiteral("orvex " ORVEX_VERSION "\n")},
    };
    for (const Case& test : cases) {
        const TCommandLine parsed = Parse(test.arguments);
        EXPECT_FALSE(parsed.run) << test.arguments.front().constData();
        EXPECT_EQ(parsed.exitStatus, 0);
        EXPECT_TRUE(parsed.message.startsWith(test.start)) << parsed.message.toStdString();
    }
}

TEST(CommandLine, AnUnknownOptionIsNamedAndEndsTheProgramWithStatusTwo)
{
    // The second value is a piece the message must contain, which leaves the wording around it
    // free. "--platforms" shows that a toolkit option has to match whole, not just by its first
    // letters.
    const std::pair<QByteArray, QString> cases[] = {
        {"--bogus", QStringLiteral("--bogus")},
        {"-x", QStringLiteral("-x")},
        {"--help=yes", QStringLiteral("help")},
        // A toolkit option that lacks its value is not the toolkit's.
        {"-platform", QStringLiteral("platform")},
        {"--platforms", QStringLiteral("--platforms")},
    };
    for (const auto& [argument, named] : cases) {
        const TCommandLine parsed = Parse({"a.txt", argument});
        EXPECT_FALSE(parsed.run) << argument.constData();
        EXPECT_EQ(parsed.exitStatus, CommandLineUsageError);
        EXPECT_TRUE(parsed.message.contains(named)) << parsed.message.toStdString();
        EXPECT_TRUE(parsed.message.contains(QStringLiteral("orvex --help")));
        // The valid "a.txt" before the bad option is dropped too: a usage error leaves no paths
        // behind.
        EXPECT_TRUE(parsed.paths.empty());
    }
}

TEST(CommandLine, CheckTakesThePathsAsListsWithTheirOptions)
{
    struct Case
    {
        std::vector<QByteArray> arguments;
        TCheckRequest expected;
    };
    // The lists are expected exactly as typed, "../b.md5" without the folder in front, unlike the
    // entries in paths.
    const Case cases[] = {
        {{"--check", "SUMS", "../b.md5"},
            {false, false, false, false, false, {"SUMS", "../b.md5"}, {}}},
        {{"-c", "--no-window", "--quiet", "--status", "--ignore-missing", "--strict", "-"},
            {true, true, true, true, true, {"-"}, {}}},
        // Without a window and without a list, standard input is read, as coreutils does.
        {{"--check", "--no-window"}, {true, false, false, false, false, {}, {}}},
        // The algorithm's name in any case; its value is no list.
        {{"--check", "--no-window", "-a", "BLAKE3", "B3SUMS"},
            {true, false, false, false, false, {"B3SUMS"}, TDigestAlgorithm::BLAKE3}},
        {{"-c", "--algorithm", "sha3-256", "--no-window", "x"},
            {true, false, false, false, false, {"x"}, TDigestAlgorithm::SHA3_256}},
    };
    for (const Case& test : cases) {
        const TCommandLine parsed = Parse(test.arguments);
        ASSERT_TRUE(parsed.run) << parsed.message.toStdString();
        // An assertion that ends the test, because the next line dereferences the optional.
        ASSERT_TRUE(parsed.check.has_value());
        const TCheckRequest& check = *parsed.check;
        EXPECT_EQ(check.lists, test.expected.lists);
        EXPECT_EQ(
            std::tie(check.noWindow, check.quiet, check.status, check.ignoreMissing, check.strict),
            std::tie(test.expected.noWindow, test.expected.quiet, test.expected.status,
                test.expected.ignoreMissing, test.expected.strict));
        EXPECT_EQ(check.algorithm, test.expected.algorithm);
    }
    // With --check the same argument appears twice in the result: as typed in the request's lists
    // and absolute in paths.
    EXPECT_EQ(Parse({"--check", "SUMS"}).paths, std::vector<QByteArray> {Folder + "/SUMS"});
    EXPECT_FALSE(Parse({"SUMS"}).check.has_value());
}

TEST(CommandLine, NoWindowWithoutCheckDigestsThePathsWithTheAlgorithmNamed)
{
    struct Case
    {
        std::vector<QByteArray> arguments;
        TDigestRequest expected;
    };
    // Without -a the algorithm is SHA256. Paths stay as typed, so "dir/" keeps its slash, and "--"
    // itself is dropped while the "-b" after it counts as a path.
    const Case cases[] = {
        {{"--no-window", "a", "dir/"}, {TDigestAlgorithm::SHA256, false, {"a", "dir/"}}},
        {{"--no-window", "-a", "Xxh128", "--tag", "-", "--", "-b"},
            {TDigestAlgorithm::XXH128, true, {"-", "-b"}}},
        {{"-a", "crc32", "--no-window", "a"}, {TDigestAlgorithm::CRC32, false, {"a"}}},
    };
    for (const Case& test : cases) {
        const TCommandLine parsed = Parse(test.arguments);
        ASSERT_TRUE(parsed.run) << parsed.message.toStdString();
        ASSERT_TRUE(parsed.digest.has_value());
        EXPECT_FALSE(parsed.check.has_value());
        EXPECT_EQ(parsed.digest->algorithm, test.expected.algorithm);
        EXPECT_EQ(parsed.digest->tag, test.expected.tag);
        EXPECT_EQ(parsed.digest->paths, test.expected.paths);
    }
    // Runs over the program's own table, so a new row is tested without a change here. The "f" is
    // needed because this mode refuses to run without a path.
    for (const TDigestAlgorithmRow& row : DigestAlgorithmTable) {
        const TCommandLine parsed = Parse({"--no-window", "-a",
            QByteArray::fromStdString(std::string(row.commandLineName)), "f"});
        ASSERT_TRUE(parsed.digest.has_value()) << row.commandLineName;
        EXPECT_EQ(parsed.digest->algorithm, row.algorithm);
    }
}

// An unknown algorithm, an option without the mode it belongs to and a digest mode without paths
// are usage errors; the first lists the names there are.
TEST(CommandLine, TheDigestModesMistakesAreUsageErrors)
{
    // "sha3" is refused although several names begin with it. The expected list fixes names, order
    // and spacing, so a new algorithm has to be added here as well. "--tag" fails both without
    // --no-window and together with --check.
    const std::pair<std::vector<QByteArray>, QString> cases[] = {
        {{"--no-window", "-a", "sha3", "a"},
            QStringLiteral("md5 sha1 sha256 sha384 sha512 sha224 "
                           "sha3-224 sha3-256 sha3-384 sha3-512 "
                           "blake2b blake3 crc32 xxh3 xxh128")},
        {{"-a", "md5", "a"}, QStringLiteral("--algorithm")},
        {{"--tag", "a"}, QStringLiteral("--tag")},
        {{"--check", "--no-window", "--tag", "a"}, QStringLiteral("--tag")},
        {{"--no-window", "--quiet", "a"}, QStringLiteral("--quiet")},
        {{"--no-window"}, QStringLiteral("--no-window")},
    };
    for (const auto& [arguments, named] : cases) {
        const TCommandLine parsed = Parse(arguments);
        EXPECT_FALSE(parsed.run);
        EXPECT_EQ(parsed.exitStatus, CommandLineUsageError);
        EXPECT_TRUE(parsed.message.contains(named)) << parsed.message.toStdString();
    }
}

TEST(CommandLine, UpdateTakesThePathsAsAbsoluteLists)
{
    const TCommandLine parsed = Parse({"--no-window", "--update", "SHA256SUMS", "../b.md5"});
    ASSERT_TRUE(parsed.run) << parsed.message.toStdString();
    ASSERT_TRUE(parsed.update.has_value());
    EXPECT_FALSE(parsed.update->prune);
    // Unlike the lists of --check these are made absolute, and ".." is kept here too.
    EXPECT_EQ(parsed.update->lists,
        (std::vector<QByteArray> {Folder + "/SHA256SUMS", Folder + "/../b.md5"}));
    EXPECT_FALSE(parsed.check.has_value());
    EXPECT_TRUE(Parse({"--no-window", "--update", "--prune", "L"}).update->prune);
    EXPECT_FALSE(Parse({"L"}).update.has_value());
}
