#include "SjisCodec.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace {

constexpr const char* codePage932 = "windows-31j";

bool isAscii(QStringView text)
{
    for (QChar c : text) {
        if (c.unicode() >= 0x80)
            return false;
    }
    return true;
}

bool isAscii(QByteArrayView bytes)
{
    for (char byte : bytes) {
        if (static_cast<uint8_t>(byte) >= 0x80)
            return false;
    }
    return true;
}

bool endsInsideDoubleByteCharacter(QByteArrayView bytes)
{
    qsizetype i = 0;
    while (i < bytes.size())
        i += IsSjisLeadByte(static_cast<uint8_t>(bytes[i])) ? 2 : 1;
    return i > bytes.size();
}

// Appends the text's bytes, with "?" for each character the code page cannot hold (never the
// converter's own substitution bytes). A failing piece is halved until the failing characters are
// found, so a long text with one such character costs a few dozen conversions, not one per
// character.
void appendEncoded(QStringView text, QByteArray& bytes)
{
    // A converter's error flag stays set once raised, so each piece gets a converter of its own.
    QStringEncoder converter(codePage932, QStringConverter::Flag::Stateless);
    const QByteArray encoded = converter.encode(text);
    if (!converter.hasError()) {
        bytes += encoded;
        return;
    }
    const bool oneCharacter = text.size() == 1
        || (text.size() == 2 && text[0].isHighSurrogate() && text[1].isLowSurrogate());
    if (oneCharacter) {
        bytes += '?';
        return;
    }
    qsizetype middle = text.size() / 2;
    if (text[middle].isLowSurrogate() && text[middle - 1].isHighSurrogate())
        ++middle;
    appendEncoded(text.first(middle), bytes);
    appendEncoded(text.sliced(middle), bytes);
}

} // namespace

QByteArray EncodeSjis(QStringView text)
{
    if (isAscii(text))
        return text.toLatin1();
    QByteArray bytes;
    bytes.reserve(text.size() * 2);
    appendEncoded(text, bytes);
    return bytes;
}

QString DecodeSjis(QByteArrayView bytes)
{
    if (isAscii(bytes))
        return QString::fromLatin1(bytes);
    QStringDecoder decoder(codePage932, QStringConverter::Flag::Stateless);
    QString text = decoder.decode(bytes);
    // The converter drops a lead byte that has no second byte; it must not vanish unseen.
    if (endsInsideDoubleByteCharacter(bytes))
        text += QChar::ReplacementCharacter;
    return text;
}

std::optional<QString> DecodeValidSjis(QByteArrayView bytes)
{
    if (isAscii(bytes))
        return QString::fromLatin1(bytes);
    // The converter flags unassigned pairs, bad second bytes and a lead byte left at the end.
    QStringDecoder decoder(codePage932, QStringConverter::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}
