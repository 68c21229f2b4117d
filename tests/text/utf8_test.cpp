/*
 * Checks how bytes are classed as ASCII, multi-byte UTF-8 or invalid, and how they are decoded.
 * The table walks the edges of each sequence length, such as the lowest and highest valid forms
 * beside overlong, surrogate and out-of-range ones. Decoding does not reject invalid input but
 * replaces it.
 */
#include "platform/text/Utf8.h"

#include <gtest/gtest.h>
#include <string>

namespace {

TEST(Utf8ShapeOf, TellsAsciiMultiByteAndInvalidApart)
{
    const struct
    {
        const char* name;
        // A QByteArray rather than a plain pointer, so that the "nul" case can carry its length of
        // 3 past the zero byte.
        QByteArray bytes;
        TUtf8Shape shape;
    } cases[] = {
        {"empty", "", TUtf8Shape::Ascii},
        {"ascii", "abc\r\n~\x7F", TUtf8Shape::Ascii},
        {"nul", QByteArray("a\0b", 3), TUtf8Shape::Ascii},
        {"two bytes", "\xC2\x80 \xDF\xBF", TUtf8Shape::MultiByte},
        {"three bytes", "\xE0\xA0\x80\xE3\x82\xA2\xED\x9F\xBF\xEE\x80\x80\xEF\xBF\xBF",
            TUtf8Shape::MultiByte},
        {"four bytes", "\xF0\x90\x80\x80\xF4\x8F\xBF\xBF", TUtf8Shape::MultiByte},
        {"byte-order mark", "\xEF\xBB\xBF", TUtf8Shape::MultiByte},
        // A multi-byte sequence after a whole 8-byte word of ASCII, and inside the second word.
        {"after ascii words", "12345678\xE3\x82\xA2", TUtf8Shape::MultiByte},
        {"invalid in second word", "12345678abc\xFF", TUtf8Shape::Invalid},
        {"overlong two bytes", "\xC0\x80", TUtf8Shape::Invalid},
        {"overlong C1", "\xC1\xBF", TUtf8Shape::Invalid},
        {"overlong three bytes", "\xE0\x9F\xBF", TUtf8Shape::Invalid},
        {"overlong four bytes", "\xF0\x8F\xBF\xBF", TUtf8Shape::Invalid},
        {"surrogate", "\xED\xA0\x80", TUtf8Shape::Invalid},
        {"past U+10FFFF", "\xF4\x90\x80\x80", TUtf8Shape::Invalid},
        {"lead F5", "\xF5\x80\x80\x80", TUtf8Shape::Invalid},
        {"lone continuation", "a\x80", TUtf8Shape::Invalid},
        {"truncated at end", "a\xE3\x82", TUtf8Shape::Invalid},
        {"continuation missing", "\xE3\x82z", TUtf8Shape::Invalid},
        {"shift-jis katakana", "\x83\x41.txt", TUtf8Shape::Invalid},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Utf8ShapeOf(c.bytes), c.shape) << c.name;
}

TEST(DecodeUtf8, KeepsAByteOrderMarkAndReplacesInvalidBytes)
{
    // The literal is split because "a" is a hex digit and would become part of the escape "\xBF".
    EXPECT_EQ(DecodeUtf8("\xEF\xBB\xBF"
                         "a"),
        u"\uFEFFa"_qs);
    // 0xFF occurs nowhere in UTF-8, so it alone is replaced and the character before it survives.
    EXPECT_EQ(DecodeUtf8("\xE3\x82\xA2\xFF"), u"ア\uFFFD"_qs);
}

} // namespace
