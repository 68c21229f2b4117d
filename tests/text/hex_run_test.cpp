#include "platform/text/HexRunMatcher.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

struct MatchCase
{
    const char* name;
    QByteArray text;
    HexRun expected;
};

class HexRunMatchTest : public testing::TestWithParam<MatchCase>
{
};

TEST_P(HexRunMatchTest, FindsTheLeftmostMaximalRun)
{
    const MatchCase& c = GetParam();
    const HexRun run = TAWKStr().Match(c.text);
    EXPECT_EQ(run.position, c.expected.position);
    EXPECT_EQ(run.length, c.expected.length);
}

INSTANTIATE_TEST_SUITE_P(Texts, HexRunMatchTest,
    testing::Values(MatchCase {"Empty", "", {0, 0}}, MatchCase {"NoDigits", "xyz-GHI", {0, 0}},
        MatchCase {"WholeText", "0123456789abcdefABCDEF", {1, 22}},
        MatchCase {"InTheMiddle", "xx0123yy", {3, 4}},
        MatchCase {"FirstOfTwo", "zz12 zz345", {3, 2}},
        MatchCase {"PunctuationEndsARun", "abc-def", {1, 3}},
        // Katakana "a" is 0x83 0x41: its second byte is not the letter A.
        MatchCase {"TrailByteDoesNotStartARun", "\x83\x41", {0, 0}},
        MatchCase {"TrailByteDoesNotJoinTheNextRun",
            "\x83\x41"
            "BC",
            {3, 2}},
        MatchCase {"TrailByteDoesNotExtendARun",
            "12\x83\x41"
            "34",
            {1, 2}},
        MatchCase {"LeadByteValueAsTrailByte",
            "\x83\x83"
            "A",
            {3, 1}},
        MatchCase {"HalfWidthKatakanaIsOneByte",
            "\xB1"
            "A",
            {2, 1}},
        MatchCase {"ByteAfterLeadRangeIsOneByte",
            "\xFD"
            "a",
            {2, 1}},
        MatchCase {"HighestLeadByte",
            "\xFC\x41"
            "b",
            {3, 1}},
        MatchCase {"BackslashIsOrdinary", "C:\\x\\ab", {1, 1}}),
    [](const testing::TestParamInfo<MatchCase>& info) { return std::string(info.param.name); });

TEST(HexRunForEach, ReportsEveryRunLeftToRight)
{
    std::vector<HexRun> runs;
    TAWKStr().ForEachRun("0x1F, ab\x83\x41"
                         "cd",
        [&runs](HexRun run) { runs.push_back(run); });
    const std::vector<HexRun> expected {{1, 1}, {3, 2}, {7, 2}, {11, 2}};
    EXPECT_EQ(runs, expected);
}

struct LastByteCase
{
    const char* name;
    QByteArray text;
    std::vector<HexRun> runs;
};

class HexRunLastByteTest : public testing::TestWithParam<LastByteCase>
{
};

// A text that ends in a lead byte with no second byte is searched all the same: that byte stands
// alone, and the runs before it are found.
TEST_P(HexRunLastByteTest, ALeadByteThatEndsTheTextIsASingleByte)
{
    const LastByteCase& c = GetParam();
    std::vector<HexRun> runs;
    TAWKStr().ForEachRun(c.text, [&runs](HexRun run) { runs.push_back(run); });
    EXPECT_EQ(runs, c.runs);
    EXPECT_EQ(TAWKStr().Match(c.text), c.runs.empty() ? HexRun {} : c.runs.front());
}

INSTANTIATE_TEST_SUITE_P(Texts, HexRunLastByteTest,
    testing::Values(LastByteCase {"LoneLead81", "\x81", {}},
        LastByteCase {"LoneLead9F", "x\x9F", {}}, LastByteCase {"LoneLeadE0", "x\xE0", {}},
        LastByteCase {"LoneLeadFC", "x\xFC", {}}, LastByteCase {"AfterARun", "abc\x83", {{1, 3}}},
        LastByteCase {"AfterACompleteCharacter",
            "\x83\x41"
            "12\x83",
            {{3, 2}}},
        LastByteCase {"Byte80", "12x\x80", {{1, 2}}},
        // 0x83 0x83 is one whole character; its last byte only looks like a lead.
        LastByteCase {"LeadValueAsTrail", "ab\x83\x83", {{1, 2}}}),
    [](const testing::TestParamInfo<LastByteCase>& info) { return std::string(info.param.name); });

} // namespace

// The search for long runs skips through single-byte text; on any text it must report exactly the
// runs of the full search that are long enough.
TEST(HexRunForEach, LongRunSearchAgreesWithTheFullSearch)
{
    const TAWKStr matcher;
    QRandomGenerator random(11);
    const QByteArray pieces[]
        = {"0123456789", "abcdef", "ABCDEF", "g", " ", "x", "\x83\x41", "\x88\x9f", "0x", "9", "f"};
    for (int round = 0; round < 3000; ++round) {
        QByteArray text;
        const bool singleByte = round % 2 == 0;
        while (text.size() < random.bounded(200)) {
            const QByteArray& piece = pieces[random.bounded(qsizetype(std::size(pieces)))];
            if (!(singleByte && static_cast<uint8_t>(piece[0]) >= 0x80))
                text += piece.repeated(1 + random.bounded(6));
        }
        for (qsizetype minLength : {2, 5, 32, 40}) {
            std::vector<HexRun> expected;
            matcher.ForEachRun(text, [&](HexRun run) {
                if (run.length >= minLength)
                    expected.push_back(run);
            });
            std::vector<HexRun> found;
            matcher.ForEachRunOfAtLeast(text, minLength, [&](HexRun run) { found.push_back(run); });
            ASSERT_EQ(found, expected) << text.toHex().toStdString() << " min " << minLength;
        }
    }
}

// A UTF-8 matcher reads the bytes 0x80 and above as parts of characters that are never digits:
// the same runs as in the Shift-JIS form of the text (Japanese lead bytes are UTF-8 bytes too,
// and so are the ASCII letters that follow them there), and no text is refused.
TEST(HexRunUtf8, MultiByteCharactersAreNeverDigitsAndNeverTruncated)
{
    const TAWKStr matcher(TMatchedText::Utf8);
    // "ア" is E3 82 A2; in Shift-JIS "\x83\x41" would hide the "A" after a lead byte 0x83.
    const QByteArray text = "\xE3\x82\xA2"
                            "ab \xE3\x83"
                            "AB\xE3";
    std::vector<HexRun> runs;
    matcher.ForEachRun(text, [&runs](HexRun run) { runs.push_back(run); });
    const std::vector<HexRun> expected {{4, 2}, {9, 2}};
    EXPECT_EQ(runs, expected);
    std::vector<HexRun> longRuns;
    matcher.ForEachRunOfAtLeast(QByteArray("\xE3\x83") + QByteArray(32, 'f') + "\xE3", 32,
        [&longRuns](HexRun run) { longRuns.push_back(run); });
    EXPECT_EQ(longRuns, (std::vector<HexRun> {{3, 32}}));
}
