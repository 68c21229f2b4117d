#pragma once

#include "check/ListedNames.h"
#include "lists/ParseDigestLines.h"

#include <QByteArray>

// A list file parsed for verifying what it names: in its own encoding, so that every name keeps
// every character (a UTF-8 list is not converted to Shift-JIS as loading converts it). It gives
// the entries that loading gives, in the same order, with the names as written.
struct TListAsWritten
{
    digestListArray entries;
    TNameEncoding encoding = TNameEncoding::Utf8;
    // The lines that coreutils reads at all: not empty, not a comment ("#" first).
    qsizetype countableLines = 0;
};

// Raises the parser's error for a searched Shift-JIS line that ends inside a character; a text
// without lines gives no entries.
TListAsWritten ParseListAsWritten(QByteArray bytes);
