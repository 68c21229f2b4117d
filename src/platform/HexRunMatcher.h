#pragma once

#include "SjisCodec.h"

#include <QByteArrayView>
#include <array>
#include <cstdint>

// A hex run found in a text: its 1-based position and its length; 0 and 0 when there is none.
struct HexRun
{
    qsizetype position = 0;
    qsizetype length = 0;

    bool found() const { return position != 0; }
    friend bool operator==(const HexRun&, const HexRun&) = default;
};

// Finds runs of the hexadecimal digits [A-Fa-f0-9] in Shift-JIS text. Double-byte characters are
// units: their second byte never starts or extends a run. A text that ends inside a double-byte
// character (its last character is a lone lead byte) is refused with
// "不正な２バイト文字コードです。", whether or not it holds a run.
class TAWKStr
{
public:
    // The leftmost maximal run.
    HexRun Match(QByteArrayView text) const;

    // Calls onRun(HexRun) for every maximal run from left to right, in one pass over the text.
    // The refusal of a truncated last character comes after the runs before it were reported.
    template<typename OnRun> void ForEachRun(QByteArrayView text, OnRun&& onRun) const;

private:
    enum ByteClass : uint8_t { Other, HexDigit, LeadByte };
    static constexpr std::array<ByteClass, 256> byteClasses = [] {
        std::array<ByteClass, 256> table {};
        for (int byte = 0; byte < 256; ++byte) {
            const bool digit = (byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'F')
                || (byte >= 'a' && byte <= 'f');
            table[byte] = digit                              ? HexDigit
                : IsSjisLeadByte(static_cast<uint8_t>(byte)) ? LeadByte
                                                             : Other;
        }
        return table;
    }();

    static ByteClass classOf(const char* data, qsizetype i)
    {
        return byteClasses[static_cast<uint8_t>(data[i])];
    }
    // Index of the next run start at or after `from`, which must start a character; text.size()
    // when there is none. Throws when the text ends inside a double-byte character.
    static qsizetype findRunStart(QByteArrayView text, qsizetype from);
    static qsizetype findRunEnd(QByteArrayView text, qsizetype start);
    [[noreturn]] static void throwTruncatedCharacter();
};

inline qsizetype TAWKStr::findRunStart(QByteArrayView text, qsizetype from)
{
    const qsizetype size = text.size();
    const char* data = text.data();
    qsizetype i = from;
    while (i < size) {
        const ByteClass kind = classOf(data, i);
        if (kind == HexDigit)
            return i;
        if (kind == LeadByte) {
            if (i + 1 == size)
                throwTruncatedCharacter();
            i += 2;
        } else {
            ++i;
        }
    }
    return size;
}

inline qsizetype TAWKStr::findRunEnd(QByteArrayView text, qsizetype start)
{
    const qsizetype size = text.size();
    const char* data = text.data();
    qsizetype i = start;
    while (i < size && classOf(data, i) == HexDigit)
        ++i;
    return i;
}

template<typename OnRun> void TAWKStr::ForEachRun(QByteArrayView text, OnRun&& onRun) const
{
    qsizetype start = findRunStart(text, 0);
    while (start < text.size()) {
        const qsizetype end = findRunEnd(text, start);
        onRun(HexRun {start + 1, end - start});
        start = findRunStart(text, end);
    }
}
