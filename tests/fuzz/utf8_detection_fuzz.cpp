// Reading a list file's text: UTF-8 is detected exactly when the text before the first NUL
// starts with the byte-order mark or is valid UTF-8 holding a byte of 0x80 or more, and only then
// converted; the conversion keeps every line and gives one character (or "?") per character.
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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArrayView bytes = bytesOf(data, size);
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
    FUZZ_CHECK(DecodeSjis(sjis).toUcs4().size() == DecodeUtf8(withoutBom).toUcs4().size());
    return 0;
}
