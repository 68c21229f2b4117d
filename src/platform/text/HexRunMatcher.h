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

// The encoding of the texts a matcher searches.
enum class TMatchedText : uint8_t {
    ShiftJis,
    // UTF-8: every byte of a multi-byte character is 0x80 or above, so no byte of one is ever a
    // digit, and the text is searched byte by byte.
    Utf8,
};

// The hex-run matcher: finds runs of the hexadecimal digits [A-Fa-f0-9] in Shift-JIS text.
// Double-byte characters are units: their second byte never starts or extends a run. A lead byte
// that ends the text, with no second byte after it, is read as a single byte (it is no digit).
// Made for UTF-8, it finds the same runs in the same text written in UTF-8.
class TAWKStr
{
public:
    explicit TAWKStr(TMatchedText text = TMatchedText::ShiftJis)
        : classes_(text == TMatchedText::Utf8 ? &utf8ByteClasses : &byteClasses)
    {
    }

    // The leftmost maximal run.
    HexRun Match(QByteArrayView text) const;

    // Calls onRun(HexRun) for every maximal run from left to right, in one pass over the text.
    template<typename OnRun> void ForEachRun(QByteArrayView text, OnRun&& onRun) const;

    // The same for only the runs of at least minLength digits. A text of single-byte characters
    // alone is searched by looking at every minLength-th byte: a byte that is no digit there rules
    // out a long enough run through the bytes before it.
    template<typename OnRun>
    void ForEachRunOfAtLeast(QByteArrayView text, qsizetype minLength, OnRun&& onRun) const;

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
    static constexpr std::array<ByteClass, 256> utf8ByteClasses = [] {
        std::array<ByteClass, 256> table = byteClasses;
        for (ByteClass& kind : table)
            kind = kind == LeadByte ? Other : kind;
        return table;
    }();

    ByteClass classOf(const char* data, qsizetype i) const
    {
        return (*classes_)[static_cast<uint8_t>(data[i])];
    }
    // Index of the next run start at or after `from`, which must start a character; text.size()
    // when there is none.
    qsizetype findRunStart(QByteArrayView text, qsizetype from) const;
    qsizetype findRunEnd(QByteArrayView text, qsizetype start) const;
    // Whether no byte of the text opens a double-byte character.
    bool isSingleByteText(QByteArrayView text) const;

    const std::array<ByteClass, 256>* classes_;
};

inline qsizetype TAWKStr::findRunStart(QByteArrayView text, qsizetype from) const
{
    const qsizetype size = text.size();
    const char* data = text.data();
    qsizetype i = from;
    while (i < size) {
        const ByteClass kind = classOf(data, i);
        if (kind == HexDigit)
            return i;
        // A lead byte that ends the text stands alone.
        i += kind == LeadByte && i + 1 < size ? 2 : 1;
    }
    return size;
}

inline qsizetype TAWKStr::findRunEnd(QByteArrayView text, qsizetype start) const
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

inline bool TAWKStr::isSingleByteText(QByteArrayView text) const
{
    if (classes_ == &utf8ByteClasses)
        return true;
    for (const char byte : text) {
        if (static_cast<uint8_t>(byte) >= 0x80)
            return false;
    }
    return true;
}

template<typename OnRun>
void TAWKStr::ForEachRunOfAtLeast(QByteArrayView text, qsizetype minLength, OnRun&& onRun) const
{
    if (minLength < 2 || !isSingleByteText(text)) {
        ForEachRun(text, [&](HexRun run) {
            if (run.length >= minLength)
                onRun(run);
        });
        return;
    }
    const char* data = text.data();
    const qsizetype size = text.size();
    // No run goes on through the byte before i.
    qsizetype i = 0;
    while (i + minLength <= size) {
        const qsizetype probe = i + minLength - 1;
        if (classOf(data, probe) != HexDigit) {
            i = probe + 1;
            continue;
        }
        qsizetype start = probe;
        while (start > i && classOf(data, start - 1) == HexDigit)
            --start;
        const qsizetype end = findRunEnd(text, probe);
        if (end - start >= minLength)
            onRun(HexRun {start + 1, end - start});
        i = end;
    }
}
