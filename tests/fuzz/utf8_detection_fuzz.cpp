// Reading a list file's text: UTF-8 is detected exactly when the text before the first NUL
// starts with the byte-order mark or is valid UTF-8 holding a byte of 0x80 or more, and only then
// converted; the conversion keeps every line and gives one character (or "?") per character (a
// line in GNU's escaped form may gain backslashes). A text with a UTF-16 mark is converted too,
// keeping the lines of its text before U+0000.
#include "FuzzSupport.h"
#include "lists/ListFile.h"
#include "platform/text/SjisCodec.h"
#include "platform/text/Utf8.h"

#include <QList>
#include <QString>
#include <QStringDecoder>

namespace {

constexpr QByteArrayView bom("\xEF\xBB\xBF");

// Valid UTF-8 by Qt's own decoder: it gives back the same bytes (a byte-order mark read as a
// character, not dropped).
bool validByQt(QByteArrayView text)
{
    QStringDecoder decoder(QStringDecoder::Utf8,
        QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    return QString(decoder.decode(text)).toUtf8() == text;
}

bool holdsHighByte(QByteArrayView text)
{
    for (const char byte : text) {
        if (static_cast<uint8_t>(byte) >= 0x80)
            return true;
    }
    return false;
}

void checkUtf16(QByteArrayView bytes)
{
    const bool littleEndian = bytes.startsWith("\xFF\xFE");
    QStringDecoder decoder(littleEndian ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE);
    QString text = decoder(bytes.sliced(2));
    text.truncate(text.indexOf(QChar(0)) < 0 ? text.size() : text.indexOf(QChar(0)));
    FUZZ_CHECK(!IsUtf8ListText(bytes));
    FUZZ_CHECK(!ListTextAsSjis(bytes.toByteArray()).contains('\0'));
    FUZZ_CHECK(
        ListFileLines(bytes.toByteArray()).size() == TextLines::FromBytes(text.toUtf8()).size());
}

// Line by line, one character for each; a line in the escaped form may have more.
void checkCharacters(const QByteArray& sjis, QByteArrayView utf8)
{
    const TextLines converted = TextLines::FromBytes(sjis);
    const TextLines original = TextLines::FromBytes(utf8.toByteArray());
    FUZZ_CHECK(converted.size() == original.size());
    for (qsizetype i = 0; i < converted.size(); ++i) {
        const qsizetype characters = DecodeSjis(converted[i]).toUcs4().size();
        const qsizetype expected = DecodeUtf8(original[i]).toUcs4().size();
        FUZZ_CHECK(converted[i].startsWith('\\') ? characters >= expected : characters == expected);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArrayView bytes = bytesOf(data, size);
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        checkUtf16(bytes);
        return 0;
    }
    const qsizetype nul = bytes.indexOf('\0');
    const QByteArrayView text = nul < 0 ? bytes : bytes.first(nul);

    const bool valid = validByQt(text);
    FUZZ_CHECK(IsValidUtf8(text) == valid);
    FUZZ_CHECK((Utf8ShapeOf(text) == TUtf8Shape::Ascii) == !holdsHighByte(text));
    const bool utf8 = text.startsWith(bom) || (valid && holdsHighByte(text));
    FUZZ_CHECK(IsUtf8ListText(bytes) == utf8);

    const QByteArray sjis = ListTextAsSjis(bytes.toByteArray());
    if (!utf8) {
        FUZZ_CHECK(sjis == text);
        return 0;
    }
    const QByteArrayView withoutBom = text.startsWith(bom) ? text.sliced(bom.size()) : text;
    FUZZ_CHECK(!sjis.contains('\0'));
    FUZZ_CHECK(ListFileLines(bytes.toByteArray()).size()
        == TextLines::FromBytes(withoutBom.toByteArray()).size());
    checkCharacters(sjis, withoutBom);
    return 0;
}
