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
// its text: every block is read by the layout the list's first lines select (every layout reads
// each line on its own), with the tags of the whole text.
class TListAsWrittenBlocks
{
public:
    // Raises what ParseListAsWritten raises.
    explicit TListAsWrittenBlocks(QByteArray bytes, const TListFacts& facts = {});

    TNameEncoding Encoding() const { return encoding_; }
    qsizetype CountableLines() const { return countableLines_; }
    // The lines of every block whose tag names an algorithm the program does not compute.
    const QList<digestListArray::TForeignLines>& ForeignLines() const { return foreign_; }
    // Whether the list's tags or name tell an algorithm whose checker reports lines by number.
    bool TellsXxhsumAlgorithm() const;
    // The entries of the next block of lines; false when every line has been read. A long text
    // is let go once its last block has been read, so that only the entries hold a long line's
    // bytes (unless the list tells an xxhsum algorithm, whose report names lines).
    bool Next(digestListArray& entries);
    // The 1-based line that holds an entry's value and name, asked for entries in list order: the
    // first such line after the one found last; 0 once the text is let go.
    qsizetype LineOf(QByteArrayView value, QByteArrayView fileName);

private:
    TextLines lines_;
    qsizetype lineCount_ = 0;
    TAWKStr matcher_;
    TListFacts facts_;
    QList<digestListArray::TForeignLines> foreign_;
    TNameEncoding encoding_;
    TDigestListLayout layout_ = TDigestListLayout::FreeText;
    qsizetype countableLines_ = 0;
    qsizetype next_ = 0;
    qsizetype lineFound_ = 0;
    bool keepsText_ = false;
};
