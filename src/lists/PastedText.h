#pragma once

#include "platform/text/LineReader.h"

#include <QString>

// The lines of the paste window's text as the list parser reads them: the text split at its line
// breaks, a last empty line (after a final break) not counted, so an empty text has no lines; each
// line in Shift-JIS ("?" for what code page 932 cannot hold) and cut after its first 4096 bytes,
// or before the double-byte character that the 4096th byte begins.
TextLines PastedTextLines(const QString& text);

// Each line is read up to this many bytes of its Shift-JIS form.
inline constexpr qsizetype PastedLineLimit = 4096;
