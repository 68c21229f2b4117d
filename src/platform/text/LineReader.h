#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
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
