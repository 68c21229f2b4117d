#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <cstdint>
#include <optional>

// Microsoft Shift-JIS (code page 932), the encoding of every text the program reads and writes.

// The text in code page 932; a character the code page cannot hold becomes one "?".
QByteArray EncodeSjis(QStringView text);

// Whether code page 932 holds every character of the text (EncodeSjis loses none of them).
bool SjisHolds(QStringView text);

// The bytes read as code page 932. Bytes that are no character become the converter's substitute;
// a lead byte without its second byte (at the end, or before a control code) becomes U+FFFD.
QString DecodeSjis(QByteArrayView bytes);

// The bytes read as code page 932 when every byte belongs to one of its characters; empty
// otherwise.
std::optional<QString> DecodeValidSjis(QByteArrayView bytes);

// Whether the byte opens a double-byte character (0x81-0x9F, 0xE0-0xFC).
constexpr bool IsSjisLeadByte(uint8_t byte)
{
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}
