#include "LineReader.h"

#include "platform/base/Exception.h"

#include <QFile>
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
    ForEachLine(QByteArrayView(text.constData(), end), [&result, &text](QByteArrayView line) {
        result.ranges_.push_back({line.data() - text.constData(), line.size()});
    });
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
    TFilePieces file(path, pieceBytes);
    std::vector<QByteArray> pieces;
    QByteArray piece;
    while (file.Next(piece, afterEachRead))
        pieces.push_back(std::exchange(piece, {}));
    return pieces;
}

TFilePieces::TFilePieces(const QString& path, qsizetype pieceBytes)
    : path_(path)
    , handle_(openRegularFile(path))
    , pieceBytes_(pieceBytes)
    // Reads of at most a piece: a file is read in as many pieces as its size allows.
    , readBytes_(std::clamp<qsizetype>(pieceBytes, 1, qsizetype(8) << 20))
{
}

TFilePieces::~TFilePieces()
{
    ::close(handle_);
}

void TFilePieces::Rewind()
{
    if (::lseek(handle_, 0, SEEK_SET) != 0)
        throw EFOpenError(path_.toStdString());
    carried_.resize(0);
}

bool TFilePieces::Next(QByteArray& piece, const std::function<void()>& afterEachRead)
{
    piece.resize(0);
    piece.append(carried_);
    carried_.resize(0);
    for (;;) {
        const qsizetype held = piece.size();
        piece.resize(held + readBytes_);
        const ssize_t read = ::read(handle_, piece.data() + held, std::size_t(readBytes_));
        piece.resize(held + std::max<ssize_t>(read, 0));
        if (read < 0 && errno == EINTR)
            continue;
        if (read < 0)
            throw EFOpenError(path_.toStdString());
        if (read == 0)
            return !piece.isEmpty();
        bool ended = false;
        if (piece.size() >= pieceBytes_) {
            // Only the part of the last read after its last line feed moves on to the next piece.
            const qsizetype lineFeed = QByteArrayView(piece).sliced(held).lastIndexOf('\n');
            if (lineFeed >= 0) {
                const qsizetype end = held + lineFeed + 1;
                carried_.append(QByteArrayView(piece).sliced(end));
                piece.truncate(end);
                ended = true;
            }
        }
        if (afterEachRead)
            afterEachRead();
        if (ended)
            return true;
    }
}
