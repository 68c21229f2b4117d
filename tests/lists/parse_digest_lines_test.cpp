/*
 * Feeds small digest lists to ParseDigestLines and compares the entries that come back. The first
 * line decides how the whole text is read: as BSD lines, as md5sum lines, or as free text searched
 * for runs of hex digits as long as a digest. The parameterised suites take one layout or shape
 * each and share one test body, which passes the raw lines through parse() and compares whole
 * lists, so malformed input is pinned down as exactly as well-formed input. The single tests after
 * them check what such a table doesn't show: the error for a text without lines, how often the
 * callback runs, a long text, and the algorithm attached to each entry.
 */
#include "DigestListPrinters.h"
#include "KnownDigests.h"
#include "lists/ParseDigestLines.h"
#include "platform/base/Exception.h"
#include "support/TestNames.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using Lines = std::vector<QByteArray>;
using Entries = digestListArray;

// Takes lines that are already split, so a case can state empty lines, lone lead bytes and raw
// Shift-JIS names exactly as the parser is to see them.
digestListArray parse(const Lines& lines)
{
    return ParseDigestLines(TextLines::FromLines(lines), TAWKStr());
}

// The first element of the lines selects the layout for all of them, so moving a line to the front
// can change every expected entry. A case for free text therefore often opens with a filler line
// such as "# x".
struct ParseCase
{
    const char* name;
    Lines lines;
    // Each entry is the value, its width in bits as text, and the file name. Outside the BSD
    // layout the width is four bits for each byte of the value, so 40 digits give "160" and the
    // malformed "xyz" gives "12".
    Entries expected;
};

// Holds no state. It exists so that each layout can instantiate the same test body under a prefix
// of its own.
class ParseDigestLinesTest : public testing::TestWithParam<ParseCase>
{
};

TEST_P(ParseDigestLinesTest, GivesTheEntriesOfTheLayoutTheFirstLineSelects)
{
    EXPECT_EQ(parse(GetParam().lines), GetParam().expected);
}

// Shared by the suites below. GoogleTest accepts only letters, digits and underscores in a
// parameter name and wants it unique within its suite, so a new case needs a name of that form.
const auto caseName = NameCasesBy([](const ParseCase& c) { return std::string(c.name); });

// A first line that begins with "MD5 " or "MD5(" selects this layout, and the width is "128"
// whatever the value holds. The value starts two bytes after its "=" and is cut at 32 bytes. For
// "MD5 (x=y)= " and a digest, the first "=" is the one in the name, so "=" and "y" are skipped and
// the value is ")= " plus 29 digits. With no "=" the value starts at the second byte, which turns
// "MD5 abc" into "D5 abc". A later "SHA1 (b) = xyz" loses "SHA1 " as its five bytes and keeps the
// name "(b".
INSTANTIATE_TEST_SUITE_P(Bsd, ParseDigestLinesTest,
    testing::Values(
        ParseCase {"NameAndValue", {"MD5 (a.txt) = " + md5Abc}, {{md5Abc, "128", "a.txt"}}},
        // A line that holds ") = " has its name up to the last of them, its value after it.
        ParseCase {"NameHoldsParentheses",
            {"MD5 (a(1).txt) = " + md5Abc, "MD5 (p(2)) = " + md5Empty},
            {{md5Abc, "128", "a(1).txt"}, {md5Empty, "128", "p(2)"}}},
        ParseCase {
            "NameHoldsTaggedSeparator", {"MD5 (a) = b) = " + md5Abc}, {{md5Abc, "128", "a) = b"}}},
        ParseCase {"EmptyLineStillAnEntry", {"MD5 (a) = " + md5Abc, ""},
            {{md5Abc, "128", "a"}, {"", "128", ""}}},
        ParseCase {"NameHoldsEquals", {"MD5 (x=y) = " + md5Abc}, {{md5Abc, "128", "x=y"}}},
        // Without ") = " the name ends at the first ")" and the value starts after the first "=".
        ParseCase {"ValueStartsAfterFirstEquals", {"MD5 (x=y)= " + md5Abc},
            {{")= " + md5Abc.left(29), "128", "x=y"}}},
        ParseCase {"NameEndsAtFirstParenthesis", {"MD5 (a(1).txt)=" + md5Abc},
            {{md5Abc.mid(1), "128", "a(1"}}},
        ParseCase {"WithoutEqualsOrParenthesis", {"MD5 abc"}, {{"D5 abc", "128", ""}}},
        // openssl's "MD5(NAME)= VALUE" has its name between "MD5(" and the last ")= ".
        ParseCase {"OpensslLine", {"MD5(a.txt)= " + md5Abc, "MD5(p(2).txt)= " + md5Empty},
            {{md5Abc, "128", "a.txt"}, {md5Empty, "128", "p(2).txt"}}},
        ParseCase {"ShortValueKept", {"MD5 (a) = xyz"}, {{"xyz", "128", "a"}}},
        ParseCase {"LongValueCutAt32", {"MD5 (a) = " + sha1Abc}, {{sha1Abc.left(32), "128", "a"}}},
        // Only the first line is checked; later ones lose their first five bytes unchecked.
        ParseCase {"LaterLinesNotChecked", {"MD5 (a) = " + md5Abc, "SHA1 (b) = xyz"},
            {{md5Abc, "128", "a"}, {"xyz", "128", "(b"}}},
        ParseCase {"LinesAreNotSearched", {"MD5 (\x83\x41) = " + md5Abc, "x\x83"},
            {{md5Abc, "128", "\x83\x41"}, {"\x83", "128", ""}}},
        ParseCase {"BackslashesAreNotEscapes", {"MD5 (a\\nb) = " + md5Abc, "\\MD5 (c) = x"},
            {{md5Abc, "128", "a\\nb"}, {"x", "128", "(c"}}}),
    caseName);

// The first line must begin with a run of hex digits as long as a digest and have at least one
// byte after it; that byte need not be a blank. Each line is split at " *", or else at its first
// blank, and only that separator is dropped, so two blanks leave one in front of the name. "ab cd
// *e f" splits at " *" into the five-byte value "ab cd", hence "20", and "e f". A line with no
// separator, such as "README", becomes a name with an empty value of width "0".
INSTANTIATE_TEST_SUITE_P(Md5sum, ParseDigestLinesTest,
    testing::Values(ParseCase {"BinaryMode", {md5Abc + " *a.txt"}, {{md5Abc, "128", "a.txt"}}},
        ParseCase {"TextModeKeepsSecondBlank", {md5Abc + "  a.txt"}, {{md5Abc, "128", " a.txt"}}},
        ParseCase {"OneBlank", {md5Abc + " a.txt"}, {{md5Abc, "128", "a.txt"}}},
        ParseCase {"LetterCaseAndPathKept", {md5Abc.toUpper() + " *Dir/B C.TXT"},
            {{md5Abc.toUpper(), "128", "Dir/B C.TXT"}}},
        ParseCase {"EveryDigestLength",
            {sha1Abc + " *a", sha256Abc + " *b", sha384Abc + " *c", sha512Abc + " *d"},
            {{sha1Abc, "160", "a"}, {sha256Abc, "256", "b"}, {sha384Abc, "384", "c"},
                {sha512Abc, "512", "d"}}},
        ParseCase {"MalformedLaterLines",
            {md5Abc + " *a", "README", "", "xyz *n", "ab cd *e f", " lead", "\x83"},
            {{md5Abc, "128", "a"}, {"", "0", "README"}, {"", "0", ""}, {"xyz", "12", "n"},
                {"ab cd", "20", "e f"}, {"", "0", "lead"}, {"", "0", "\x83"}}},
        ParseCase {"FirstLineWithoutBlank", {md5Abc + "x"}, {{"", "0", md5Abc + "x"}}}),
    caseName);

// GNU's escaped form: a line that begins with a backslash, the name unescaped from left to right.
INSTANTIATE_TEST_SUITE_P(Md5sumEscaped, ParseDigestLinesTest,
    testing::Values(ParseCase {"LineEnds", {"\\" + md5Abc + " *new\\nline\\r"},
                        {{md5Abc, "128", "new\nline\r"}}},
        ParseCase {"Backslashes", {"\\" + md5Abc + " *a\\\\b\\\\n\\\\\\\\"},
            {{md5Abc, "128", "a\\b\\n\\\\"}}},
        ParseCase {
            "OtherBackslashesStay", {"\\" + md5Abc + " *a\\tb\\"}, {{md5Abc, "128", "a\\tb\\"}}},
        ParseCase {"TextMode", {"\\" + md5Abc + "  a\\nb"}, {{md5Abc, "128", " a\nb"}}},
        // A Shift-JIS trail byte 0x5C is unescaped like any backslash, as md5sum reads it.
        ParseCase {"ShiftJisTrailBackslash", {"\\" + md5Abc + " *\x83\x5C\x5C\\n"},
            {{md5Abc, "128", "\x83\x5C\n"}}},
        ParseCase {"LaterLines", {md5Abc + " *a\\nb", "\\" + sha1Abc + " *c\\nd", "\\", "\\README"},
            {{md5Abc, "128", "a\\nb"}, {sha1Abc, "160", "c\nd"}, {"", "0", ""},
                {"", "0", "README"}}}),
    caseName);

// A run of hex digits is measured whole and counts only if its length is that of a digest: 64
// digits are one 256-bit value, not two MD5 values, and 33 digits give nothing. Double-byte
// characters are stepped over as a unit. In 0x83 0x41 the second byte looks like "A"; taken as a
// digit, it would make a false value of the 31 digits after it and spoil a true run of 32. A
// digest alone on the first line lands here because no byte follows it.
INSTANTIATE_TEST_SUITE_P(FreeText, ParseDigestLinesTest,
    testing::Values(ParseCase {"BareValue", {md5Abc}, {{md5Abc, "128", ""}}},
        ParseCase {"LowerCaseBsdPrefix", {"md5 (a.txt) = " + md5Abc}, {{md5Abc, "128", ""}}},
        ParseCase {"ShaTagLine", {"SHA1 (a) = " + sha1Abc}, {{sha1Abc, "160", "a"}}},
        ParseCase {"HexPrefixIsARunOfOne", {"0x" + md5Abc.toUpper() + " *a"},
            {{md5Abc.toUpper(), "128", ""}}},
        ParseCase {"TwoValuesOnALine", {"md5 " + md5Abc + ", sha1 " + sha1Abc},
            {{md5Abc, "128", ""}, {sha1Abc, "160", ""}}},
        ParseCase {"AfterAWindowsPath", {"C:\\Users\\" + md5Abc}, {{md5Abc, "128", ""}}},
        ParseCase {
            "RunOf64IsOneValue", {"x " + md5Abc + md5Empty}, {{md5Abc + md5Empty, "256", ""}}},
        ParseCase {"OtherLengthsSkippedWhole",
            {"x " + md5Abc + "0", "x " + md5Abc.left(31), md5Abc + " " + sha1Abc + "a"},
            {{md5Abc, "128", ""}}},
        ParseCase {"TrailByteAIsNotADigit", {"\x83\x41" + md5Abc.left(31), "\x83\x41" + md5Abc},
            {{md5Abc, "128", ""}}},
        ParseCase {"LaterValueFirstLinesAreFreeTextToo", {"values:", "", md5Abc + " *a.txt"},
            {{md5Abc, "128", "a.txt"}}},
        ParseCase {"EmptyFirstLine", {"", md5Abc}, {{md5Abc, "128", ""}}},
        ParseCase {"NoValues", {"Dear all,", "see attached."}, {}},
        ParseCase {"RunAtStartWithoutFollowingByteIsNotMd5sum", {md5Abc, md5Empty + " *b"},
            {{md5Abc, "128", ""}, {md5Empty, "128", "b"}}},
        ParseCase {"RunOfOtherLengthAtStart", {"abc *" + md5Abc}, {{md5Abc, "128", ""}}},
        // A backslash first selects the md5sum layout only where the rest of the line would.
        ParseCase {"BackslashBeforeBareValue", {"\\" + md5Abc, "\\" + md5Empty + " *b"},
            {{md5Abc, "128", ""}, {md5Empty, "128", "b"}}},
        ParseCase {"BackslashBeforeBsdLine", {"\\MD5 (a\\nb) = " + md5Abc}, {{md5Abc, "128", ""}}},
        ParseCase {"TwoBackslashes", {"\\\\" + md5Abc + " *a"}, {{md5Abc, "128", ""}}}),
    caseName);

// Free-text lines of the common list shapes name the file of their value; every other value of
// free text stays as it was, without a name.
INSTANTIATE_TEST_SUITE_P(FreeTextNamedLines, ParseDigestLinesTest,
    testing::Values(
        ParseCase {"Tagged",
            {"# coreutils --tag", "MD5 (a.txt) = " + md5Abc, "SHA1 (b c) = " + sha1Abc,
                "SHA256 (sub/d) = " + sha256Abc, "SHA384 (e) = " + sha384Abc,
                "SHA512 (f) = " + sha512Abc},
            {{md5Abc, "128", "a.txt"}, {sha1Abc, "160", "b c"}, {sha256Abc, "256", "sub/d"},
                {sha384Abc, "384", "e"}, {sha512Abc, "512", "f"}}},
        ParseCase {"TaggedNameUpToLastSeparator", {"# x", "SHA256 (p(2) = 3).txt) = " + sha256Abc},
            {{sha256Abc, "256", "p(2) = 3).txt"}}},
        ParseCase {"Openssl",
            {"# openssl", "SHA2-256(a b.txt)= " + sha256Abc, "MD5(p(2).txt)= " + md5Abc,
                "SHA1()= " + sha1Abc},
            {{sha256Abc, "256", "a b.txt"}, {md5Abc, "128", "p(2).txt"}, {sha1Abc, "160", ""}}},
        ParseCase {"Gnu",
            {"# sha256sum", md5Abc + "  a.txt", sha1Abc + " *./sub/b", md5Empty + "  *c"},
            {{md5Abc, "128", " a.txt"}, {sha1Abc, "160", "./sub/b"}, {md5Empty, "128", " *c"}}},
        ParseCase {"GnuEscaped", {"# x", "\\" + md5Abc + " *new\\nline\\\\"},
            {{md5Abc, "128", "new\nline\\"}}},
        ParseCase {"SignedChecksumFile",
            {"-----BEGIN PGP SIGNED MESSAGE-----", "Hash: SHA256", "",
                "# Fedora-Workstation-Live-x86_64-40-1.14.iso: 2295853056 bytes",
                "SHA256 (Fedora-Workstation-Live-x86_64-40-1.14.iso) = " + sha256Abc,
                "-----BEGIN PGP SIGNATURE-----", "", "iQIzBAEBCAAdFiEE", "=abcd",
                "-----END PGP SIGNATURE-----"},
            {{sha256Abc, "256", "Fedora-Workstation-Live-x86_64-40-1.14.iso"}}},
        // Values inside a name stay entries of their own, without a name.
        ParseCase {"ValuesInsideNames",
            {"# x", "SHA256 (" + md5Abc + ".iso) = " + sha256Abc, md5Abc + "  " + sha1Abc},
            {{md5Abc, "128", ""}, {sha256Abc, "256", md5Abc + ".iso"},
                {md5Abc, "128", " " + sha1Abc}, {sha1Abc, "160", ""}}},
        ParseCase {"NotAWholeShape",
            {"# x", "SHA256 (a) = " + sha256Abc + " ok", "sha256 (a) = " + sha256Abc,
                "SHA256(a) = " + sha256Abc, "sha256(a)= " + sha256Abc, "SHA256 a = " + sha256Abc,
                "SHA256 (a) = x" + sha256Abc, md5Abc + " a.txt", "x" + md5Abc + "  a",
                md5Abc + "\t*a", "MD5 (a) = " + md5Abc + "0", "SHA224 (a) = " + sha256Abc.left(54)},
            {{sha256Abc, "256", ""}, {sha256Abc, "256", ""}, {sha256Abc, "256", ""},
                {sha256Abc, "256", ""}, {sha256Abc, "256", ""}, {sha256Abc, "256", ""},
                {md5Abc, "128", ""}, {md5Abc, "128", ""}, {md5Abc, "128", ""}}}),
    caseName);

// The parser needs a first line to choose a layout, so a text with none fails at index 0 instead
// of giving an empty list. Free text that has lines but no values does give an empty list.
TEST(ParseDigestLines, NoLinesIsAStringListIndexError)
{
    // The explicit length 4 keeps the leading NUL and the "abc" after it. Without it QByteArray
    // would stop at the NUL, and the second input would be plain empty bytes.
    for (const TextLines& lines : {TextLines(),
             TextLines::FromBytes(QByteArray("\0"
                                             "abc",
                 4))}) {
        try {
            ParseDigestLines(lines, TAWKStr());
            // Reached only when nothing was thrown. The failure is not fatal, so the other input
            // is still tried.
            ADD_FAILURE() << "no failure";
        } catch (const EStringListError& error) {
            EXPECT_EQ(error.Message(), "リストのインデックスが範囲を超えています (0)");
        }
    }
}

// A searched line that ends inside a double-byte character (a UTF-8 name such as "Poznań", whose
// last byte is a Shift-JIS lead byte) no longer fails the whole text: that byte stands alone.
TEST(ParseDigestLines, ASearchedLineEndingInALeadByteIsReadLikeAnyOther)
{
    // In the free-text case the lead byte stands at the end of the line that selects the layout,
    // directly behind a value, and before a blank. The 32 digits next to it must still count as a
    // full run in the second line, and the run after the blank in the third.
    const struct
    {
        const char* name;
        Lines lines;
        Entries expected;
    } cases[] = {
        {"md5sum layout chosen by such a line", {md5Abc + " *Pozna\xC5\x84", md5Empty + " *b\x83"},
            {{md5Abc, "128", "Pozna\xC5\x84"}, {md5Empty, "128", "b\x83"}}},
        {"free text", {"text \x83", md5Abc + "\x83", "abc\x83 " + md5Empty},
            {{md5Abc, "128", ""}, {md5Empty, "128", ""}}},
    };
    // These names contain blanks, which is fine here because they only label a failure message and
    // are not test names.
    for (const auto& c : cases)
        EXPECT_EQ(parse(c.lines), c.expected) << c.name;
}

TEST(ParseDigestLines, MessagesRunAfterEachFreeTextLineOnly)
{
    qsizetype runs = 0;
    const auto countRun = [&runs] { ++runs; };
    // The lines hold a value, nothing, and text without a value; all three count, so the callback
    // runs per line and not per entry found.
    ParseDigestLines(TextLines::FromLines({md5Abc, "", "x"}), TAWKStr(), countRun);
    EXPECT_EQ(runs, 3);
    runs = 0;
    // Both of the other layouts add to the same counter, so the single check for zero after them
    // covers the two calls together.
    ParseDigestLines(TextLines::FromLines({md5Abc + " *a", "b"}), TAWKStr(), countRun);
    ParseDigestLines(TextLines::FromLines({"MD5 (a) = " + md5Abc, "b"}), TAWKStr(), countRun);
    EXPECT_EQ(runs, 0);
}

// Every line gives one entry, so a limit on the number of lines or entries below 1050 would show
// up here.
TEST(ParseDigestLines, FreeTextKeepsEveryValueOfALongText)
{
    Lines lines;
    Entries expected;
    for (int i = 0; i < 1050; ++i) {
        // Padding with "f" keeps each value 32 hex digits long and different from the others: 7
        // becomes 31 times "f" and "7", 1049 becomes 28 times "f" and "1049".
        const QByteArray value = QByteArray::number(i).rightJustified(32, 'f');
        // The blank before the value matters: without it the "e" of "value" would join the run,
        // and 33 digits would be skipped.
        lines.push_back("value " + value + " here");
        expected.push_back({value, "128", ""});
    }
    EXPECT_EQ(parse(lines), expected);
}

// An entry is read as its tag's algorithm when its value is as wide as that, else as the first
// algorithm of its width; a width no algorithm has gives none.
TEST(ParseDigestLines, EachEntryCarriesTheAlgorithmItIsReadAs)
{
    using Algorithms = std::vector<std::optional<TDigestAlgorithm>>;
    // In the tagged case "SHA1 (b)" carries 64 digits where SHA1 has 40, so the tag gives way to
    // the width and the entry is read as SHA256; the SHA224 tag fails in the same way, with 56
    // digits. In the BSD case even "xyz" is MD5, because that layout fixes the width at 128 bits.
    const struct
    {
        const char* name;
        Lines lines;
        // One element per entry, in entry order; std::nullopt stands for a width that fits no
        // algorithm, such as the 12 bits of "xyz" or the 0 bits of "README".
        Algorithms expected;
    } cases[] = {
        {"Bsd", {"MD5 (a) = " + md5Abc, "MD5 (b) = xyz"},
            {TDigestAlgorithm::MD5, TDigestAlgorithm::MD5}},
        {"Md5sum", {sha384Abc + " *c", sha1Abc + " d", "xyz *n", "README"},
            {TDigestAlgorithm::SHA384, TDigestAlgorithm::SHA1, std::nullopt, std::nullopt}},
        {"Tagged",
            {"# x", "SHA256 (a) = " + sha256Abc, "SHA1 (b) = " + sha256Abc,
                "SHA224 (c) = " + sha256Abc},
            {TDigestAlgorithm::SHA256, TDigestAlgorithm::SHA256, TDigestAlgorithm::SHA256}},
        {"Openssl", {"# x", "SHA512(a)= " + sha512Abc, "SHA2-256(b)= " + sha256Abc},
            {TDigestAlgorithm::SHA512, TDigestAlgorithm::SHA256}},
        {"Bare", {"md5 " + md5Abc + ", sha1 " + sha1Abc},
            {TDigestAlgorithm::MD5, TDigestAlgorithm::SHA1}},
    };
    for (const auto& c : cases) {
        const digestListArray entries = parse(c.lines);
        Algorithms algorithms;
        // The algorithm is asked for by index because it is not among the three fields that the
        // other tests spell out for an entry.
        for (size_t i = 0; i < entries.size(); ++i)
            algorithms.push_back(entries.Algorithm(i));
        EXPECT_EQ(algorithms, c.expected) << c.name;
    }
}

} // namespace
