#pragma once

#include "platform/text/HexRunMatcher.h"

#include <QByteArrayView>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

// A property that must hold for every input; a broken one aborts, which the fuzzer reports with
// the input.
#define FUZZ_CHECK(condition)                                                                      \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "property broken: %s (%s:%d)\n", #condition, __FILE__, __LINE__); \
            std::abort();                                                                          \
        }                                                                                          \
    } while (0)

inline QByteArrayView bytesOf(const uint8_t* data, size_t size)
{
    return QByteArrayView(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

// The hex runs of a Shift-JIS text by the plainest scan, to hold the matcher against: every
// maximal run of [0-9A-Fa-f], a double-byte character (lead byte 0x81-0x9F or 0xE0-0xFC, then any
// byte) one unit, and a lead byte that ends the text one byte; without shiftJis every byte is one.
inline std::vector<HexRun> ScanHexRuns(QByteArrayView text, bool shiftJis = true)
{
    const auto isHex = [](uint8_t b) {
        return (b >= '0' && b <= '9') || (b >= 'A' && b <= 'F') || (b >= 'a' && b <= 'f');
    };
    const auto isLead
        = [](uint8_t b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); };
    std::vector<HexRun> runs;
    qsizetype start = -1;
    qsizetype i = 0;
    while (i < text.size()) {
        const auto byte = static_cast<uint8_t>(text[i]);
        if (isHex(byte)) {
            if (start < 0)
                start = i;
            ++i;
            continue;
        }
        if (start >= 0)
            runs.push_back({start + 1, i - start});
        start = -1;
        i += shiftJis && isLead(byte) && i + 1 < text.size() ? 2 : 1;
    }
    if (start >= 0)
        runs.push_back({start + 1, i - start});
    return runs;
}

// The lengths of a bare value in free text: the digests of 128 to 512 bits (SHA-224's 56 digits
// among them); 8 and 16 digits are values only after a tag.
inline bool IsAcceptedDigestLength(qsizetype length)
{
    return length == 32 || length == 40 || length == 56 || length == 64 || length == 96
        || length == 128;
}
