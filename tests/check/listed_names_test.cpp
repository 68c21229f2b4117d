// The paths a list's names are looked up by, and the names as the check prints them.
#include "check/ListedNames.h"

#include <gtest/gtest.h>

TEST(ListedNames, CandidatesInTheOrderTheyAreTried)
{
    struct Case
    {
        QByteArray fileName;
        TNameEncoding encoding;
        std::vector<QByteArray> candidates;
    };
    const QByteArray folder = "/lists";
    const Case cases[] = {
        // GNU's text form leaves one blank in the name; a second one is the name's own.
        {" a.txt", TNameEncoding::Utf8, {"/lists/a.txt"}},
        {"  a.txt", TNameEncoding::Utf8, {"/lists/ a.txt"}},
        {"./sub/a.txt", TNameEncoding::Utf8, {"/lists/sub/a.txt"}},
        {"/abs/a.txt", TNameEncoding::Utf8, {"/abs/a.txt"}},
        {"../up.txt", TNameEncoding::Utf8, {"/lists/../up.txt"}},
        // A name with "\" is tried as it is first: Linux names may hold one.
        {"sub\\a.txt", TNameEncoding::Utf8, {"/lists/sub\\a.txt", "/lists/sub/a.txt"}},
        {".\\sub\\a.txt", TNameEncoding::Utf8, {"/lists/.\\sub\\a.txt", "/lists/sub/a.txt"}},
        // Shift-JIS "ソ" ends with the byte of "\": only the character "\" is a separator.
        {"\x83\x5c\\x", TNameEncoding::ShiftJis,
            {"/lists/ソ\\x", "/lists/ソ/x", "/lists/\x83\x5c\\x", "/lists/\x83\x5c/x"}},
        {"", TNameEncoding::Utf8, {}},
        {" ", TNameEncoding::Utf8, {}},
    };
    for (const Case& test : cases)
        EXPECT_EQ(ListedPathCandidates(test.fileName, test.encoding, folder), test.candidates)
            << test.fileName.constData();
}

// A name read by the checksum-line grammar is the file's name with every blank; the candidates
// from a Shift-JIS name's UTF-8 text are counted, so that the report prints the name opened.
TEST(ListedNames, ANameAsWrittenKeepsItsBlanksAndTheConvertedCandidatesAreCounted)
{
    EXPECT_EQ(ListedPathCandidates(" lead", TNameEncoding::Utf8, "/lists", TNameForm::AsWritten),
        std::vector<QByteArray>({"/lists/ lead"}));
    std::size_t converted = 9;
    EXPECT_EQ(ListedPathCandidates("\x93\xfa.txt", TNameEncoding::ShiftJis, "/lists",
                  TNameForm::AsWritten, &converted),
        std::vector<QByteArray>({"/lists/日.txt", "/lists/\x93\xfa.txt"}));
    EXPECT_EQ(converted, 1u);
    EXPECT_TRUE(
        ListedPathCandidates("", TNameEncoding::Utf8, "/lists", TNameForm::AsWritten, &converted)
            .empty());
    EXPECT_EQ(converted, 0u);
}

TEST(ListedNames, PrintedAsCoreutilsPrintsThem)
{
    EXPECT_EQ(PrintedName("./a b.txt"), "./a b.txt");
    EXPECT_EQ(PrintedName("back\\slash"), "back\\slash");
    EXPECT_EQ(PrintedName("a\\b\nc\rd"), "\\a\\\\b\\nc\\rd");
    EXPECT_EQ(PrintedName("cr\rx"), "cr\rx");
    // Bytes that are no UTF-8 print as they are.
    EXPECT_EQ(PrintedName("bad\xff\xfe"), "bad\xff\xfe");
    EXPECT_EQ(NameUtf8("\x93\xfa\x96\x7b.txt", TNameEncoding::ShiftJis), "日本.txt");
}
