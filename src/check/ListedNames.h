#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <vector>

// The file names a list gives, as paths of files to verify and as the verification prints them.

// How a list's names are written: in Shift-JIS (the program's own lists, lists made on Windows)
// or in UTF-8.
enum class TNameEncoding { ShiftJis, Utf8 };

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
// The same without a copy where the list's bytes are UTF-8 already (a UTF-8 list, an ASCII name):
// a view of `fileName`, else of the conversion, which `converted` then holds.
QByteArrayView NameUtf8(QByteArrayView fileName, TNameEncoding encoding, QByteArray& converted);

// Whether the name is longer than any path the system opens, however it is taken (a leading "./"
// dropped, a Shift-JIS name as UTF-8): such a row names no file, and no path is made of it.
bool NameTooLongForAPath(QByteArrayView fileName);
