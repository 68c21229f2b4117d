// The command line: paths to add as a drop would, --help, --version, lists to check or update and
// unknown options.
#include "OrvexVersion.h"
#include "platform/text/CommandLine.h"

#include <gtest/gtest.h>

namespace {

const QByteArray Folder = "/home/user/work";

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
    const TCommandLine parsed = ParseCommandLine({"orvex", "./a//b", ".", "/c/./d"}, {});
    const std::vector<QByteArray> expected = {"a/b", ".", "/c/d"};
    EXPECT_EQ(parsed.paths, expected);
}

TEST(CommandLine, HelpAndVersionEndTheProgramWithStatusZero)
{
    struct Case
    {
        std::vector<QByteArray> arguments;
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
    const Case cases[] = {
        {{"--check", "SUMS", "../b.md5"},
            {false, false, false, false, false, {"SUMS", "../b.md5"}}},
        {{"-c", "--no-window", "--quiet", "--status", "--ignore-missing", "--strict", "-"},
            {true, true, true, true, true, {"-"}}},
        // Without a window and without a list, standard input is read, as coreutils does.
        {{"--check", "--no-window"}, {true, false, false, false, false, {}}},
    };
    for (const Case& test : cases) {
        const TCommandLine parsed = Parse(test.arguments);
        ASSERT_TRUE(parsed.run) << parsed.message.toStdString();
        ASSERT_TRUE(parsed.check.has_value());
        const TCheckRequest& check = *parsed.check;
        EXPECT_EQ(check.lists, test.expected.lists);
        EXPECT_EQ(
            std::tie(check.noWindow, check.quiet, check.status, check.ignoreMissing, check.strict),
            std::tie(test.expected.noWindow, test.expected.quiet, test.expected.status,
                test.expected.ignoreMissing, test.expected.strict));
    }
    EXPECT_EQ(Parse({"--check", "SUMS"}).paths, std::vector<QByteArray> {Folder + "/SUMS"});
    EXPECT_FALSE(Parse({"SUMS"}).check.has_value());
}

TEST(CommandLine, UpdateTakesThePathsAsAbsoluteLists)
{
    const TCommandLine parsed = Parse({"--no-window", "--update", "SHA256SUMS", "../b.md5"});
    ASSERT_TRUE(parsed.run) << parsed.message.toStdString();
    ASSERT_TRUE(parsed.update.has_value());
    EXPECT_FALSE(parsed.update->prune);
    EXPECT_EQ(parsed.update->lists,
        (std::vector<QByteArray> {Folder + "/SHA256SUMS", Folder + "/../b.md5"}));
    EXPECT_FALSE(parsed.check.has_value());
    EXPECT_TRUE(Parse({"--no-window", "--update", "--prune", "L"}).update->prune);
    EXPECT_FALSE(Parse({"L"}).update.has_value());
}
