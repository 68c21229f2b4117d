#pragma once

#include <QByteArrayView>
#include <QString>

// The longest text, in UTF-16 units, that a list cell, a tooltip or a message box shows. The
// toolkit lays out a text whole before it elides it: a list name of 195 MB overflowed its text
// layout (a heap write out of bounds) and one of 65 MB froze the window for half a minute.
constexpr qsizetype ShownTextLimit = 4096;

// The text as shown: unchanged up to ShownTextLimit units, else cut to fewer, never between the
// two halves of a surrogate pair, and ended with "…" within the limit.
QString ShownText(QString text);

// The first part of Shift-JIS bytes that holds at least ShownTextLimit + 1 characters, cut between
// two characters, or all the bytes when they are fewer: what needs decoding to show the text.
QByteArrayView ShownSjisPart(QByteArrayView bytes);
