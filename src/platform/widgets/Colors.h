#pragma once

#include "platform/text/ColorValues.h"

#include <QColor>
#include <QPalette>

// The colour shown for a value: the system colours window background, window text and selection
// highlight are the palette's Base, Text and Highlight; other system colours are the palette's
// window text.
QColor ColorToQColor(TColor color, const QPalette& palette);
// The RGB colour value of a chosen colour.
TColor ColorFromQColor(const QColor& color);
