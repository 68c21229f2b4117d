// The display text of native file names and paths.
#include "platform/text/NativeNames.h"

#include <gtest/gtest.h>

TEST(NativeNameText, Utf8ElseShiftJisElseUtf8WithReplacementsNameByName)
{
    struct Case
    {
        const char* bytes;
        const char16_t* text;
    };
    const Case cases[] = {
        {"plain.txt", u"plain.txt"},
        {"\xe6\x97\xa5\xe6\x9c\xac.txt", u"日本.txt"},
        {"\x83\x41.txt", u"ア.txt"},
        {"\xb1\xb2", u"ｱｲ"}, // half-width katakana, one byte each
        {"\x87\x40\x5c~", u"①\\~"},
        // Valid UTF-8 that holds U+FFFD itself, and bytes that are neither encoding: the same text.
        {"bad\xef\xbf\xbd\xef\xbf\xbd", u"bad\uFFFD\uFFFD"},
        {"bad\xff\xfe", u"bad\uFFFD\uFFFD"},
        {"only\xff", u"only\uFFFD"},
        {"lead\x83", u"lead\uFFFD"}, // a lead byte without its second byte
        {"\x85\x40", u"\uFFFD@"}, // a pair code page 932 leaves unassigned
        // A UTF-8 folder around a Shift-JIS name; read as one text, "é" would be ﾃｩ.
        {"/home/\xc3\xa9/\x83\x41/x", u"/home/é/ア/x"},
        {"/\xe6\x97\xa5/bad\xff/\x83\x41", u"/日/bad\uFFFD/ア"},
        {"", u""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NativeNameText(c.bytes), QStringView(c.text).toString()) << c.bytes;
}
