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

void appendDecoded(QByteArrayView bytes, QStringDecoder& decoder, QString& text)
{
    text += QString(decoder.decode(bytes));
    // The converter drops a lead byte that has no second byte; it must not vanish unseen.
    if (endsInsideDoubleByteCharacter(bytes))
        text += QChar::ReplacementCharacter;
}

// ICU's code page 932 converters swap the control codes 0x1A, 0x1C and 0x7F with U+001C, U+007F
// and U+001A (an IBM custom), where code page 932 holds them unchanged like all of ASCII. So these
// three never go through the converter: the texts are converted in the pieces between them. The
// bytes are never the second byte of a double-byte character, so the pieces are whole characters.
constexpr bool isSwappedControl(char16_t c)
{
    return c == 0x1A || c == 0x1C || c == 0x7F;
}

qsizetype nextSwappedControl(QByteArrayView text, qsizetype from)
{
    while (from < text.size() && !isSwappedControl(static_cast<uint8_t>(text[from])))
        ++from;
    return from;
}

qsizetype nextSwappedControl(QStringView text, qsizetype from)
{
    while (from < text.size() && !isSwappedControl(text[from].unicode()))
        ++from;
    return from;
}

} // namespace

QByteArray EncodeSjis(QStringView text)
{
    if (isAscii(text))
        return text.toLatin1();
    QByteArray bytes;
    bytes.reserve(text.size() * 2);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype control = nextSwappedControl(text, i);
        if (control > i)
            appendEncoded(text.sliced(i, control - i), bytes);
        if (control < text.size())
            bytes += static_cast<char>(text[control].unicode());
        i = control;
    }
    return bytes;
}

QString DecodeSjis(QByteArrayView bytes)
{
    if (isAscii(bytes))
        return QString::fromLatin1(bytes);
    QStringDecoder decoder(codePage932, QStringConverter::Flag::Stateless);
    QString text;
    text.reserve(bytes.size());
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const qsizetype control = nextSwappedControl(bytes, i);
        if (control > i)
            appendDecoded(bytes.sliced(i, control - i), decoder, text);
        if (control < bytes.size())
            text += QChar(static_cast<char16_t>(bytes[control]));
        i = control;
    }
    return text;
}
