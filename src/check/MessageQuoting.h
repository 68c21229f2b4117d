#pragma once

#include <QByteArray>
#include <QByteArrayView>

// A file name in a message on standard error, quoted as coreutils quotes it, so that the message
// reads the same as theirs and a name with blanks, quotes or control codes stays one visible
// word: as it is when it holds only harmless characters; otherwise in single quotes (double
// quotes when it holds a single quote and nothing that double quotes would change), with control
// codes, and bytes the locale cannot show, written as $'\ooo' between the quoted pieces. Bytes of
// 0x80 and above can be shown when `utf8Locale` is set and they form valid UTF-8.
QByteArray QuotedForMessage(QByteArrayView name, bool utf8Locale);

// Whether the locale shows UTF-8 (the messages' quoting shows such names as they are).
bool Utf8Locale();
