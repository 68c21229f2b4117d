#include "Utf8.h"

#include <QStringDecoder>
#include <cstdint>
#include <cstring>

namespace {

bool isContinuation(uint8_t byte)
{
    return (byte & 0xC0) == 0x80;
}

// The length of the valid sequence that starts at data[i] with a byte of 0x80 or more, or 0.
// The second byte's range excludes the overlong forms, the surrogates and what lies past U+10FFFF.
qsizetype sequenceLength(const uint8_t* data, qsizetype i, qsizetype size)
{
    const uint8_t lead = data[i];
    qsizetype length = 0;
    uint8_t low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (size - i < length || data[i + 1] < low || data[i + 1] > high)
        return 0;
    for (qsizetype k = 2; k < length; ++k) {
        if (!isContinuation(data[i + k]))
            return 0;
    }
    return length;
}

// Skips the ASCII bytes from i on, eight at a time where it can.
qsizetype skipAscii(const uint8_t* data, qsizetype i, qsizetype size)
{
    while (size - i >= 8) {
        uint64_t word;
        std::memcpy(&word, data + i, sizeof word);
        if (word & 0x8080808080808080u)
            break;
        i += 8;
    }
    while (i < size && data[i] < 0x80)
        ++i;
    return i;
}

} // namespace

TUtf8Shape Utf8ShapeOf(QByteArrayView bytes)
{
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
    const qsizetype size = bytes.size();
    bool multiByte = false;
    for (qsizetype i = skipAscii(data, 0, size); i < size; i = skipAscii(data, i, size)) {
        const qsizetype length = sequenceLength(data, i, size);
        if (length == 0)
            return TUtf8Shape::Invalid;
        multiByte = true;
        i += length;
    }
    return multiByte ? TUtf8Shape::MultiByte : TUtf8Shape::Ascii;
}

QString DecodeUtf8(QByteArrayView bytes)
{
    if (!bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes); // the same but for the mark, and without a converter
    QStringDecoder decoder(QStringDecoder::Utf8,
        QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    return decoder.decode(bytes);
}
