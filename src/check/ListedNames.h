#pragma once

#include "platform/text/TextEncoding.h"

#include <QByteArray>
#include <QByteArrayView>
#include <vector>

// The file names a list gives, as paths of files to verify and as the verification prints them.

// A row's name without the blank that GNU's text form ("VALUE  NAME") leaves in front of it: one
// leading blank dropped.
QByteArrayView ListedName(QByteArrayView fileName);

// The native paths a row's name may mean, in the order they are tried, without repeats: the name
// with a leading "./" dropped, absolute as it is, else taken relative to `listFolder`; then the
// same with "\" read as "/" (lists made on Windows). A Shift-JIS name is tried as its UTF-8 text
// first, the usual form of names here, then as its bytes. Empty when the row names no file.
std::vector<QByteArray> ListedPathCandidates(
    QByteArrayView fileName, TNameEncoding encoding, QByteArrayView listFolder);

// The name as `sha256sum -c` prints it: UTF-8 (a Shift-JIS name converted), and in GNU's escaped
// form when it holds a line feed: a leading "\", then "\\" for "\", "\n" for LF and "\r" for CR.
QByteArray PrintedName(QByteArrayView fileName, TNameEncoding encoding);

// The name as UTF-8 bytes (a Shift-JIS name converted), for messages about it.
QByteArray NameUtf8(QByteArrayView fileName, TNameEncoding encoding);
