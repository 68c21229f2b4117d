#pragma once

#include <QColor>
#include <QPalette>
#include <cstdint>

// A 32-bit colour value: top byte 0x00 is an RGB colour laid out as 0x00BBGGRR, top byte 0x80 a
// system colour by the index in the low byte.
using TColor = std::int32_t;

constexpr TColor SystemColor(std::uint8_t index)
{
    return static_cast<TColor>(0x80000000u | index);
}
constexpr TColor clWindow = SystemColor(5);
constexpr TColor clWindowText = SystemColor(8);
constexpr TColor clHighlight = SystemColor(13);

// The colour shown for a value: the system colours window background, window text and selection
// highlight are the palette's Base, Text and Highlight; other system colours are the palette's
// window text.
QColor ColorToQColor(TColor color, const QPalette& palette);
// The RGB colour value of a chosen colour.
TColor ColorFromQColor(const QColor& color);
