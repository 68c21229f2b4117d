#include "FolderListing.h"

#include "platform/base/RunOnThreads.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <dirent.h>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <sys/stat.h>

namespace {

struct DirCloser
{
    void operator()(DIR* dir) const { closedir(dir); }
};

void FillFromStat(TFolderEntry& entry, const struct stat& info)
{
    entry.isFolder = S_ISDIR(info.st_mode);
    entry.folderId = {info.st_dev, info.st_ino};
    entry.size = S_ISREG(info.st_mode) ? qint64(info.st_size) : 0;
    entry.modified = qint64(info.st_mtim.tv_sec);
}

// Follows a link to what it names; a broken link is described by the link itself.
bool StatEntry(int folderFd, const char* name, struct stat& info)
{
    if (fstatat(folderFd, name, &info, AT_SYMLINK_NOFOLLOW) != 0)
        return false;
    if (S_ISLNK(info.st_mode)) {
        struct stat target;
        if (fstatat(folderFd, name, &target, 0) == 0)
            info = target;
    }
    return true;
}

bool IsDotOrDotDot(const char* name)
{
    return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

} // namespace

std::optional<std::vector<TFolderEntry>> ListFolder(const QByteArray& folderPath)
{
    std::unique_ptr<DIR, DirCloser> dir(opendir(folderPath.constData()));
    if (!dir)
        return std::nullopt;
    const int fd = dirfd(dir.get());
    std::vector<TFolderEntry> entries;
    while (const dirent* item = readdir(dir.get())) {
        if (!IsDotOrDotDot(item->d_name))
            entries.emplace_back().name = QByteArray(item->d_name);
    }
    // The stats are most of a listing's time, each a name looked up in the folder: a large folder
    // shares them out among threads, each taking blocks of entries in turn.
    constexpr std::size_t kBlock = 64;
    std::vector<char> listed(entries.size(), 0);
    std::atomic<std::size_t> nextBlock {0};
    RunOnThreads(ThreadsFor(entries.size(), 2 * kBlock), [&](bool) {
        for (;;) {
            const std::size_t first = nextBlock.fetch_add(kBlock);
            if (first >= entries.size())
                break;
            const std::size_t end = std::min(entries.size(), first + kBlock);
            for (std::size_t i = first; i < end; ++i) {
                struct stat info;
                if (StatEntry(fd, entries[i].name.constData(), info)) {
                    FillFromStat(entries[i], info);
                    listed[i] = 1;
                }
            }
        }
    });
    // An entry removed while listing is left out.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (!listed[i])
            continue;
        if (kept != i)
            entries[kept] = std::move(entries[i]);
        ++kept;
    }
    entries.resize(kept);
    return entries;
}

std::optional<TFolderEntry> StatPath(const QByteArray& path)
{
    struct stat info;
    if (!StatEntry(AT_FDCWD, path.constData(), info))
        return std::nullopt;
    TFolderEntry entry;
    entry.name = path.mid(path.lastIndexOf('/') + 1);
    FillFromStat(entry, info);
    return entry;
}

bool TEnteredFolders::Enter(const TFolderId& id)
{
    return entered_.insert(id).second;
}

std::size_t TEnteredFolders::THash::operator()(const TFolderId& id) const
{
    return std::hash<std::uint64_t>()(std::uint64_t(id.inode) * 0x9E3779B97F4A7C15u ^ id.device);
}
