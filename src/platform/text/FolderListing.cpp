#include "FolderListing.h"

#include "platform/base/RunOnThreads.h"

#include <algorithm>
#include <array>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <dirent.h>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <mutex>
#include <sys/stat.h>
#include <system_error>
#include <thread>

namespace {

struct DirCloser
{
    void operator()(DIR* dir) const { closedir(dir); }
};

void FillFromStat(TFolderEntry& entry, const struct stat& info)
{
    entry.isFolder = S_ISDIR(info.st_mode);
    entry.folderId = {info.st_dev, info.st_ino};
    // Folders, devices and broken links count as 0 bytes.
    entry.size = S_ISREG(info.st_mode) ? qint64(info.st_size) : 0;
    entry.modified = qint64(info.st_mtim.tv_sec);
}

// Follows a link to what it names; a broken link is described by the link itself.
bool StatEntry(int folderFd, const char* name, struct stat& info)
{
    // Asking about the link itself first keeps a broken link in the listing.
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
    // Names such as "..." and ".a" pass as ordinary entries.
    return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

// A run of a listing's entries in the folder's order, named first and stat'ed after.
struct TNamedBlock
{
    static constexpr std::size_t kSize = 64;
    std::array<TFolderEntry, kSize> entries;
    std::array<bool, kSize> found {};
    std::size_t count = 0;
};

// The stats are most of a listing's time, each a name looked up in the folder. The thread that
// reads the names hands each full block of them on; once a folder has shown itself large, helper
// threads stat the blocks while the names are still being read, and the reading thread joins
// them at the end.
class TSharedStats
{
public:
    explicit TSharedStats(int folderFd)
        : folderFd_(folderFd)
    {
    }

    ~TSharedStats()
    {
        Finish();
        helpers_.clear();
    }

    // On the reading thread.
    void Add(const char* name)
    {
        if (blocks_.empty() || blocks_.back()->count == TNamedBlock::kSize) {
            if (!blocks_.empty())
                Post(blocks_.back().get());
            blocks_.push_back(std::make_unique<TNamedBlock>());
        }
        TNamedBlock& block = *blocks_.back();
        block.entries[block.count++].name = QByteArray(name);
    }

    // On the reading thread, once every name is read: the entries found, in the folder's order.
    std::vector<TFolderEntry> Entries()
    {
        if (!blocks_.empty())
            Post(blocks_.back().get());
        Finish();
        while (TNamedBlock* block = Take(false))
            Stat(*block);
        helpers_.clear();
        std::vector<TFolderEntry> entries;
        entries.reserve(blocks_.size() * TNamedBlock::kSize);
        for (const auto& block : blocks_) {
            for (std::size_t i = 0; i < block->count; ++i) {
                if (block->found[i]) // an entry removed while listing is left out
                    entries.push_back(std::move(block->entries[i]));
            }
        }
        return entries;
    }

private:
    // Blocks handed on before the helpers start; the folder is large enough for them then.
    static constexpr std::size_t kBlocksBeforeHelpers = 2;

    void Post(TNamedBlock* block)
    {
        {
            const std::lock_guard lock(mutex_);
            waiting_.push_back(block);
        }
        ready_.notify_one();
        if (++posted_ == kBlocksBeforeHelpers)
            StartHelpers();
    }

    void Finish()
    {
        {
            const std::lock_guard lock(mutex_);
            finished_ = true;
        }
        ready_.notify_all();
    }

    // The next block to stat; null when none is left (or, without `wait`, none is waiting).
    TNamedBlock* Take(bool wait)
    {
        std::unique_lock lock(mutex_);
        if (wait)
            ready_.wait(lock, [this] { return !waiting_.empty() || finished_; });
        if (waiting_.empty())
            return nullptr;
        TNamedBlock* block = waiting_.front();
        waiting_.pop_front();
        return block;
    }

    void Stat(TNamedBlock& block) const
    {
        for (std::size_t i = 0; i < block.count; ++i) {
            struct stat info;
            block.found[i] = StatEntry(folderFd_, block.entries[i].name.constData(), info);
            if (block.found[i])
                FillFromStat(block.entries[i], info);
        }
    }

    // More helpers than this cost more to start than they save: a folder's stats are a few
    // milliseconds, and they all look names up in the one folder.
    static constexpr std::size_t kMostHelpers = 3;

    void StartHelpers()
    {
        const std::size_t helpers = std::min(UsableCores() - 1, kMostHelpers);
        try {
            while (helpers_.size() < helpers) {
                helpers_.emplace_back([this] {
                    while (TNamedBlock* block = Take(true))
                        Stat(*block);
                });
            }
        } catch (const std::system_error&) {
            // The helpers started, and the reading thread at the end, do the stats.
        }
    }

    const int folderFd_;
    std::vector<std::unique_ptr<TNamedBlock>> blocks_; // only the reading thread touches this
    std::size_t posted_ = 0;
    std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<TNamedBlock*> waiting_;
    bool finished_ = false;
    // Last, so that they are joined before the rest goes.
    std::vector<std::jthread> helpers_;
};

} // namespace

std::optional<std::vector<TFolderEntry>> ListFolder(const QByteArray& folderPath)
{
    std::unique_ptr<DIR, DirCloser> dir(opendir(folderPath.constData()));
    if (!dir)
        return std::nullopt;
    TSharedStats stats(dirfd(dir.get()));
    while (const dirent* item = readdir(dir.get())) {
        if (!IsDotOrDotDot(item->d_name))
            stats.Add(item->d_name);
    }
    return stats.Entries();
}

std::optional<TFolderEntry> StatPath(const QByteArray& path)
{
    struct stat info;
    if (!StatEntry(AT_FDCWD, path.constData(), info))
        return std::nullopt;
    TFolderEntry entry;
    // Without a slash lastIndexOf gives -1, so the name starts at 0 and is the whole path.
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
