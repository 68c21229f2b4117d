/*
 * Asks the system again about a path to find the words for its failure, and picks among a row's
 * candidate paths by what each one is on disk.
 */
#include "FileProblems.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

QByteArray SystemErrorText(int error)
{
    return QByteArray(std::strerror(error));
}

TFileProblem ProblemOfFile(const QByteArray& path, const std::vector<std::string>& digestMessages)
{
    // O_NONBLOCK keeps the open from waiting on a FIFO that has no writer, and O_NOCTTY keeps a
    // terminal from becoming the process's own.
    const int handle = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (handle < 0) {
        // Copied at once, because making the text may change errno.
        const int error = errno;
        return {error == ENOENT, SystemErrorText(error), error};
    }
    struct stat info
    {
    };
    const bool known = ::fstat(handle, &info) == 0;
    ::close(handle);
    if (known && S_ISDIR(info.st_mode))
        return {false, SystemErrorText(EISDIR), EISDIR};
    if (known && !S_ISREG(info.st_mode))
        return {false, QByteArrayLiteral("not a regular file")};
    for (const std::string& message : digestMessages) {
        if (message.starts_with("File changed while reading"))
            return {false, QByteArrayLiteral("file changed as we read it")};
    }
    return {false, QByteArrayLiteral("read error")};
}

TChosenCandidate ChooseCandidate(const std::vector<QByteArray>& candidates)
{
    TChosenCandidate chosen;
    // What an empty candidate list returns, with index -1.
    chosen.error = ENOENT;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        struct stat info
        {
        };
        if (::stat(candidates[i].constData(), &info) != 0) {
            if (i == 0)
                chosen.error = errno;
            continue;
        }
        if (S_ISREG(info.st_mode))
            return {qsizetype(i), true, 0};
        // The first path that exists without being a regular file is remembered while the search
        // goes on.
        if (chosen.index < 0)
            chosen.index = qsizetype(i);
    }
    return chosen;
}
