// The interface language the environment asks for, and the program's translation that follows it:
// the command line's messages and the platform errors.
#include "platform/base/Exception.h"
#include "platform/base/InterfaceLanguage.h"
#include "platform/text/CommandLine.h"
#include "platform/text/InterfaceTranslation.h"

#include <QCoreApplication>
#include <gtest/gtest.h>
#include <map>
#include <string>

namespace {

// One environment and the code it must lead to. A variable left out of the map counts as unset,
// which is a different input from one set to an empty string.
struct TEnvironmentCase
{
    const char* name;
    std::map<std::string, std::string> variables;
    const char* language;
};

// No usable variable, "C" and "POSIX" all end in "ja". Otherwise the code is the part before the
// country, encoding or modifier, in lower case: "EN_GB" gives "en" and "de_DE@euro" gives "de".
const TEnvironmentCase EnvironmentCases[] = {
    {"NoLocale", {}, "ja"},
    {"EmptyVariables", {{"LANGUAGE", ""}, {"LC_ALL", ""}, {"LANG", ""}}, "ja"},
    {"CLocale", {{"LANG", "C"}}, "ja"},
    {"CUtf8", {{"LANG", "C.UTF-8"}}, "ja"},
    {"Posix", {{"LC_ALL", "POSIX"}}, "ja"},
    {"Japanese", {{"LANG", "ja_JP.UTF-8"}}, "ja"},
    {"JapaneseEucJp", {{"LANG", "ja_JP.eucJP"}}, "ja"},
    {"English", {{"LANG", "en_US.UTF-8"}}, "en"},
    {"GermanGetsItsOwnCode", {{"LANG", "de_DE@euro"}}, "de"},
    {"ThreeLetters", {{"LANG", "fil_PH"}}, "fil"},
    {"UpperCase", {{"LANG", "EN_GB"}}, "en"},
    // The order Qt reads them in: LANGUAGE, then LC_ALL, LC_MESSAGES, LANG.
    {"LcAllBeforeLang", {{"LC_ALL", "en_US.UTF-8"}, {"LANG", "ja_JP.UTF-8"}}, "en"},
    {"LcMessagesBeforeLang", {{"LC_MESSAGES", "ja_JP.UTF-8"}, {"LANG", "en_US.UTF-8"}}, "ja"},
    {"LcAllBeforeLcMessages", {{"LC_ALL", "C"}, {"LC_MESSAGES", "en_US.UTF-8"}}, "ja"},
    {"LanguageListFirst", {{"LANGUAGE", "en_GB:ja"}, {"LANG", "ja_JP.UTF-8"}}, "en"},
    {"LanguageListJapaneseFirst", {{"LANGUAGE", "ja:en"}, {"LANG", "en_US.UTF-8"}}, "ja"},
    {"LanguageListEmptyEntries", {{"LANGUAGE", "::de:en"}}, "de"},
    {"LanguageOnlySeparators", {{"LANGUAGE", ":"}, {"LANG", "en_US.UTF-8"}}, "en"},
    // Entries that name no language are passed over, as Qt passes over them.
    {"LanguageWithoutLetters", {{"LANGUAGE", "1234"}, {"LANG", "en_US.UTF-8"}}, "en"},
    {"LanguageCFirst", {{"LANGUAGE", "C:de_AT"}, {"LANG", "en_US.UTF-8"}}, "de"},
    {"LanguageOfNoLanguage", {{"LANGUAGE", "C"}, {"LANG", "ja_JP.UTF-8"}}, "ja"},
    {"LongEntry", {{"LANGUAGE", std::string(200, 'x')}, {"LANG", "en"}}, "en"},
};

// The variables of the case running now, for the reader the function takes.
const std::map<std::string, std::string>* CurrentVariables = nullptr;

// Returns null for an unset variable, as getenv does. CurrentVariables must be set before the
// first call, and the returned text belongs to that map.
const char* ReadVariable(const char* name)
{
    const auto found = CurrentVariables->find(name);
    return found == CurrentVariables->end() ? nullptr : found->second.c_str();
}

class InterfaceLanguageOfEnvironmentTest : public ::testing::TestWithParam<TEnvironmentCase>
{
};

// Every other test of the program runs in its own language.
class EnglishInterface : public ::testing::Test
{
protected:
    // The constructor uses EXPECT because GoogleTest's ASSERT macros cannot be used in
    // constructors.
    EnglishInterface() { EXPECT_TRUE(SetInterfaceLanguage(u"en"_qs)); }
    // The language is shared by the whole process, so it is put back here even when the test body
    // has failed or has changed it again.
    ~EnglishInterface() override { SetInterfaceLanguage(u"ja"_qs); }
};

} // namespace

TEST_P(InterfaceLanguageOfEnvironmentTest, GivesTheLanguageCode)
{
    CurrentVariables = &GetParam().variables;
    // Four bytes hold the longest code in the table, "fil", and its terminating zero. The "zzz"
    // makes it visible if the function leaves the buffer untouched.
    char code[4] = "zzz";
    InterfaceLanguageOfEnvironment(ReadVariable, code);
    EXPECT_STREQ(code, GetParam().language);
    EXPECT_EQ(IsSourceLanguage(code), std::string(GetParam().language) == "ja");
}

// The case name becomes part of the test name, so it must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Environments, InterfaceLanguageOfEnvironmentTest,
    ::testing::ValuesIn(EnvironmentCases),
    [](const ::testing::TestParamInfo<TEnvironmentCase>& info) { return info.param.name; });

TEST_F(EnglishInterface, CommandLineMessagesAreEnglish)
{
    const TCommandLine unknown = ParseCommandLine({"orvex", "--bogus"}, QByteArrayLiteral("/tmp"));
    EXPECT_EQ(unknown.message,
        u"orvex: unrecognized option: --bogus\nTry 'orvex --help' for more information.\n"_qs);
    const TCommandLine needs
        = ParseCommandLine({"orvex", "--check", "--quiet", "a"}, QByteArrayLiteral("/tmp"));
    EXPECT_TRUE(needs.message.startsWith(u"orvex: --quiet is only used with --no-window\n"_qs))
        << needs.message.toStdString();
    const TCommandLine help = ParseCommandLine({"orvex", "--help"}, QByteArrayLiteral("/tmp"));
    EXPECT_TRUE(help.message.startsWith(u"Usage: orvex"_qs)) << help.message.toStdString();
}

TEST_F(EnglishInterface, PlatformErrorsAreEnglishAroundTheirPath)
{
    // The path contains "%1", which is also the placeholder form of QString::arg. It must come out
    // unchanged and not be taken as a place to insert text.
    EXPECT_STREQ(EFOpenError("/a/%1.txt").what(), "Cannot open file /a/%1.txt");
    EXPECT_STREQ(EFCreateError("/a", "why").what(), "Cannot create file /a. why");
    // The message follows the language in force when the error is made, so the same class gives
    // Japanese text after the switch.
    SetInterfaceLanguage(u"ja"_qs);
    EXPECT_STREQ(EFOpenError("/a").what(), "ファイル /a は開けません");
}

TEST(InterfaceTranslation, ALanguageWithoutItsOwnTranslationGetsTheEnglishOne)
{
    EXPECT_TRUE(SetInterfaceLanguage(u"de"_qs));
    // The language asked for stays "de" although the texts shown are English, so this value does
    // not tell which translation is loaded.
    EXPECT_EQ(InterfaceLanguage(), u"de");
    // The Japanese source text is the lookup key, so it must match the program's literal exactly,
    // with the colon and the final space.
    EXPECT_EQ(QCoreApplication::translate("CommandLine", "不明なオプションです: "),
        u"unrecognized option: "_qs);
    // This also restores the language for later tests, as this test has no fixture to do it. The
    // checks above are EXPECTs, so a failure there does not skip it.
    EXPECT_TRUE(SetInterfaceLanguage(u"ja"_qs));
    EXPECT_EQ(QCoreApplication::translate("CommandLine", "不明なオプションです: "),
        u"不明なオプションです: "_qs);
}
