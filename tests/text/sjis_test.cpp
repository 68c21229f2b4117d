/*
 * Checks the conversion between Unicode text and code page 932 bytes in both directions. Encoding
 * runs through a table of named cases, each compared byte for byte, and puts one question mark for
 * each character without a place in the code page. Decoding is checked with literal bytes, where a
 * broken character must leave U+FFFD rather than vanish.
 */
#include "platform/text/SjisCodec.h"

#include <gtest/gtest.h>
#include <string>

namespace {

std::string bytesOf(const QByteArray& bytes)
{
    return bytes.toStdString();
}

struct EncodeCase
{
    // Becomes the suffix of the test's name, so it must be unique and hold only characters gtest
    // accepts there.
    const char* name;
    const char16_t* text;
    const char* expected;
};

class EncodeSjisTest : public testing::TestWithParam<EncodeCase>
{
};

TEST_P(EncodeSjisTest, GivesCodePage932BytesWithQuestionMarkForTheRest)
{
    const EncodeCase& c = GetParam();
    EXPECT_EQ(bytesOf(EncodeSjis(QStringView(c.text))), std::string(c.expected));
}

// Reference bytes from Microsoft's code page 932 table (the NEC and IBM extensions included).
INSTANTIATE_TEST_SUITE_P(Characters, EncodeSjisTest,
    testing::Values(EncodeCase {"Ascii", u"abc \\~", "abc \\~"},
        EncodeCase {"Katakana", u"ア", "\x83\x41"}, EncodeCase {"HalfWidthKatakana", u"ｱ", "\xB1"},
        EncodeCase {"Kanji", u"漢字", "\x8A\xBF\x8E\x9A"},
        EncodeCase {"NecCircledDigit", u"①", "\x87\x40"},
        EncodeCase {"FullWidthTilde", u"～", "\x81\x60"},
        EncodeCase {"Arrows", u"↓↑", "\x81\xAB\x81\xAA"}, EncodeCase {"EuroSign", u"€", "?"},
        EncodeCase {"LatinWithDiaeresis", u"a\u00e4b", "a?b"},
        EncodeCase {"YenSignHasNoPlace", u"\u00a5", "?"},
        EncodeCase {"EmojiIsOneCharacter", u"x\U0001F600y", "x?y"},
        EncodeCase {"LoneSurrogate",
            u"a\xD800"
            "b",
            "a?b"},
        // ICU's converter alone would swap these three control codes.
        EncodeCase {"ControlCodesBesideDoubleByte", u"ア\x1A\x1C\x7F", "\x83\x41\x1A\x1C\x7F"},
        EncodeCase {"PrivateUseMappedOnlyByIcu", u"\uF86F\uE000", "?\xF0\x40"},
        EncodeCase {"SeveralAmongMappable", u"ア€イ😀ウ", "\x83\x41?\x83\x43?\x83\x45"},
        EncodeCase {"Empty", u"", ""}),
    [](const testing::TestParamInfo<EncodeCase>& info) { return std::string(info.param.name); });

TEST(EncodeSjis, LongTextWithOneUnmappableCharacterKeepsEverythingElse)
{
    // The lone "€" sits between two-byte and one-byte runs, so the result has 10000 + 1 + 5000 =
    // 15001 bytes.
    QString text = QString(5000, u'ア') + u'€' + QString(5000, u'a');
    const QByteArray bytes = EncodeSjis(text);
    QByteArray expected = QByteArray("\x83\x41").repeated(5000) + '?' + QByteArray(5000, 'a');
    EXPECT_EQ(bytes, expected);
}

TEST(DecodeSjis, ReadsDoubleByteCharactersAndKeepsBackslashAndTilde)
{
    EXPECT_EQ(DecodeSjis("\x83\x41\x8A\xBF\\~\xB1"), QStringView(u"ア漢\\~ｱ").toString());
}

TEST(DecodeSjis, AsciiStaysAsciiBesideDoubleByteCharacters)
{
    // The last character ends in 0x5C, the code of a backslash; after the lead byte 0x83 it must
    // be read as a second byte.
    EXPECT_EQ(
        DecodeSjis("\x83\x41\x1A\x1C\x7F\x83\x5C"), QStringView(u"ア\x1A\x1C\x7Fソ").toString());
}

TEST(DecodeSjis, TruncatedCharacterIsNotDropped)
{
    EXPECT_EQ(DecodeSjis("a\x83"), QStringView(u"a\uFFFD").toString());
    // 0x7F cannot be a second byte, so only 0x83 is replaced and 0x7F stays a character of its
    // own.
    EXPECT_EQ(DecodeSjis("\x83\x7F\x83\x41"), QStringView(u"\uFFFD\x7Fア").toString());
}

} // namespace
