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
    // The lines that coreutils reads at all: not empty, not a comment (IsCommentLine).
    qsizetype countableLines = 0;
};

// What a list file's name tells of its values (the facts the parser takes): the algorithm of its
// name, and the one chosen for the whole list, if any. Standard input ("-") has no name.
TListFacts ListFactsOfPath(
    QByteArrayView path, std::optional<TDigestAlgorithm> chosen = std::nullopt);

// Raises the parser's error for a searched Shift-JIS line that ends inside a character; a text
// without lines gives no entries.
TListAsWritten ParseListAsWritten(QByteArray bytes, const TListFacts& facts = {});

// The same entries a block of lines at a time, for a list too long to hold all its entries beside
// its text: each block is parsed with the list's first line in front of it, which alone chooses
// the layout, and that line's entries dropped again (every layout reads each line on its own).
class TListAsWrittenBlocks
{
public:
    // Raises what ParseListAsWritten raises.
    explicit TListAsWrittenBlocks(QByteArray bytes, const TListFacts& facts = {});

    TNameEncoding Encoding() const { return encoding_; }
    qsizetype CountableLines() const { return countableLines_; }
    // The lines of every block whose tag names an algorithm the program does not compute.
    const QList<digestListArray::TForeignLines>& ForeignLines() const { return foreign_; }
    // The entries of the next block of lines, from `first` on (those before are the first line's
    // again); false when every line has been read.
    bool Next(digestListArray& entries, std::size_t& first);
    // The 0-based line that holds an entry's value and name, asked for entries in list order: the
    // first such line after the one found last (or that line itself).
    qsizetype LineOf(QByteArrayView value, QByteArrayView fileName);

private:
    TextLines lines_;
    TAWKStr matcher_;
    TListFacts facts_;
    QList<digestListArray::TForeignLines> foreign_;
    TNameEncoding encoding_;
    qsizetype countableLines_ = 0;
    qsizetype next_ = 1; // the first line is read with every block
    std::size_t firstLineEntries_ = 0;
    qsizetype lineFound_ = 0;
    bool firstRead_ = false;
};
