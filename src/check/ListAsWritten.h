#pragma once

#include "check/ListedNames.h"
#include "lists/ParseDigestLines.h"

#include <QByteArray>
#include <cstddef>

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

// The same entries a block of lines at a time, for a list too long to hold all its entries beside
// its text: every block is read by the layout the list's first line selects (every layout reads
// each line on its own).
class TListAsWrittenBlocks
{
public:
    // Raises what ParseListAsWritten raises.
    explicit TListAsWrittenBlocks(QByteArray bytes);

    TNameEncoding Encoding() const { return encoding_; }
    qsizetype CountableLines() const { return countableLines_; }
    // The entries of the next block of lines; false when every line has been read. The text is
    // let go once its last block has been read, so that only the entries hold a long line's bytes.
    bool Next(digestListArray& entries);

private:
    TextLines lines_;
    qsizetype lineCount_ = 0;
    TAWKStr matcher_;
    TNameEncoding encoding_;
    TDigestListLayout layout_ = TDigestListLayout::FreeText;
    qsizetype countableLines_ = 0;
    qsizetype next_ = 0;
};
