#include "ListFile.h"

#include "platform/text/SjisCodec.h"
#include "platform/text/Utf8.h"

#include <QStringDecoder>
#include <algorithm>
#include <optional>

namespace {

constexpr QByteArrayView utf8Bom("\xEF\xBB\xBF");
constexpr QByteArrayView utf16LittleEndianBom("\xFF\xFE");
constexpr QByteArrayView utf16BigEndianBom("\xFE\xFF");

QByteArrayView beforeFirstNul(QByteArrayView bytes)
{
    const qsizetype nul = bytes.indexOf('\0');
    return nul < 0 ? bytes : bytes.first(nul);
}

bool isUtf8Text(QByteArrayView text)
{
    return text.startsWith(utf8Bom) || Utf8ShapeOf(text) == TUtf8Shape::MultiByte;
}

// A line in GNU's escaped form (it begins with a backslash) escapes the backslashes of the UTF-8
// text; once converted, the second bytes 0x5C of its double-byte characters are doubled too, as
// the Shift-JIS writer escapes them, so that the byte-by-byte reading gives the name back.
QByteArray withTrailBackslashesEscaped(const QByteArray& sjis)
{
    if (!sjis.startsWith('\\') && !sjis.contains("\n\\") && !sjis.contains("\r\\"))
        return sjis;
    QByteArray result;
    result.reserve(sjis.size() + sjis.size() / 8);
    bool escapedLine = false;
    for (qsizetype i = 0; i < sjis.size(); ++i) {
        const char byte = sjis[i];
        if (i == 0 || sjis[i - 1] == '\n' || sjis[i - 1] == '\r')
            escapedLine = byte == '\\';
        result += byte;
        if (IsSjisLeadByte(uint8_t(byte)) && i + 1 < sjis.size()) {
            const char trail = sjis[++i];
            result += trail;
            if (escapedLine && trail == '\\')
                result += trail;
        }
    }
    return result;
}

// A text that starts with a UTF-16 byte-order mark, converted to Shift-JIS after the mark: its
// zeros are the high bytes of its characters, so it is cut at its first U+0000 instead of at a
// NUL byte. Nullopt for any other text.
std::optional<QByteArray> utf16TextAsSjis(QByteArrayView bytes)
{
    const bool littleEndian = bytes.startsWith(utf16LittleEndianBom);
    if (!littleEndian && !bytes.startsWith(utf16BigEndianBom))
        return std::nullopt;
    QStringDecoder decode(littleEndian ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE);
    QString text = decode(bytes.sliced(utf16LittleEndianBom.size()));
    if (const qsizetype nul = text.indexOf(QChar(u'\0')); nul >= 0)
        text.truncate(nul);
    return withTrailBackslashesEscaped(EncodeSjis(text));
}

} // namespace

bool IsUtf8ListText(QByteArrayView bytes)
{
    return isUtf8Text(beforeFirstNul(bytes));
}

QByteArray ListTextAsSjis(QByteArray bytes)
{
    if (std::optional<QByteArray> converted = utf16TextAsSjis(bytes))
        return *std::move(converted);
    QByteArrayView text = beforeFirstNul(bytes);
    if (!isUtf8Text(text)) {
        bytes.truncate(text.size());
        return bytes;
    }
    if (text.startsWith(utf8Bom))
        text = text.sliced(utf8Bom.size());
    return Utf8ListTextAsSjis(text);
}

QByteArray Utf8ListTextAsSjis(QByteArrayView utf8)
{
    // A megabyte at a time, each cut before a character's first byte: the text never stands whole
    // as UTF-16 beside its bytes (a list of one long line would take three times its size).
    constexpr qsizetype ChunkBytes = qsizetype(1) << 20;
    QByteArray sjis;
    // Shift-JIS takes no more bytes than UTF-8 for any character, "?" included.
    sjis.reserve(utf8.size());
    for (qsizetype at = 0; at < utf8.size();) {
        qsizetype end = std::min(utf8.size(), at + ChunkBytes);
        while (end < utf8.size() && (uchar(utf8[end]) & 0xC0) == 0x80)
            ++end;
        sjis += EncodeSjis(DecodeUtf8(utf8.sliced(at, end - at)));
        at = end;
    }
    return withTrailBackslashesEscaped(sjis);
}

TListFileText ListFileTextAsWritten(QByteArray bytes)
{
    const QByteArrayView text = beforeFirstNul(bytes);
    if (!isUtf8Text(text)) {
        bytes.truncate(text.size());
        return {TextLines::FromBytes(std::move(bytes)), false};
    }
    const qsizetype mark = text.startsWith(utf8Bom) ? utf8Bom.size() : 0;
    bytes.truncate(text.size());
    if (mark > 0)
        bytes.remove(0, mark);
    return {TextLines::FromBytes(std::move(bytes)), true};
}

TextLines ListFileLines(QByteArray bytes)
{
    return TextLines::FromBytes(ListTextAsSjis(std::move(bytes)));
}

TextLines ReadListFile(const QString& path)
{
    return ListFileLines(ReadWholeFile(path));
}
