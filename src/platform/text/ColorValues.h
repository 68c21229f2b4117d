#pragma once

#include <cstdint>

// A 32-bit colour value as the settings file stores it: top byte 0x00 is an RGB colour laid out as
// 0x00BBGGRR, top byte 0x80 a system colour by the index in the low byte. Turning one into a
// colour on screen is the widgets layer's (Colors.h).
using TColor = std::int32_t;

constexpr TColor SystemColor(std::uint8_t index)
{
    return static_cast<TColor>(0x80000000u | index);
}
constexpr TColor clWindow = SystemColor(5);
constexpr TColor clWindowText = SystemColor(8);
constexpr TColor clHighlight = SystemColor(13);
