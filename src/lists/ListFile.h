#pragma once

#include "platform/text/LineReader.h"

#include <QByteArray>
#include <QString>

// The text of a list file as the parser reads it: the bytes before the first NUL, in Shift-JIS.
// A text that starts with the UTF-8 byte-order mark, or is all valid UTF-8 and holds at least one
// multi-byte sequence, is UTF-8: the mark is dropped and the rest converted to Shift-JIS ("?" for
// what code page 932 cannot hold). A text that starts with a UTF-16 byte-order mark (little or big
// endian) is UTF-16: it is cut at its first U+0000 and converted the same way. Any other text is
// Shift-JIS already and kept as it is.
QByteArray ListTextAsSjis(QByteArray bytes);

// Whether the text (before its first NUL) is read as UTF-8.
bool IsUtf8ListText(QByteArrayView bytes);

// A UTF-8 list text (without its byte-order mark) in Shift-JIS, as ListTextAsSjis converts it.
// Line by line: a text cut after a line feed converts as its pieces do.
QByteArray Utf8ListTextAsSjis(QByteArrayView utf8);

// A list file's bytes split into lines after the conversion above.
TextLines ListFileLines(QByteArray bytes);

// The whole list file read into lines. A file that cannot be opened or read raises EFOpenError
// with the path.
TextLines ReadListFile(const QString& path);

// A list file's lines in the list's own encoding, for finding the files it names: a UTF-8 text
// (as above) loses only its byte-order mark, so that every name keeps every character, also those
// code page 932 lacks. Parsed with a matcher for its encoding, it gives the entries the converted
// text gives, with the names as written.
struct TListFileText
{
    TextLines lines;
    bool utf8 = false;
};
TListFileText ListFileTextAsWritten(QByteArray bytes);
