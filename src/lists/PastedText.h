#pragma once

#include "platform/text/LineReader.h"
#include "platform/text/TextEncoding.h"

#include <QString>

// The lines of the paste window's text as the list parser reads them: the text split at its line
// breaks, a last empty line (after a final break) not counted, so an empty text has no lines; each
// line in Shift-JIS ("?" for what code page 932 cannot hold) and cut after its first 4096 bytes,
// or before the double-byte character that the 4096th byte begins.
// In UTF-8, the lines are cut after their first 4096 bytes of UTF-8, before a character.
TextLines PastedTextLines(const QString& text, TNameEncoding encoding = TNameEncoding::ShiftJis);

// How a pasted text is read: in Shift-JIS, as the window always read it, unless it holds a
// character that code page 932 lacks (a Korean name, an emoji); then in UTF-8, so that every name
// is shown, copied and matched as it is.
TNameEncoding PastedTextEncoding(const QString& text);

// Each line is read up to this many bytes of its Shift-JIS form.
inline constexpr qsizetype PastedLineLimit = 4096;
