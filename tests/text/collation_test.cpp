#include "platform/text/Collation.h"

#include <QRandomGenerator>
#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>
#include <vector>

namespace {

TCollation Japanese()
{
    return TCollation(QLocale(QLocale::Japanese, QLocale::Japan));
}

struct TOrderCase
{
    const char* a;
    const char* b;
    int expected;
};

// Pairs that a comparison of character codes orders the other way.
const TOrderCase LocaleOrderCases[] = {
    {"a", "A", -1}, // lower case first, though 'A' has the smaller code
    {"a", "B", -1}, // letters before case
    {"Z", "a", 1}, // case only after the letter
    {"b.txt", "B.txt", -1},
    {"9", "_", 1}, // punctuation before digits
    {"１", "2", -1}, // a full-width digit sorts as the digit
    {"ａ", "b", -1}, // a full-width letter sorts as the letter
    {"イ", "か", -1}, // katakana and hiragana interleave by sound
    {"ｶ", "キ", -1}, // half-width katakana too
    {"亜", "一", -1}, // kanji in the Japanese order, not in code order
    {"C:/a", "C_a", 1},
};

} // namespace

TEST(CollationTest, JapaneseOrdersByLocaleNotByCharacterCodes)
{
    const TCollation collation = Japanese();
    for (const TOrderCase& c : LocaleOrderCases) {
        const QString a = QString::fromUtf8(c.a);
        const QString b = QString::fromUtf8(c.b);
        EXPECT_EQ(collation.Compare(a, b), c.expected) << c.a << " vs " << c.b;
        EXPECT_EQ(collation.Compare(b, a), -c.expected) << c.b << " vs " << c.a;
    }
}

TEST(CollationTest, CaseCountsOnlyWhenComparingCaseSensitively)
{
    const TCollation collation = Japanese();
    EXPECT_EQ(collation.Compare(u"ABC", u"abc"), 1);
    EXPECT_EQ(collation.CompareIgnoringCase(u"ABC", u"abc"), 0);
    EXPECT_EQ(collation.CompareIgnoringCase(u"abc", u"ABD"), -1);
    EXPECT_EQ(collation.CompareIgnoringCase(u"ABD", u"abc"), 1);
    EXPECT_EQ(collation.Compare(u"", u""), 0);
    EXPECT_EQ(collation.Compare(u"", u"0"), -1);
}

TEST(CollationTest, CAndPosixLocalesUseTheJapaneseCollation)
{
    for (const QLocale& locale : {QLocale::c(), QLocale(QStringLiteral("POSIX"))}) {
        const TCollation collation(locale);
        EXPECT_EQ(collation.Locale().language(), QLocale::Japanese);
        EXPECT_EQ(collation.Compare(u"a", u"B"), -1);
        EXPECT_EQ(collation.Compare(u"イ", u"か"), -1);
    }
}

// Key prefixes that differ must order as the collator without case does; equal prefixes leave
// the order to the collator.
TEST(CollationTest, KeyPrefixesOrderAsCompareWithoutCaseDoes)
{
    const TCollation collation = Japanese();
    for (const TOrderCase& c : LocaleOrderCases) {
        const QString a = QString::fromUtf8(c.a);
        const QString b = QString::fromUtf8(c.b);
        const auto prefixA = collation.SortKeyPrefixIgnoringCase(a);
        const auto prefixB = collation.SortKeyPrefixIgnoringCase(b);
        const int keyOrder = std::memcmp(prefixA.data(), prefixB.data(), prefixA.size());
        if (keyOrder != 0) {
            EXPECT_EQ((keyOrder > 0) - (keyOrder < 0), collation.CompareIgnoringCase(a, b))
                << c.a << " vs " << c.b;
        }
    }
}

TEST(CollationTest, RecognisesHexTexts)
{
    for (const char16_t* text : {u"", u"0", u"0123456789abcdefABCDEF"})
        EXPECT_TRUE(TCollation::IsHexText(text)) << QString::fromUtf16(text).toStdString();
    for (const char16_t* text : {u"g", u"0x1", u" 1", u"-1", u"１", u"ａ"})
        EXPECT_FALSE(TCollation::IsHexText(text)) << QString::fromUtf16(text).toStdString();
}

namespace {

QString RandomHex(QRandomGenerator& random, qsizetype length)
{
    static constexpr char16_t digits[] = u"0123456789abcdefABCDEF";
    QString text;
    for (qsizetype i = 0; i < length; ++i)
        text.append(QChar(digits[random.bounded(22)]));
    return text;
}

// The same digits with the case of some letters flipped.
QString FlipSomeCase(QRandomGenerator& random, QString text)
{
    for (QChar& c : text) {
        if (c.isLetter() && random.bounded(2) == 0)
            c = c.isLower() ? c.toUpper() : c.toLower();
    }
    return text;
}

// Pairs that differ early, differ only in case, or where one is a prefix of the other.
std::pair<QString, QString> RandomHexPair(QRandomGenerator& random)
{
    static constexpr qsizetype lengths[] = {0, 1, 2, 3, 8, 32, 64};
    const QString a = RandomHex(random, lengths[random.bounded(7)]);
    switch (random.bounded(4)) {
    case 0:
        return {a, RandomHex(random, lengths[random.bounded(7)])};
    case 1:
        return {a, FlipSomeCase(random, a)};
    case 2:
        return {a, FlipSomeCase(random, a.left(random.bounded(a.size() + 1)))};
    default:
        return {a, FlipSomeCase(random, a) + RandomHex(random, random.bounded(3))};
    }
}

} // namespace

struct THexLocale
{
    const char* name;
    bool hexOrder;
};

class HexOrderTest : public testing::TestWithParam<THexLocale>
{
};

TEST_P(HexOrderTest, IsUsedOnlyWhereItAgreesWithTheCollator)
{
    const TCollation collation(QLocale(QString::fromLatin1(GetParam().name)));
    ASSERT_EQ(collation.HasHexOrder(), GetParam().hexOrder);
    if (!collation.HasHexOrder())
        return;
    QRandomGenerator random(20240607);
    for (int i = 0; i < 20000; ++i) {
        const auto [a, b] = RandomHexPair(random);
        ASSERT_EQ(collation.CompareHex(a, b), collation.Compare(a, b))
            << a.toStdString() << " vs " << b.toStdString();
        // The keys, made for the longer text and some longer ones, order as the texts.
        const std::size_t longest = std::size_t(std::max(a.size(), b.size()) + random.bounded(3));
        std::vector<uint8_t> keyA(TCollation::HexKeySize(longest));
        std::vector<uint8_t> keyB(keyA.size());
        collation.HexKey(a, longest, keyA.data());
        collation.HexKey(b, longest, keyB.data());
        const int keyOrder = std::memcmp(keyA.data(), keyB.data(), keyA.size());
        ASSERT_EQ((keyOrder > 0) - (keyOrder < 0), collation.Compare(a, b))
            << "keys of " << a.toStdString() << " vs " << b.toStdString();
    }
}

// Danish sorts "aa" as one letter after z; Maltese puts upper case first.
INSTANTIATE_TEST_SUITE_P(Locales, HexOrderTest,
    testing::Values(THexLocale {"ja_JP", true}, THexLocale {"en_US", true},
        THexLocale {"mt_MT", true}, THexLocale {"da_DK", false}),
    [](const testing::TestParamInfo<THexLocale>& info) { return std::string(info.param.name); });
