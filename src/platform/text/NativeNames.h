#pragma once

#include <QByteArrayView>
#include <QString>

// The text shown for a file name or path held as the native bytes the file system gave: each name
// between "/" is read as UTF-8 when it is valid UTF-8, else as Shift-JIS (code page 932) when all
// of it is valid Shift-JIS (names unpacked from Japanese Windows archives), else as UTF-8 with
// U+FFFD for the bytes that are neither. The text is for showing only: opening a file uses the
// bytes, since two different names may show the same text.
QString NativeNameText(QByteArrayView bytes);
