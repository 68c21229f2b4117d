// The lines of every peer's list and the algorithm each value is read as: tagged lines of the
// algorithms after the first five (lengths after a BLAKE2b tag included), .sfv lists, the short
// values that only a tag or an .sfv line makes values, the tags the program does not compute, and
// for a value whose line names no algorithm the list's other tags, its file's name, its width.
#include "DigestListPrinters.h"
#include "lists/ParseDigestLines.h"
#include "support/TestNames.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using Lines = std::vector<QByteArray>;
using A = TDigestAlgorithm;

// `count` hex digits that no test mistakes for another value.
QByteArray Hex(int count, char first = '1')
{
    QByteArray digits;
    for (int i = 0; i < count; ++i)
        digits += "0123456789abcdef"[(i + first - '0') % 16];
    return digits;
}

struct TEntry
{
    QByteArray value;
    QByteArray name;
    quint64 bits;
    std::optional<TDigestAlgorithm> algorithm;
    bool stated;
    friend bool operator==(const TEntry&, const TEntry&) = default;
};

void PrintTo(const TEntry& entry, std::ostream* out)
{
    *out << '{' << entry.value.toStdString() << ", "
         << testing::PrintToString(entry.name.toStdString()) << ", " << entry.bits << ", "
         << (entry.algorithm ? std::string(DigestAlgorithmRow(*entry.algorithm).typeText) : "none")
         << (entry.stated ? ", stated" : "") << '}';
}

TListFacts Named(TDigestAlgorithm algorithm)
{
    TListFacts facts;
    facts.named = algorithm;
    return facts;
}

TListFacts Chosen(TDigestAlgorithm algorithm)
{
    TListFacts facts;
    facts.chosen = algorithm;
    return facts;
}

std::vector<TEntry> EntriesOf(const digestListArray& entries)
{
    std::vector<TEntry> read;
    for (std::size_t i = 0; i < entries.size(); ++i)
        read.push_back({entries.Value(i).toByteArray(), entries.FileName(i).toByteArray(),
            entries.Bits(i), entries.Algorithm(i), entries.AlgorithmStated(i)});
    return read;
}

} // namespace

inline void PrintTo(const digestListArray::TForeignLines& counted, std::ostream* out)
{
    *out << counted.tag.toStdString() << " x" << counted.lines;
}

namespace {

struct TGrammarCase
{
    const char* name;
    Lines lines;
    std::vector<TEntry> expected;
    TListFacts facts {};
    QList<digestListArray::TForeignLines> foreign {};
};

class ListAlgorithmsTest : public testing::TestWithParam<TGrammarCase>
{
};

TEST_P(ListAlgorithmsTest, ReadsEachValueAsTheAlgorithmTheListGives)
{
    const TGrammarCase& c = GetParam();
    const digestListArray entries
        = ParseDigestLines(TextLines::FromLines(c.lines), TAWKStr(), {}, c.facts);
    EXPECT_EQ(EntriesOf(entries), c.expected);
    EXPECT_EQ(entries.ForeignLines(), c.foreign);
}

const QByteArray h8 = Hex(8), h16 = Hex(16), h32 = Hex(32), h56 = Hex(56), h64 = Hex(64),
                 h128 = Hex(128), u8 = Hex(8, '5').toUpper();

INSTANTIATE_TEST_SUITE_P(PeersTaggedLines, ListAlgorithmsTest,
    testing::Values(
        // coreutils' --tag and cksum -a, with BLAKE2b of a length of its own.
        TGrammarCase {"Coreutils",
            {"SHA224 (a) = " + h56, "BLAKE2b (b) = " + h128, "BLAKE2b-256 (c) = " + h64,
                "BLAKE2b-8 (d) = " + Hex(2)},
            {{h56, "a", 224, A::SHA224, true}, {h128, "b", 512, A::BLAKE2b, true},
                {h64, "c", 256, A::BLAKE2b, true}, {Hex(2), "d", 8, A::BLAKE2b, true}}},
        // rhash --bsd pads the short tags to one width.
        TGrammarCase {"RhashBsd",
            {"SHA3-256 (a b) = " + h64, "CRC32 (c) = " + h8, "SHA1  (d) = " + Hex(40)},
            {{h64, "a b", 256, A::SHA3_256, true}, {h8, "c", 32, A::CRC32, true},
                {Hex(40), "d", 160, A::SHA1, true}}},
        TGrammarCase {"RhashBsdMd5First", {"MD5   (a.txt) = " + h32, "SHA1  (b) = " + Hex(40)},
            {{h32, "a.txt", 128, A::MD5, true}, {Hex(40), "b", 160, A::SHA1, true}}},
        TGrammarCase {"Openssl",
            {"SHA3-256(a)= " + h64, "BLAKE2B-512(b)= " + h128, "SHA2-224(c)= " + h56},
            {{h64, "a", 256, A::SHA3_256, true}, {h128, "b", 512, A::BLAKE2b, true},
                {h56, "c", 224, A::SHA224, true}}},
        TGrammarCase {"Xxhsum", {"XXH3 (a) = " + h16, "XXH128 (b) = " + h32},
            {{h16, "a", 64, A::XXH3, true}, {h32, "b", 128, A::XXH128, true}}},
        // A list of several algorithms that begins with MD5 reads every tagged line as its own.
        TGrammarCase {"MixedAfterMd5",
            {"MD5 (a) = " + h32, "SHA256 (b) = " + h64, "XXH3 (c) = " + h16, "MD5 (d) = x"},
            {{h32, "a", 128, A::MD5, true}, {h64, "b", 256, A::SHA256, true},
                {h16, "c", 64, A::XXH3, true}, {"x", "d", 128, A::MD5, true}}},
        // A tag whose width the value does not have leaves it to its width, as a bare value; a
        // length the tag's algorithm does not take makes no tagged line at all.
        TGrammarCase {"TagOfAnotherWidth",
            {"# x", "BLAKE3 (a) = " + h32, "CRC32 (b) = " + h16, "BLAKE2b-7 (c) = " + h64},
            {{h32, "a", 128, A::MD5, false}, {h64, "", 256, A::SHA256, false}}}),
    [](const testing::TestParamInfo<TGrammarCase>& info) { return info.param.name; });

INSTANTIATE_TEST_SUITE_P(ShortValues, ListAlgorithmsTest,
    testing::Values(
        // Dates and serial numbers are no checksums: 8 and 16 digits need a tag or an .sfv line.
        TGrammarCase {"FreeText",
            {"build 20240501 serial 0123456789abcdef", h8 + "  a.txt", h16 + "  b.txt"}, {}},
        TGrammarCase {"Md5sumLayoutLines", {h32 + "  a", h8 + "  b", h16 + "  c"},
            {{h32, " a", 128, A::MD5, false}, {h8, " b", 32, std::nullopt, false},
                {h16, " c", 64, std::nullopt, false}}},
        TGrammarCase {"Md5sumLayoutNotChosenByAShortValue", {h8 + "  a", h16 + "  b"}, {}}),
    [](const testing::TestParamInfo<TGrammarCase>& info) { return info.param.name; });

INSTANTIATE_TEST_SUITE_P(Sfv, ListAlgorithmsTest,
    testing::Values(
        // rhash --sfv: comments first, names may hold blanks, upper- or lower-case values.
        TGrammarCase {"Rhash",
            {"; Generated by RHash v1.4.3", ";", ";            6  11:50.51 2027-01-04 a.txt",
                "a.txt " + u8, "b c.txt " + h8, "not a line", ""},
            {{u8, "a.txt", 32, A::CRC32, true}, {h8, "b c.txt", 32, A::CRC32, true}}},
        // By its name, a list needs no comment.
        TGrammarCase {
            "ByName", {"a.txt " + u8}, {{u8, "a.txt", 32, A::CRC32, true}}, Named(A::CRC32)},
        // A first comment that is followed by no .sfv line leaves the text free.
        TGrammarCase {
            "CommentOfAnotherText", {"; notes", h32 + " x"}, {{h32, "", 128, A::MD5, false}}}),
    [](const testing::TestParamInfo<TGrammarCase>& info) { return info.param.name; });

INSTANTIATE_TEST_SUITE_P(ForeignTags, ListAlgorithmsTest,
    testing::Values(
        // A tag the table does not know gives no entry, and its 64 digits are no bare value.
        TGrammarCase {"Counted",
            {"XXH64 (a) = " + h16, "SM3 (b) = " + h64, "XXH64 (c) = " + h16, "SHA256 (d) = " + h64},
            {{h64, "d", 256, A::SHA256, true}}, {}, {{"XXH64", 2}, {"SM3", 1}}},
        TGrammarCase {"AfterMd5", {"MD5 (a) = " + h32, "XXH32 (b) = " + h8},
            {{h32, "a", 128, A::MD5, true}}, {}, {{"XXH32", 1}}},
        // Words that only look like a tag: too short a value, lower case, no value at all.
        TGrammarCase {"NotTags", {"Version (2) = 1234", "sm3 (a) = " + h64, "Note (x) = "},
            {{h64, "", 256, A::SHA256, false}}}),
    [](const testing::TestParamInfo<TGrammarCase>& info) { return info.param.name; });

INSTANTIATE_TEST_SUITE_P(UntaggedValues, ListAlgorithmsTest,
    testing::Values(
        // b3sum's list: by its width SHA-256, the first of the width, to be tried further.
        TGrammarCase {"ByWidth", {h64 + "  a", h56 + "  b", h128 + "  c"},
            {{h64, " a", 256, A::SHA256, false}, {h56, " b", 224, A::SHA224, false},
                {h128, " c", 512, A::SHA512, false}}},
        TGrammarCase {"ByTheListsName", {h64 + "  a", h128 + "  b"},
            {{h64, " a", 256, A::BLAKE3, false}, {h128, " b", 512, A::SHA512, false}},
            Named(A::BLAKE3)},
        TGrammarCase {"ByBlake2bsNameAnyLength", {h64 + "  a"},
            {{h64, " a", 256, A::BLAKE2b, false}}, Named(A::BLAKE2b)},
        // The list's tagged lines of the width come before its name.
        TGrammarCase {"ByTheListsTags", {"# x", "SHA3-256 (a) = " + h64, h64 + "  b"},
            {{h64, "a", 256, A::SHA3_256, true}, {h64, " b", 256, A::SHA3_256, false}},
            Named(A::BLAKE3)},
        // The list's chosen algorithm reads every value of its width, tagged ones too.
        TGrammarCase {"Chosen", {"# x", "SHA256 (a) = " + h64, h64 + "  b", h32 + "  c"},
            {{h64, "a", 256, A::BLAKE3, true}, {h64, " b", 256, A::BLAKE3, true},
                {h32, " c", 128, std::nullopt, true}},
            Chosen(A::BLAKE3)}),
    [](const testing::TestParamInfo<TGrammarCase>& info) { return info.param.name; });

// A text read a block at a time takes the tags of the whole text.
TEST(ListAlgorithms, TheWholeTextsTagsReadEveryBlock)
{
    const Lines whole {"# x", h64 + "  a", "BLAKE3 (b) = " + h64, "XXH64 (c) = " + h16};
    const TextLines lines = TextLines::FromLines(whole);
    const TListTags tags = TagsOfLines(lines);
    EXPECT_EQ(tags.widths.Of(256), A::BLAKE3);
    EXPECT_FALSE(tags.widths.Of(128));
    EXPECT_EQ(tags.foreign, (QList<digestListArray::TForeignLines> {{"XXH64", 1}}));
    TListFacts facts;
    facts.tagged = tags.widths;
    const digestListArray block
        = ParseDigestLines(TextLines::FromLines({whole[0], whole[1]}), TAWKStr(), {}, facts);
    ASSERT_EQ(block.size(), 1u);
    EXPECT_EQ(block.Algorithm(0), A::BLAKE3);
}

TEST(ListAlgorithms, ATextIsAnSfvListByItsNameOrItsComments)
{
    const auto sfv = [](const Lines& lines, TListFacts facts = {}) {
        return IsSfvText(TextLines::FromLines(lines), facts);
    };
    EXPECT_TRUE(sfv({"; c", "", ";", "a " + h8}));
    EXPECT_FALSE(sfv({"; c", "a " + h32}));
    EXPECT_FALSE(sfv({"a " + h8}));
    EXPECT_TRUE(sfv({"a " + h8}, Named(A::CRC32)));
    TListFacts forced;
    forced.sfv = true;
    EXPECT_TRUE(sfv({"x"}, forced));
    EXPECT_TRUE(IsCommentLine("; c", true));
    EXPECT_FALSE(IsCommentLine("; c", false));
    EXPECT_TRUE(IsCommentLine("# c", false));
}

} // namespace
