#pragma once

#include "lists/ParseDigestLines.h"

#include <QByteArray>
#include <QString>
#include <deque>
#include <functional>
#include <optional>

// A list file read for the digest list window a piece at a time: kept as pieces of its text that
// end at line ends and parsed piece by piece by the layout its first line selects. The entries
// are those that ReadListFile and ParseDigestLines give, in order; but a long list never stands
// in memory as its whole text beside all its entries, each piece's text is let go once it is
// parsed, and messages can run between the pieces.
class TListFileBlocks
{
public:
    // Pieces of about this many bytes: a few milliseconds of parsing each.
    static constexpr qsizetype PieceBytes = qsizetype(8) << 20;

    // Reads the file; UTF-8 and UTF-16 texts are converted to Shift-JIS as ListTextAsSjis converts
    // them. Raises EFOpenError with the path when the file cannot be read. letMessagesRun runs
    // between the pieces read and may throw to stop the reading.
    // `facts` (the list's name, ParseDigestLines) read every piece, with the tags of the whole
    // text.
    explicit TListFileBlocks(const QString& path, const std::function<void()>& letMessagesRun = {},
        qsizetype pieceBytes = PieceBytes, const TListFacts& facts = {});

    // Whether the text has no lines at all (its first byte is NUL).
    bool Empty() const { return pieces_.empty(); }
    // The line feeds of the text: about as many rows as its lines give, to make room for them.
    qsizetype LineFeeds() const { return lineFeeds_; }
    // The lines of the whole text whose tag names an algorithm the program does not compute.
    const QList<digestListArray::TForeignLines>& ForeignLines() const { return foreign_; }

    // The entries of the next piece's lines; false once every piece has been read.
    // letMessagesRun is the parser's (after each line of free text).
    bool Next(digestListArray& entries, const TAWKStr& matcher,
        const std::function<void()>& letMessagesRun = {});

private:
    std::deque<QByteArray> pieces_;
    bool utf8_ = false;
    std::optional<TDigestListLayout> layout_;
    TListFacts facts_;
    QList<digestListArray::TForeignLines> foreign_;
    qsizetype lineFeeds_ = 0;
};
