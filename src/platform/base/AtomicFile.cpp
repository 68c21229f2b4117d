#include "AtomicFile.h"

#include "Exception.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The file the path names: a link is followed to its file; a missing file is the path itself.
std::string resolvedTarget(const std::string& path)
{
    const std::unique_ptr<char, decltype(&std::free)> real(
        ::realpath(path.c_str(), nullptr), &std::free);
    return real ? std::string(real.get()) : path;
}

std::string folderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string randomSuffix()
{
    static constexpr char characters[]
        = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    thread_local std::mt19937_64 generator {std::random_device {}()};
    std::uniform_int_distribution<std::size_t> pick(0, sizeof characters - 2);
    std::string suffix(6, ' ');
    for (char& c : suffix)
        c = characters[pick(generator)];
    return suffix;
}

// The new file beside the target. It is removed again unless it has been put in place.
class TReplacement
{
public:
    explicit TReplacement(const std::string& target)
    {
        for (int attempt = 0; attempt < 100 && fHandle < 0; ++attempt) {
            fPath = target + '.' + randomSuffix();
            // 0666 less the process's umask, as any new file gets.
            fHandle = ::open(fPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (fHandle < 0 && errno != EEXIST)
                break;
        }
        if (fHandle < 0)
            fPath.clear();
    }
    ~TReplacement()
    {
        if (fHandle >= 0)
            ::close(fHandle);
        if (!fPath.empty())
            ::unlink(fPath.c_str());
    }
    TReplacement(const TReplacement&) = delete;
    TReplacement& operator=(const TReplacement&) = delete;

    bool Created() const { return fHandle >= 0; }

    // The old file's permissions, and its owner where the process may give it (root).
    void TakeAttributesOf(const struct stat& old) const
    {
        // Giving the owner fails for other users; the permissions are kept all the same.
        [[maybe_unused]] const int owned = ::fchown(fHandle, old.st_uid, old.st_gid);
        [[maybe_unused]] const int kept = ::fchmod(fHandle, old.st_mode & 07777);
    }

    bool WriteAll(std::string_view bytes) const
    {
        while (!bytes.empty()) {
            const std::size_t chunk = std::min<std::size_t>(bytes.size(), 1u << 30);
            const ssize_t written = ::write(fHandle, bytes.data(), chunk);
            if (written < 0 && errno == EINTR)
                continue;
            if (written <= 0)
                return false;
            bytes.remove_prefix(std::size_t(written));
        }
        return true;
    }

    // Syncs the data to the disk and closes the file; a failure of either is a failed write.
    bool SyncAndClose()
    {
        const bool synced = ::fsync(fHandle) == 0;
        const bool closed = ::close(fHandle) == 0;
        fHandle = -1;
        return synced && closed;
    }

    bool RenameTo(const std::string& target)
    {
        if (::rename(fPath.c_str(), target.c_str()) != 0)
            return false;
        fPath.clear();
        return true;
    }

private:
    std::string fPath;
    int fHandle = -1;
};

// Makes the rename itself last through a crash; the new file is in place whether or not this
// succeeds.
void syncFolder(const std::string& folder)
{
    const int handle = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (handle < 0)
        return;
    ::fsync(handle);
    ::close(handle);
}

} // namespace

void ReplaceFileAtomically(const std::string& path, std::string_view bytes)
{
    const std::string target = resolvedTarget(path);
    struct stat old;
    const bool exists = ::stat(target.c_str(), &old) == 0;
    if (exists && !S_ISREG(old.st_mode))
        throw EFCreateError(path,
            ExceptionText(
                "Exception", QT_TRANSLATE_NOOP("Exception", "通常のファイルではありません")));
    if (exists && ::access(target.c_str(), W_OK) != 0)
        throw EFCreateError(path);
    TReplacement replacement(target);
    if (!replacement.Created())
        throw EFCreateError(path);
    if (exists)
        replacement.TakeAttributesOf(old);
    if (!replacement.WriteAll(bytes) || !replacement.SyncAndClose()
        || !replacement.RenameTo(target))
        throw EFCreateError(path);
    syncFolder(folderOf(target));
}
