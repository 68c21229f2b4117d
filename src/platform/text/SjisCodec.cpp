#include "SjisCodec.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>
#include <optional>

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

// Converts runs of characters outside ASCII, with "?" for each character the code page cannot
// hold (never the converter's own substitution bytes). A failing run is halved until the failing
// characters are found, so a long run with one such character costs a few dozen conversions, not
// one per character. One converter serves all runs until one fails.
class TRunEncoder
{
public:
    TRunEncoder() { renew(); }

    void append(QStringView run, QByteArray& bytes)
    {
        const QByteArray encoded = converter_->encode(run);
        if (!converter_->hasError()) {
            bytes += encoded;
            return;
        }
        renew();
        const bool oneCharacter = run.size() == 1
            || (run.size() == 2 && run[0].isHighSurrogate() && run[1].isLowSurrogate());
        if (oneCharacter) {
            bytes += '?';
            return;
        }
        qsizetype middle = run.size() / 2;
        if (run[middle].isLowSurrogate() && run[middle - 1].isHighSurrogate())
            ++middle;
        append(run.first(middle), bytes);
        append(run.sliced(middle), bytes);
    }

private:
    // A converter's error flag stays set once raised. The converter is made again in place: it
    // must not move, because ICU's error callback refers to its state.
    void renew() { converter_.emplace(codePage932, QStringConverter::Flag::Stateless); }

    std::optional<QStringEncoder> converter_;
};

// How a character is encoded. ASCII is the same in code page 932 and is copied (which also keeps
// ICU from swapping control codes, see below); U+F86F, which code page 932 lacks, ICU's table
// alone maps to the bytes of "№"; every other character goes through the converter.
enum class TCharKind { Ascii, Converted, Lacking };

TCharKind kindOf(QChar c)
{
    if (c.unicode() < 0x80)
        return TCharKind::Ascii;
    return c.unicode() == 0xF86F ? TCharKind::Lacking : TCharKind::Converted;
}

qsizetype endOfRun(QStringView text, qsizetype from)
{
    const TCharKind kind = kindOf(text[from]);
    while (from < text.size() && kindOf(text[from]) == kind)
        ++from;
    return from;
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
// three bytes never go through the decoder: the bytes are decoded in the pieces between them. They
// are never the second byte of a double-byte character, so the pieces are whole characters.
qsizetype nextSwappedControl(QByteArrayView bytes, qsizetype from)
{
    while (from < bytes.size()) {
        const char byte = bytes[from];
        if (byte == 0x1A || byte == 0x1C || byte == 0x7F)
            break;
        ++from;
    }
    return from;
}

} // namespace

QByteArray EncodeSjis(QStringView text)
{
    if (isAscii(text))
        return text.toLatin1();
    QByteArray bytes;
    bytes.reserve(text.size() * 2);
    thread_local TRunEncoder encoder; // kept: making a converter costs more than a short text
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype end = endOfRun(text, i);
        const QStringView run = text.sliced(i, end - i);
        switch (kindOf(text[i])) {
        case TCharKind::Ascii:
            bytes += run.toLatin1();
            break;
        case TCharKind::Converted:
            encoder.append(run, bytes);
            break;
        case TCharKind::Lacking:
            bytes += QByteArray(run.size(), '?');
            break;
        }
        i = end;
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

bool SjisHolds(QStringView text)
{
    const bool ascii
        = std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
    return ascii || DecodeSjis(EncodeSjis(text)) == text;
}
