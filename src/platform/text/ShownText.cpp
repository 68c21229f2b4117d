/*
 * Shortens long text for display, counting UTF-16 units or undecoded Shift-JIS bytes.
 */
#include "ShownText.h"

#include "platform/text/SjisCodec.h"

#include <algorithm>

QString ShownText(QString text)
{
    if (text.size() <= ShownTextLimit)
        return text;
    // One unit is left for the ellipsis: 5000 units become 4095 plus "…", or 4094 plus "…" when
    // the cut follows a high surrogate.
    qsizetype kept = ShownTextLimit - 1;
    if (text.at(kept - 1).isHighSurrogate())
        --kept;
    text.truncate(kept);
    text += QChar(0x2026);
    return text;
}

QByteArrayView ShownSjisPart(QByteArrayView bytes)
{
    // A character takes one or two bytes.
    constexpr qsizetype enough = 2 * (ShownTextLimit + 1);
    if (bytes.size() <= enough)
        return bytes;
    qsizetype end = 0;
    while (end < enough)
        end += IsSjisLeadByte(static_cast<uint8_t>(bytes[end])) ? 2 : 1;
    return bytes.first(std::min(end, bytes.size()));
}
