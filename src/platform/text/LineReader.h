#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <algorithm>
#include <cstring>
#include <functional>
#include <vector>

// A text held whole, with its lines as ranges of it (bytes as read, Shift-JIS).
// A line ends at CR LF, a lone CR or a lone LF; the last line needs no line end, and a line end at
// the very end makes no extra empty line. A NUL byte ends the text.
class TextLines
{
public:
    TextLines() = default;

    static TextLines FromBytes(QByteArray text);
    // Calls eachLine(QByteArrayView) for every line of `text` as FromBytes splits it, without
    // keeping their ranges (the text is taken to hold no NUL).
    template<typename EachLine>
    static void ForEachLine(QByteArrayView text, EachLine eachLine);
    // Lines given one by one, each taken whole (line-end bytes inside one stay in it).
    static TextLines FromLines(const std::vector<QByteArray>& lines);

    // The lines from `from` up to `to`, sharing this text: no byte is copied, however long they
    // are.
    TextLines Lines(qsizetype from, qsizetype to) const;

    qsizetype size() const { return static_cast<qsizetype>(ranges_.size()); }
    bool isEmpty() const { return ranges_.empty(); }
    QByteArrayView operator[](qsizetype index) const
    {
        const Range& range = ranges_[static_cast<size_t>(index)];
        return QByteArrayView(text_.constData() + range.start, range.length);
    }

private:
    struct Range
    {
        qsizetype start;
        qsizetype length;
    };
    QByteArray text_;
    std::vector<Range> ranges_;
};

template<typename EachLine>
void TextLines::ForEachLine(QByteArrayView text, EachLine eachLine)
{
    const char* data = text.data();
    const qsizetype end = text.size();
    const auto find = [data, end](qsizetype from, char byte) {
        const void* found = std::memchr(data + from, byte, std::size_t(end - from));
        return found ? static_cast<const char*>(found) - data : end;
    };
    // Both searches run ahead with memchr; each is repeated only once the scan has passed it.
    qsizetype nextLf = find(0, '\n');
    qsizetype nextCr = find(0, '\r');
    qsizetype start = 0;
    while (start < end) {
        if (nextLf < start)
            nextLf = find(start, '\n');
        if (nextCr < start)
            nextCr = find(start, '\r');
        const qsizetype lineEnd = std::min(nextLf, nextCr);
        eachLine(QByteArrayView(data + start, lineEnd - start));
        const bool crLf = lineEnd == nextCr && lineEnd + 1 == nextLf;
        start = lineEnd + (crLf ? 2 : 1);
    }
}

// The whole file's bytes. A file that cannot be opened or read, or that is not a regular file (a
// FIFO, a device, a folder), raises EFOpenError with the path; the open never waits.
QByteArray ReadWholeFile(const QString& path);

// The whole file read at once into lines, its bytes as they are.
TextLines ReadTextLines(const QString& path);

// The whole file's bytes in pieces, each ending just after a line feed once it holds
// `pieceBytes` or more (the last ends where the file ends; a longer line is one piece), so that a
// long file can be let go a piece at a time. afterEachRead runs after every read of the file and
// may throw to stop the reading. Raises what ReadWholeFile raises.
std::vector<QByteArray> ReadFilePieces(
    const QString& path, qsizetype pieceBytes, const std::function<void()>& afterEachRead = {});

// The same pieces one at a time, each into the caller's buffer, whose capacity the next piece
// reuses: a long file read piece by piece touches no new memory after its first piece. The file
// stays open until this is gone; Rewind reads it again from its start.
class TFilePieces
{
public:
    // Raises what ReadWholeFile raises when the file cannot be opened.
    TFilePieces(const QString& path, qsizetype pieceBytes);
    ~TFilePieces();
    TFilePieces(const TFilePieces&) = delete;
    TFilePieces& operator=(const TFilePieces&) = delete;

    // The next piece in `piece` (which nothing else may share for its buffer to be reused); false
    // with `piece` empty once the file is read. afterEachRead runs after every read that gave
    // bytes. Raises EFOpenError when a read fails.
    bool Next(QByteArray& piece, const std::function<void()>& afterEachRead = {});
    void Rewind();

private:
    QString path_;
    int handle_ = -1;
    qsizetype pieceBytes_ = 0;
    qsizetype readBytes_ = 0;
    QByteArray carried_; // the bytes after the last piece's end that its last read gave
};
