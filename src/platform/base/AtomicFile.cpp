#include "AtomicFile.h"

#include "Exception.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <optional>
#include <random>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The new file's name: this prefix and six characters of kNameCharacters.
constexpr std::string_view kNewFilePrefix = ".orvex-";
constexpr std::size_t kNewFileSuffixLength = 6;
constexpr std::string_view kNameCharacters
    = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
// A new file of this name untouched for longer is a killed save's, unless a save still holds it.
constexpr std::time_t kLeftoverSeconds = 60;
// Links followed at most, as the kernel follows them.
constexpr int kMostLinks = 40;

std::string SystemReason(int error)
{
    char buffer[256];
    return ::strerror_r(error, buffer, sizeof buffer);
}

std::string folderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string nameOf(const std::string& path)
{
    return path.substr(path.rfind('/') + 1);
}

// The file the path names, its links followed by hand: realpath() gives up on a link whose file
// does not exist yet, which is the file to create. A path that cannot be looked at is taken as it
// is; creating the file then fails with the reason. Nullopt for a loop of links.
std::optional<std::string> followedLinks(std::string path)
{
    for (int links = 0; links <= kMostLinks; ++links) {
        struct stat info
        {
        };
        if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            return path;
        std::string target(std::size_t(std::max<off_t>(info.st_size, 0)) + 1, '\0');
        const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
        if (length < 0 || std::size_t(length) >= target.size())
            return path; // changed under us: the create that follows says what is there
        target.resize(std::size_t(length));
        path = target.starts_with('/') ? target : folderOf(path) + '/' + target;
    }
    return std::nullopt;
}

// A descriptor of the target's folder; every name is opened relative to it, so the new file's
// path never grows longer than the target's.
class TFolder
{
public:
    explicit TFolder(const std::string& path)
        : fHandle(::open(path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC))
    {
    }
    ~TFolder()
    {
        if (fHandle >= 0)
            ::close(fHandle);
    }
    TFolder(const TFolder&) = delete;
    TFolder& operator=(const TFolder&) = delete;

    bool Opened() const { return fHandle >= 0; }
    int Handle() const { return fHandle; }

    // The folder opened for reading its entries or syncing it; -1 when it may not be read.
    int OpenForReading() const
    {
        return ::openat(fHandle, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    }

private:
    int fHandle;
};

bool isNewFileName(std::string_view name)
{
    return name.size() == kNewFilePrefix.size() + kNewFileSuffixLength
        && name.starts_with(kNewFilePrefix)
        && std::all_of(name.begin() + kNewFilePrefix.size(), name.end(),
            [](char c) { return kNameCharacters.find(c) != std::string_view::npos; });
}

// Removes a new file that a killed save left: a regular file of the saver's, not changed for more
// than a minute, and not locked by a save that still writes it. It is removed only when the name
// still names the file that was looked at.
void removeIfLeftover(const TFolder& folder, const char* name, std::time_t now)
{
    const int handle = ::openat(
        folder.Handle(), name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (handle < 0)
        return;
    struct stat opened
    {
    };
    struct stat named
    {
    };
    if (::fstat(handle, &opened) == 0 && S_ISREG(opened.st_mode) && opened.st_uid == ::geteuid()
        && now - opened.st_mtime > kLeftoverSeconds && ::flock(handle, LOCK_EX | LOCK_NB) == 0
        && ::fstatat(folder.Handle(), name, &named, AT_SYMLINK_NOFOLLOW) == 0
        && named.st_dev == opened.st_dev && named.st_ino == opened.st_ino)
        ::unlinkat(folder.Handle(), name, 0);
    ::close(handle);
}

// The folder's leftovers of killed saves; a folder that cannot be read is left alone.
void removeLeftovers(const TFolder& folder)
{
    const int listing = folder.OpenForReading();
    if (listing < 0)
        return;
    DIR* entries = ::fdopendir(listing);
    if (entries == nullptr) {
        ::close(listing);
        return;
    }
    const std::time_t now = std::time(nullptr);
    while (const dirent* entry = ::readdir(entries)) {
        if (isNewFileName(entry->d_name)
            && (entry->d_type == DT_REG || entry->d_type == DT_UNKNOWN))
            removeIfLeftover(folder, entry->d_name, now);
    }
    ::closedir(entries);
}

// The process's umask, read without changing it where the kernel tells it (Linux 4.7 and later).
mode_t currentUmask()
{
    if (std::FILE* status = std::fopen("/proc/self/status", "re")) {
        char line[256];
        unsigned mask = 0;
        bool found = false;
        while (!found && std::fgets(line, sizeof line, status) != nullptr)
            found = std::sscanf(line, "Umask: %o", &mask) == 1;
        std::fclose(status);
        if (found)
            return mode_t(mask);
    }
    const mode_t mask = ::umask(077);
    ::umask(mask);
    return mask;
}

std::string randomNewFileName()
{
    thread_local std::mt19937_64 generator {std::random_device {}()};
    std::uniform_int_distribution<std::size_t> pick(0, kNameCharacters.size() - 1);
    std::string name(kNewFilePrefix);
    for (std::size_t i = 0; i < kNewFileSuffixLength; ++i)
        name += kNameCharacters[pick(generator)];
    return name;
}

// The new file in the target's folder. It is removed again unless it has been put in place.
class TReplacement
{
public:
    // Created with at most the owner's permissions of the old file (`old`; for a new target 0600),
    // so that nobody else can open it before it has its final owner and permissions. Locked while
    // it is written, so that no other save takes it for a leftover.
    TReplacement(const TFolder& folder, const struct stat* old)
        : fFolder(folder)
    {
        const mode_t mode = old != nullptr ? old->st_mode & 0600 : 0600;
        for (int attempt = 0; attempt < 100 && fHandle < 0; ++attempt) {
            fName = randomNewFileName();
            fHandle = ::openat(fFolder.Handle(), fName.c_str(),
                O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
            if (fHandle < 0 && errno != EEXIST)
                break;
        }
        if (fHandle < 0) {
            fError = errno;
            fName.clear();
            return;
        }
        ::flock(fHandle, LOCK_EX | LOCK_NB);
    }
    ~TReplacement()
    {
        if (fHandle >= 0)
            ::close(fHandle);
        if (!fName.empty())
            ::unlinkat(fFolder.Handle(), fName.c_str(), 0);
    }
    TReplacement(const TReplacement&) = delete;
    TReplacement& operator=(const TReplacement&) = delete;

    bool Created() const { return fHandle >= 0; }
    const std::string& Name() const { return fName; }
    // Why the last step failed (an errno value).
    int Error() const { return fError; }

    // The permissions of a new file: 0666 less the umask.
    void TakeNewFilePermissions() const
    {
        [[maybe_unused]] const int given = ::fchmod(fHandle, 0666 & ~currentUmask());
    }

    // The old file's owner where the process may give it (root), then its permissions; in this
    // order because giving an owner clears the set-user-ID and set-group-ID bits.
    void TakeAttributesOf(const struct stat& old) const
    {
        // Giving the owner fails for other users; the permissions are kept all the same.
        if (old.st_uid != ::geteuid() || old.st_gid != ::getegid()) {
            [[maybe_unused]] const int owned = ::fchown(fHandle, old.st_uid, old.st_gid);
        }
        [[maybe_unused]] const int kept = ::fchmod(fHandle, old.st_mode & 07777);
    }

    bool WriteAll(std::string_view bytes)
    {
        while (!bytes.empty()) {
            const std::size_t chunk = std::min<std::size_t>(bytes.size(), 1u << 30);
            const ssize_t written = ::write(fHandle, bytes.data(), chunk);
            if (written < 0 && errno == EINTR)
                continue;
            if (written <= 0)
                return Failed(written < 0 ? errno : ENOSPC);
            bytes.remove_prefix(std::size_t(written));
        }
        return true;
    }

    // Syncs the data to the disk and closes the file; a failure of either is a failed write.
    bool SyncAndClose()
    {
        const bool synced = ::fsync(fHandle) == 0;
        const int syncError = errno;
        const bool closed = ::close(fHandle) == 0;
        fHandle = -1;
        return !synced ? Failed(syncError) : closed || Failed(errno);
    }

    bool RenameTo(const std::string& name)
    {
        if (::renameat(fFolder.Handle(), fName.c_str(), fFolder.Handle(), name.c_str()) != 0)
            return Failed(errno);
        fName.clear();
        return true;
    }

private:
    bool Failed(int error)
    {
        fError = error;
        return false;
    }

    const TFolder& fFolder;
    std::string fName;
    int fHandle = -1;
    int fError = 0;
};

// Makes the rename itself last through a crash; the new file is in place whether or not this
// succeeds.
void syncFolder(const TFolder& folder)
{
    const int handle = folder.OpenForReading();
    if (handle < 0)
        return;
    ::fsync(handle);
    ::close(handle);
}

} // namespace

void ReplaceFileAtomically(
    const std::string& path, std::string_view bytes, const TNewFileHook& created)
{
    const std::optional<std::string> followed = followedLinks(path);
    if (!followed)
        throw EFCreateError(path, SystemReason(ELOOP));
    const std::string& target = *followed;
    struct stat old
    {
    };
    const bool exists = ::stat(target.c_str(), &old) == 0;
    if (exists && !S_ISREG(old.st_mode))
        throw EFCreateError(path,
            ExceptionText(
                "Exception", QT_TRANSLATE_NOOP("Exception", "通常のファイルではありません")));
    if (exists && ::access(target.c_str(), W_OK) != 0)
        throw EFCreateError(path, SystemReason(errno));
    const TFolder folder(folderOf(target));
    if (!folder.Opened())
        throw EFCreateError(path, SystemReason(errno));
    removeLeftovers(folder);
    TReplacement replacement(folder, exists ? &old : nullptr);
    if (!replacement.Created())
        throw EFCreateError(path, SystemReason(replacement.Error()));
    if (created)
        created(folderOf(target) + '/' + replacement.Name());
    if (exists)
        replacement.TakeAttributesOf(old);
    else
        replacement.TakeNewFilePermissions();
    if (!replacement.WriteAll(bytes) || !replacement.SyncAndClose()
        || !replacement.RenameTo(nameOf(target)))
        throw EFCreateError(path, SystemReason(replacement.Error()));
    syncFolder(folder);
}
