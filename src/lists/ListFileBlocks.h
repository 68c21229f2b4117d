#pragma once

#include "lists/ParseDigestLines.h"
#include "platform/text/LineReader.h"
#include "platform/text/TextEncoding.h"

#include <QByteArray>
#include <QString>
#include <deque>
#include <functional>
#include <optional>

// A list file read for the digest list window a piece at a time: read through once for what the
// whole text tells (its encoding, its tags, where its first NUL ends it), then read again piece
// by piece, the pieces ending at line ends, each parsed by the layout its first line selects. The
// entries are those that ReadListFile and ParseDigestLines give, in order, except that a UTF-8 (or
// UTF-16) list's names keep every character, in UTF-8; but a long list never stands in memory as
// its whole text, its pieces share one buffer, and messages can run between the pieces. (A UTF-16
// text is read once and held whole, converted to UTF-8.)
class TListFileBlocks
{
public:
    // Pieces of about this many bytes: a few milliseconds of parsing each.
    static constexpr qsizetype PieceBytes = qsizetype(8) << 20;

    // Reads the file; a UTF-8 text is kept as it is, a UTF-16 text converted to UTF-8. Raises
    // EFOpenError with the path when the file cannot be read. letMessagesRun runs between the
    // pieces read and may throw to stop the reading. `facts` (the list's name, ParseDigestLines)
    // read every piece, with the tags of the whole text.
    explicit TListFileBlocks(const QString& path, const std::function<void()>& letMessagesRun = {},
        qsizetype pieceBytes = PieceBytes, const TListFacts& facts = {});

    // Whether the text has no lines at all (its first byte is NUL).
    bool Empty() const { return empty_; }
    // The line feeds of the text: about as many rows as its lines give, to make room for them.
    qsizetype LineFeeds() const { return lineFeeds_; }
    // How the entries' bytes are written.
    TNameEncoding Encoding() const { return utf8_ ? TNameEncoding::Utf8 : TNameEncoding::ShiftJis; }
    // The lines of the whole text whose tag names an algorithm the program does not compute.
    const QList<digestListArray::TForeignLines>& ForeignLines() const { return foreign_; }

    // The entries of the next piece's lines; false once every piece has been read. The matcher
    // reads Shift-JIS text (a UTF-8 text has one of its own). letMessagesRun is the parser's
    // (after each line of free text).
    bool Next(digestListArray& entries, const TAWKStr& matcher,
        const std::function<void()>& letMessagesRun = {});

private:
    // The next piece of the text into piece_; false once the text is given.
    bool NextPiece();

    std::optional<TFilePieces> file_; // the text read again, when it is not UTF-16
    qsizetype textBytes_ = 0; // the file's bytes before its first NUL
    qsizetype givenBytes_ = 0; // of them, those the pieces read again gave
    QByteArray piece_;
    std::deque<QByteArray> pieces_; // a UTF-16 text converted
    bool empty_ = true;
    bool utf8_ = false;
    bool marked_ = false; // the text begins with UTF-8's byte-order mark
    std::optional<TDigestListLayout> layout_;
    TListFacts facts_;
    QList<digestListArray::TForeignLines> foreign_;
    qsizetype lineFeeds_ = 0;
};
