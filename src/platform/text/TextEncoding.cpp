/*
 * Picks the Shift-JIS or the UTF-8 routine for a name's bytes by their encoding.
 */
#include "TextEncoding.h"

#include "platform/text/ShownText.h"
#include "platform/text/SjisCodec.h"
#include "platform/text/Utf8.h"

QString DecodedText(QByteArrayView bytes, TNameEncoding encoding)
{
    return encoding == TNameEncoding::Utf8 ? DecodeUtf8(bytes) : DecodeSjis(bytes);
}

// In valid UTF-8, moving the cut back drops at most three bytes, so more than ShownTextLimit
// characters still remain.
QByteArrayView ShownPart(QByteArrayView bytes, TNameEncoding encoding)
{
    if (encoding == TNameEncoding::ShiftJis)
        return ShownSjisPart(bytes);
    // A character takes at most four bytes.
    return bytes.first(Utf8CutAt(bytes, 4 * (ShownTextLimit + 1)));
}
