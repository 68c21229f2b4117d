/*
 * Converts between colour values and QColor; a plain value holds red in its lowest byte, then
 * green, then blue.
 */
#include "Colors.h"

QColor ColorToQColor(TColor color, const QPalette& palette)
{
    const auto bits = static_cast<std::uint32_t>(color);
    // A top byte of 0x80 marks a system colour, chosen by the low byte: 0x80000005 gives Base.
    if ((bits & 0xFF000000u) == 0x80000000u) {
        switch (bits & 0xFFu) {
        case 5:
            return palette.color(QPalette::Base);
        case 13:
            return palette.color(QPalette::Highlight);
        default:
            return palette.color(QPalette::Text);
        }
    }
    return QColor(int(bits & 0xFFu), int((bits >> 8) & 0xFFu), int((bits >> 16) & 0xFFu));
}

TColor ColorFromQColor(const QColor& color)
{
    const QColor rgb = color.toRgb();
    return static_cast<TColor>(std::uint32_t(rgb.red()) | (std::uint32_t(rgb.green()) << 8)
        | (std::uint32_t(rgb.blue()) << 16));
}
