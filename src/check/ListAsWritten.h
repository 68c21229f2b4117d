#pragma once

#include "check/ChecksumLines.h"
#include "check/ListedNames.h"
#include "lists/ParseDigestLines.h"

#include <QByteArray>
#include <cstddef>
#include <vector>

// What a list file's name tells of its values (the facts the parser takes): the algorithm of its
// name, and the one chosen for the whole list, if any. Standard input ("-") has no name.
TListFacts ListFactsOfPath(
    QByteArrayView path, std::optional<TDigestAlgorithm> chosen = std::nullopt);

// A list read whole as TListAsWrittenBlocks reads it: every entry, in order.
struct TListAsWritten
{
    digestListArray entries;
    TNameEncoding encoding = TNameEncoding::Utf8;
    qsizetype countableLines = 0;
};
TListAsWritten ParseListAsWritten(QByteArray bytes, const TListFacts& facts = {});

// A list file read for `orvex --check --no-window`, in its own encoding (a UTF-8 list is not
// converted to Shift-JIS; a UTF-16 one is made UTF-8), a block of lines at a time, so that a long
// list's entries never stand beside its text all at once. Its lines are read as coreutils reads
// them (TChecksumLineReader); a .sfv list (IsSfvText) by its own layout. The algorithms of the
// entries whose lines state none come from the facts and the whole text's tagged lines.
class TListAsWrittenBlocks
{
public:
    explicit TListAsWrittenBlocks(QByteArray bytes, const TListFacts& facts = {});

    TNameEncoding Encoding() const { return encoding_; }
    // The lines that coreutils reads at all: not empty, not a comment (IsCommentLine).
    qsizetype CountableLines() const { return countableLines_; }
    // The lines of the whole text whose tag names an algorithm the program does not compute.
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
    QByteArray text_;
    std::vector<QByteArrayView> lines_;
    TextLines sfvLines_; // the text's lines as the .sfv layout reads them, for a .sfv list
    bool sfv_ = false;
    TAWKStr matcher_;
    TListFacts facts_;
    QList<digestListArray::TForeignLines> foreign_;
    TNameEncoding encoding_ = TNameEncoding::Utf8;
    TChecksumLineReader reader_;
    qsizetype countableLines_ = 0;
    qsizetype next_ = 0;
    qsizetype lineFound_ = 0;
    bool keepsText_ = false;
};
