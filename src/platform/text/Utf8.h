#pragma once

#include <QByteArrayView>
#include <QString>

// What a byte text is as UTF-8 (RFC 3629: no overlong forms, no surrogates, nothing past
// U+10FFFF).
enum class TUtf8Shape {
    Ascii, // only bytes below 0x80, which is valid UTF-8 too
    MultiByte, // valid UTF-8 holding at least one multi-byte sequence
    Invalid,
};

TUtf8Shape Utf8ShapeOf(QByteArrayView bytes);

inline bool IsValidUtf8(QByteArrayView bytes)
{
    return Utf8ShapeOf(bytes) != TUtf8Shape::Invalid;
}

// The bytes read as UTF-8, every one of them: a byte-order mark at the start is a character here,
// not dropped as QString::fromUtf8 drops it. Invalid sequences become U+FFFD.
QString DecodeUtf8(QByteArrayView bytes);

// The end of a cut of UTF-8 bytes at `limit` bytes or fewer, moved back so that it does not fall
// inside a character.
inline qsizetype Utf8CutAt(QByteArrayView bytes, qsizetype limit)
{
    if (bytes.size() <= limit)
        return bytes.size();
    qsizetype end = limit;
    while (end > 0 && (static_cast<unsigned char>(bytes[end]) & 0xC0) == 0x80)
        --end;
    return end;
}
