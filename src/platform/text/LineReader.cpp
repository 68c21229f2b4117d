#include "LineReader.h"

#include "platform/base/Exception.h"

#include <QFile>
#include <QScopeGuard>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

// Position of the next `byte` at or after `from`, or `size` when there is none.
qsizetype findByte(const char* data, qsizetype from, qsizetype size, char byte)
{
    const void* found = std::memchr(data + from, byte, static_cast<size_t>(size - from));
    return found ? static_cast<const char*>(found) - data : size;
}

} // namespace

TextLines TextLines::FromBytes(QByteArray text)
{
    TextLines result;
    const qsizetype end = findByte(text.constData(), 0, text.size(), '\0');
    const char* data = text.constData();
    // Both searches run ahead with memchr; each is repeated only once the scan has passed it.
    qsizetype nextLf = findByte(data, 0, end, '\n');
    qsizetype nextCr = findByte(data, 0, end, '\r');
    qsizetype start = 0;
    while (start < end) {
        if (nextLf < start)
            nextLf = findByte(data, start, end, '\n');
        if (nextCr < start)
            nextCr = findByte(data, start, end, '\r');
        const qsizetype lineEnd = std::min(nextLf, nextCr);
        result.ranges_.push_back({start, lineEnd - start});
        const bool crLf = lineEnd == nextCr && lineEnd + 1 == nextLf;
        start = lineEnd + (crLf ? 2 : 1);
    }
    result.text_ = std::move(text);
    return result;
}

TextLines TextLines::FromLines(const std::vector<QByteArray>& lines)
{
    TextLines result;
    result.ranges_.reserve(lines.size());
    for (const QByteArray& line : lines) {
        result.ranges_.push_back({result.text_.size(), line.size()});
        result.text_ += line;
    }
    return result;
}

TextLines TextLines::Lines(qsizetype from, qsizetype to) const
{
    TextLines result;
    result.text_ = text_;
    result.ranges_.assign(ranges_.begin() + from, ranges_.begin() + std::max(from, to));
    return result;
}

namespace {

// Opened without waiting, as a FIFO would keep the open waiting for a writer, and read only when
// it is a regular file: a device such as /dev/zero never ends. Raises EFOpenError otherwise.
int openRegularFile(const QString& path)
{
    const int handle
        = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (handle < 0)
        throw EFOpenError(path.toStdString());
    struct stat info
    {
    };
    if (::fstat(handle, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(handle);
        throw EFOpenError(path.toStdString());
    }
    return handle;
}

} // namespace

QByteArray ReadWholeFile(const QString& path)
{
    QFile file;
    const int handle = openRegularFile(path);
    if (!file.open(handle, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(handle);
        throw EFOpenError(path.toStdString());
    }
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw EFOpenError(path.toStdString());
    return bytes;
}

TextLines ReadTextLines(const QString& path)
{
    return TextLines::FromBytes(ReadWholeFile(path));
}

std::vector<QByteArray> ReadFilePieces(
    const QString& path, qsizetype pieceBytes, const std::function<void()>& afterEachRead)
{
    // Reads of at most a piece: a file is read in as many pieces as its size allows.
    const qsizetype readBytes = std::clamp<qsizetype>(pieceBytes, 1, qsizetype(8) << 20);
    const int handle = openRegularFile(path);
    const auto closed = qScopeGuard([handle] { ::close(handle); });
    std::vector<QByteArray> pieces;
    QByteArray piece;
    for (;;) {
        const qsizetype held = piece.size();
        piece.resize(held + readBytes);
        const ssize_t read = ::read(handle, piece.data() + held, std::size_t(readBytes));
        piece.resize(held + std::max<ssize_t>(read, 0));
        if (read < 0 && errno == EINTR)
            continue;
        if (read < 0)
            throw EFOpenError(path.toStdString());
        if (read == 0)
            break;
        if (piece.size() >= pieceBytes) {
            // Only the part of the last read after its last line feed moves on to the next piece.
            const qsizetype lineFeed = QByteArrayView(piece).sliced(held).lastIndexOf('\n');
            if (lineFeed >= 0) {
                const qsizetype end = held + lineFeed + 1;
                QByteArray next(piece.constData() + end, piece.size() - end);
                piece.truncate(end);
                pieces.push_back(std::exchange(piece, std::move(next)));
            }
        }
        if (afterEachRead)
            afterEachRead();
    }
    if (!piece.isEmpty())
        pieces.push_back(std::move(piece));
    return pieces;
}
