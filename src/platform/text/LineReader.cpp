#include "LineReader.h"

#include "platform/base/Exception.h"

#include <QFile>
#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

TextLines TextLines::FirstLineAnd(qsizetype from, qsizetype to) const
{
    TextLines result;
    result.text_ = text_;
    if (ranges_.empty())
        return result;
    result.ranges_.reserve(std::size_t(1 + std::max<qsizetype>(to - from, 0)));
    result.ranges_.push_back(ranges_.front());
    result.ranges_.insert(
        result.ranges_.end(), ranges_.begin() + from, ranges_.begin() + std::max(from, to));
    return result;
}

QByteArray ReadWholeFile(const QString& path)
{
    // Opened without waiting, as a FIFO would keep the open waiting for a writer, and read only
    // when it is a regular file: a device such as /dev/zero never ends.
    const int handle
        = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (handle < 0)
        throw EFOpenError(path.toStdString());
    struct stat info
    {
    };
    QFile file;
    if (::fstat(handle, &info) != 0 || !S_ISREG(info.st_mode)
        || !file.open(handle, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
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
