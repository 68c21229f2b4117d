// The Shift-JIS codec: encoding then decoding gives every character back, or "?" exactly where
// code page 932 cannot hold the character. Tried on the input read as UTF-16 code units and on
// the input's bytes decoded as Shift-JIS.
#include "FuzzSupport.h"
#include "platform/text/SjisCodec.h"

#include <QList>
#include <QString>
#include <QStringEncoder>

namespace {

// Whether code page 932 holds the character: it encodes without error to bytes that decode back
// to it.
bool representable(uint character)
{
    // Not QString::fromUcs4, which drops a U+FEFF at the start.
    const auto units = QChar::fromUcs4(character);
    const QString text = QStringView(units).toString();
    QStringEncoder encoder("windows-31j", QStringConverter::Flag::Stateless);
    const QByteArray bytes = encoder.encode(text);
    return !encoder.hasError() && DecodeSjis(bytes) == text;
}

void checkRoundTrip(const QString& text)
{
    const QList<uint> original = text.toUcs4(); // a lone surrogate is one U+FFFD here
    const QList<uint> back = DecodeSjis(EncodeSjis(text)).toUcs4();
    FUZZ_CHECK(back.size() == original.size());
    for (qsizetype i = 0; i < original.size(); ++i) {
        if (back[i] == original[i])
            continue;
        FUZZ_CHECK(back[i] == uint('?'));
        FUZZ_CHECK(!representable(original[i]));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    checkRoundTrip(QString(reinterpret_cast<const QChar*>(data), static_cast<qsizetype>(size / 2)));
    checkRoundTrip(DecodeSjis(bytesOf(data, size)));
    return 0;
}
