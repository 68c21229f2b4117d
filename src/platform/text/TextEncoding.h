#pragma once

#include <QByteArrayView>
#include <QString>
#include <cstdint>

// How the bytes of a list's names (and of the rows made from them) are written: in Shift-JIS (the
// program's own lists, lists made on Windows) or in UTF-8 (lists of other tools, text that
// Shift-JIS cannot hold), so that every name keeps every character it was written with.
enum class TNameEncoding : std::uint8_t { ShiftJis, Utf8 };

// The text of bytes in the encoding.
QString DecodedText(QByteArrayView bytes, TNameEncoding encoding);

// The first part of the bytes that holds more characters than a cell shows (ShownTextLimit), cut
// between two characters, or all the bytes when they are fewer: what needs decoding to show them.
QByteArrayView ShownPart(QByteArrayView bytes, TNameEncoding encoding);
