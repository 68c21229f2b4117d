// The algorithm table and the components the digest engine makes from it: each row's component is
// the row's algorithm, and every name a row gives leads back to that row alone.

#include "digest/DigestComponentSet.h"
#include "platform/base/DigestAlgorithms.h"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <string_view>

namespace {

// A factory entry out of place would digest one algorithm's rows with another's component.
TEST(DigestAlgorithms, EachRowsComponentIsItsAlgorithm)
{
    const TDigestComponentSet components;
    for (const TDigestAlgorithmRow& row : DigestAlgorithmTable) {
        SCOPED_TRACE(std::string(row.typeText));
        const std::unique_ptr<TDCP_hash> made = MakeDigestComponent(row.algorithm);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->Algorithm(), row.typeText);
        EXPECT_EQ(made->HashSize(), int32_t(row.bits));
        EXPECT_TRUE(made->CheckKnownAnswers());
        TDCP_hash* inSet = components.All()[std::size_t(row.algorithm)];
        ASSERT_NE(inSet, nullptr);
        EXPECT_EQ(inSet->Algorithm(), row.typeText);
        EXPECT_NE(std::string_view(DigestKernelName(row.algorithm)), "");
        EXPECT_LE(row.Bytes(), LongestDigestBytes);
        EXPECT_GE(row.HexDigits(), ShortestDigestHexDigits);
    }
}

// Two rows giving the same type text, command-line name, tag or list file name would make the
// second unreachable by it.
TEST(DigestAlgorithms, EveryNameLeadsBackToItsRowAlone)
{
    std::set<std::string_view> typeTexts, commandLineNames, tags, listNames;
    for (const TDigestAlgorithmRow& row : DigestAlgorithmTable) {
        SCOPED_TRACE(std::string(row.typeText));
        EXPECT_EQ(DigestAlgorithmOfType(int(row.algorithm)), row.algorithm);
        EXPECT_EQ(DigestAlgorithmOfTypeText(row.typeText), row.algorithm);
        EXPECT_EQ(DigestAlgorithmOfCommandLineName(row.commandLineName), row.algorithm);
        EXPECT_TRUE(typeTexts.insert(row.typeText).second);
        EXPECT_TRUE(commandLineNames.insert(row.commandLineName).second);
        for (const std::string_view tag : row.tags) {
            EXPECT_EQ(DigestAlgorithmOfTag(tag), row.algorithm) << tag;
            EXPECT_TRUE(tags.insert(tag).second) << tag;
        }
        for (const TWordList& names : {row.listFileNames, row.listExtensions})
            for (const std::string_view name : names)
                EXPECT_TRUE(listNames.insert(name).second) << name;
        EXPECT_TRUE(DigestAlgorithmsOfBits(row.bits).Contains(row.algorithm));
    }
}

TEST(DigestAlgorithms, OutsideTheTableIsNoAlgorithm)
{
    EXPECT_FALSE(DigestAlgorithmOfType(-1));
    EXPECT_FALSE(DigestAlgorithmOfType(int(DigestAlgorithmCount)));
    EXPECT_FALSE(DigestAlgorithmOfTypeText(""));
    EXPECT_FALSE(DigestAlgorithmOfTypeText("md5")); // type texts are matched exactly
    EXPECT_FALSE(DigestAlgorithmOfCommandLineName("MD5"));
    EXPECT_FALSE(DigestAlgorithmOfTag(""));
    for (const unsigned bits : {0u, 4u, 127u, 129u, 1024u})
        EXPECT_TRUE(DigestAlgorithmsOfBits(bits).Empty()) << bits;
}

TEST(DigestAlgorithms, AWordListGivesEachWord)
{
    const struct
    {
        TWordList words;
        std::vector<std::string_view> expected;
    } cases[] = {
        {TWordList(), {}},
        {TWordList(""), {}},
        {TWordList("MD5SUMS"), {"MD5SUMS"}},
        {TWordList("a bc d"), {"a", "bc", "d"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string_view> words;
        for (const std::string_view word : c.words)
            words.push_back(word);
        EXPECT_EQ(words, c.expected);
        for (const std::string_view word : c.expected)
            EXPECT_TRUE(c.words.Contains(word)) << word;
        EXPECT_FALSE(c.words.Contains("b"));
    }
}

} // namespace
