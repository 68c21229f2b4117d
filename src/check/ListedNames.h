#pragma once

#include "lists/ParseDigestLines.h"
#include "platform/text/TextEncoding.h"

#include <QByteArray>
#include <QByteArrayView>
#include <cstddef>
#include <vector>

// The file names a list gives, as paths of files to verify and as the verification prints them.

// A row's name as the file's name is written: a layout's text without the blank that GNU's text
// form ("VALUE  NAME") leaves in front of it (one leading blank dropped); a name read by the
// checksum-line grammar as it is.
QByteArrayView ListedName(QByteArrayView fileName, TNameForm form = TNameForm::LayoutText);

// The native paths a row's name may mean, in the order they are tried, without repeats: the name
// (ListedName) with a leading "./" dropped, absolute as it is, else taken relative to
// `listFolder`; then the same with "\" read as "/" (lists made on Windows). A Shift-JIS name is
// tried as its UTF-8 text first, the usual form of names here, then as its bytes; `converted`,
// when given, receives how many of the candidates come from that text. Empty when the row names
// no file.
std::vector<QByteArray> ListedPathCandidates(QByteArrayView fileName, TNameEncoding encoding,
    QByteArrayView listFolder, TNameForm form = TNameForm::LayoutText,
    std::size_t* converted = nullptr);

// The name as `sha256sum -c` prints it: its bytes, in GNU's escaped form when it holds a line
// feed: a leading "\", then "\\" for "\", "\n" for LF and "\r" for CR.
QByteArray PrintedName(QByteArrayView name);
// The same of a layout's name (ListedName) in UTF-8 (a Shift-JIS name converted).
QByteArray PrintedName(QByteArrayView fileName, TNameEncoding encoding);

// The name as UTF-8 bytes (a Shift-JIS name converted), the name of the file it opens when that
// is the text's name.
QByteArray NameUtf8(QByteArrayView name, TNameEncoding encoding);

// Whether the name is longer than any path the system opens, however it is taken (a leading "./"
// dropped, a Shift-JIS name as UTF-8): such a row names no file, and no path is made of it.
bool NameTooLongForAPath(QByteArrayView fileName);
