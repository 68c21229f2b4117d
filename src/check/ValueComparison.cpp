/*
 * Compares digests and files without a list. Clipboard text goes through the list parser as free
 * text, and the first entry with a known algorithm is taken, to be matched against file values
 * without regard to case. Two files are opened through a small owner of the descriptor and read in
 * step, block by block, until they differ, end together or fail. The result holds either a problem
 * or the outcome, and the text functions turn it into a line for the user.
 */
#include "ValueComparison.h"

#include "check/FileProblems.h"
#include "check/ListedNames.h"
#include "lists/ListFile.h"
#include "lists/ParseDigestLines.h"
#include "platform/text/InterfaceTranslation.h"
#include "platform/text/NativeNames.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString TypeText(TDigestAlgorithm algorithm)
{
    const std::string_view text = DigestAlgorithmRow(algorithm).typeText;
    // The length is passed along because a string_view need not end in a null byte.
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

// A file opened for reading, closed at the end of its scope.
class TReadFile
{
public:
    // O_NONBLOCK keeps the open from waiting for a writer when the path is a FIFO. What is no
    // regular file then gets an error of its own: EISDIR for a folder, EINVAL for the rest. The
    // descriptor stays open in that case until the destructor closes it.
    explicit TReadFile(const QByteArray& path)
        : handle_(::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK))
        , error_(handle_ < 0 ? errno : 0)
    {
        struct stat info
        {
        };
        if (handle_ >= 0 && ::fstat(handle_, &info) == 0) {
            if (S_ISREG(info.st_mode))
                size_ = info.st_size;
            else
                error_ = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
        }
    }
    ~TReadFile()
    {
        if (handle_ >= 0)
            ::close(handle_);
    }
    // A copy would close the same descriptor a second time.
    TReadFile(const TReadFile&) = delete;
    TReadFile& operator=(const TReadFile&) = delete;

    int Error() const { return error_; }
    qint64 Size() const { return size_; }
    // Fills `block` as far as the file goes; the bytes read, or -1 after a read error.
    qint64 Read(char* block, qint64 size)
    {
        // A single read may return less than was asked for, so reading goes on until the block is
        // full. A count below `size` therefore means the end of the file, which CompareTwoFiles
        // relies on when it compares the two counts.
        qint64 done = 0;
        while (done < size) {
            const ssize_t read = ::read(handle_, block + done, std::size_t(size - done));
            if (read == 0)
                break;
            if (read < 0) {
                // A signal interrupted the call before any data came; nothing is lost by trying
                // again.
                if (errno == EINTR)
                    continue;
                error_ = errno;
                return -1;
            }
            done += read;
        }
        return done;
    }

private:
    int handle_;
    int error_;
    qint64 size_ = 0;
};

QString Problem(const QByteArray& path, int error)
{
    return NativeNameText(path) + QStringLiteral(": ")
        + QString::fromLocal8Bit(SystemErrorText(error));
}

} // namespace

std::optional<TClipboardValue> ClipboardValue(const QString& text)
{
    // Read as free text whatever its first line looks like: words before a value are no list's
    // layout.
    const TListFileText lines = ListFileTextAsWritten(text.toUtf8());
    if (lines.lines.isEmpty())
        return std::nullopt;
    const digestListArray entries = ParseDigestLinesAs(TDigestListLayout::FreeText, lines.lines,
        TAWKStr(lines.utf8 ? TMatchedText::Utf8 : TMatchedText::ShiftJis));
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // Entries whose algorithm is not known are passed over, so a later one can still supply
        // the value.
        const std::optional<TDigestAlgorithm> algorithm = entries.Algorithm(i);
        if (!algorithm)
            continue;
        return TClipboardValue {entries.Value(i).toByteArray().toUpper(), *algorithm,
            QString::fromUtf8(ListedName(entries.FileName(i)))};
    }
    return std::nullopt;
}

bool SameValue(QByteArrayView fileValue, const TClipboardValue& value)
{
    // A file without a value yet matches nothing, not even an empty clipboard value.
    return !fileValue.empty() && fileValue.compare(value.value, Qt::CaseInsensitive) == 0;
}

QString ValueComparisonText(bool same, TDigestAlgorithm algorithm)
{
    return (same
            ? QStringLiteral("OK (%1)")
            : InterfaceText("ValueComparison", QT_TRANSLATE_NOOP("ValueComparison", "不一致 (%1)")))
        .arg(TypeText(algorithm));
}

TTwoFilesComparison CompareTwoFiles(const QByteArray& pathA, const QByteArray& pathB)
{
    TTwoFilesComparison result;
    TReadFile a(pathA);
    TReadFile b(pathB);
    // Both files are open by now, but only the first problem is reported, with A before B.
    for (const auto& [file, path] :
        {std::pair<TReadFile*, const QByteArray*> {&a, &pathA}, {&b, &pathB}})
        if (file->Error() != 0) {
            result.problem = Problem(*path, file->Error());
            return result;
        }
    // The sizes are those at opening and serve only the message; the outcome rests on the bytes
    // read.
    result.sizeA = a.Size();
    result.sizeB = b.Size();
    constexpr qint64 BlockSize = 1 << 16;
    std::vector<char> blockA(BlockSize), blockB(BlockSize);
    for (qint64 offset = 0;;) {
        const qint64 readA = a.Read(blockA.data(), BlockSize);
        const qint64 readB = b.Read(blockB.data(), BlockSize);
        if (readA < 0 || readB < 0) {
            result.problem = readA < 0 ? Problem(pathA, a.Error()) : Problem(pathB, b.Error());
            return result;
        }
        // Only the part that both blocks have is compared. If A has 70000 bytes and B is its first
        // 65536, the first blocks match; the second reads give 4464 and 0, so the common part is
        // empty, the counts differ and the offset is 65536 + 0, the size of B.
        const qint64 common = std::min(readA, readB);
        const auto [atA, atB] = std::mismatch(blockA.data(), blockA.data() + common, blockB.data());
        if (atA != blockA.data() + common || readA != readB) {
            result.firstDifference = offset + (atA - blockA.data());
            return result;
        }
        // The counts are equal here, so zero means that both files ended without a difference. Two
        // empty files get here in the first round.
        if (readA == 0) {
            result.same = true;
            return result;
        }
        // Both files have advanced by the same count, so one offset serves for both.
        offset += readA;
    }
}

QString TwoFilesComparisonText(const TTwoFilesComparison& comparison)
{
    // Tested first, because a failed comparison also has `same` unset and would otherwise read as
    // a difference.
    if (!comparison.problem.isEmpty())
        return InterfaceText(
                   "ValueComparison", QT_TRANSLATE_NOOP("ValueComparison", "比較できません: "))
            + comparison.problem;
    if (comparison.same)
        return InterfaceText(
            "ValueComparison", QT_TRANSLATE_NOOP("ValueComparison", "同じ内容です"));
    QString text
        = InterfaceText("ValueComparison", QT_TRANSLATE_NOOP("ValueComparison", "異なります"));
    if (comparison.sizeA != comparison.sizeB)
        text += InterfaceText("ValueComparison",
            QT_TRANSLATE_NOOP("ValueComparison", " (サイズ %1 バイトと %2 バイト"))
                    .arg(comparison.sizeA)
                    .arg(comparison.sizeB);
    else
        text += InterfaceText(
            "ValueComparison", QT_TRANSLATE_NOOP("ValueComparison", " (サイズは同じ %1 バイト"))
                    .arg(comparison.sizeA);
    if (comparison.firstDifference)
        text += InterfaceText("ValueComparison",
            QT_TRANSLATE_NOOP("ValueComparison", "、最初の違いは %1 バイト目 (0 から数えて)"))
                    .arg(*comparison.firstDifference);
    // Closes the parenthesis that either of the size texts opened.
    return text + QStringLiteral(")");
}
