#include "RotatingDisk.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <fstream>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#include <vector>

namespace {

std::optional<std::string> FirstLine(const std::string& path)
{
    std::ifstream file(path);
    std::string line;
    if (!std::getline(file, line))
        return std::nullopt;
    return line;
}

// "MAJOR:MINOR" as a device number.
std::optional<uint64_t> ParseDeviceNumber(const std::string& text)
{
    unsigned major = 0, minor = 0;
    char end = 0;
    if (std::sscanf(text.c_str(), "%u:%u%c", &major, &minor, &end) != 2)
        return std::nullopt;
    return uint64_t(makedev(major, minor));
}

// The name of the driver bound to a disk's device ("virtio_blk", "sd"), if any.
std::string DriverOf(const std::string& disk)
{
    char target[PATH_MAX];
    const ssize_t length = ::readlink((disk + "/device/driver").c_str(), target, sizeof target);
    if (length <= 0)
        return {};
    const std::string link(target, std::size_t(length));
    return link.substr(link.find_last_of('/') + 1);
}

// The page cache is asked in spans of this many bytes, so that a file with a page missing near
// its start is judged without walking the rest.
constexpr uint64_t kCacheSpan = uint64_t(64) << 20;

uint64_t PagesIn(uint64_t bytes)
{
    static const uint64_t page = uint64_t(::sysconf(_SC_PAGESIZE));
    return (bytes + page - 1) / page;
}

// cachestat(2), Linux 6.5 and later; the headers may be older than the kernel. Its number is the
// same on every architecture that has the common system call table.
#if defined(SYS_cachestat)
constexpr long kCachestatCall = SYS_cachestat;
#elif defined(__x86_64__) || defined(__aarch64__) || defined(__riscv)
constexpr long kCachestatCall = 451;
#else
constexpr long kCachestatCall = -1;
#endif

struct TCachestatRange
{
    uint64_t offset;
    uint64_t length;
};

struct TCachestat
{
    uint64_t cached;
    uint64_t dirty;
    uint64_t writeback;
    uint64_t evicted;
    uint64_t recentlyEvicted;
};

// Set once the kernel has said it has no cachestat (ENOSYS), or a filter forbids it.
std::atomic<bool> noCachestat {kCachestatCall < 0};

// Whether every page of the first `size` bytes is cached; nothing when cachestat cannot tell.
std::optional<bool> CachedByCachestat(int handle, uint64_t size)
{
    for (uint64_t offset = 0; offset < size; offset += kCacheSpan) {
        const uint64_t length = std::min(kCacheSpan, size - offset);
        TCachestatRange range {offset, length};
        TCachestat status {};
        if (::syscall(kCachestatCall, handle, &range, &status, 0) != 0) {
            if (errno == ENOSYS || errno == EPERM)
                noCachestat = true;
            return std::nullopt;
        }
        if (status.cached < PagesIn(length))
            return false;
    }
    return true;
}

bool CachedByMapping(int handle, uint64_t size)
{
    std::vector<unsigned char> resident;
    for (uint64_t offset = 0; offset < size; offset += kCacheSpan) {
        const uint64_t length = std::min(kCacheSpan, size - offset);
        void* mapping = ::mmap(nullptr, length, PROT_READ, MAP_SHARED, handle, off_t(offset));
        if (mapping == MAP_FAILED)
            return false;
        resident.resize(PagesIn(length));
        const bool asked = ::mincore(mapping, length, resident.data()) == 0;
        ::munmap(mapping, length);
        // mincore's lowest bit of a page's byte says it is in memory.
        const auto inMemory = [](unsigned char page) { return (page & 1) != 0; };
        if (!asked || !std::all_of(resident.begin(), resident.end(), inMemory))
            return false;
    }
    return true;
}

} // namespace

std::optional<uint64_t> RotatingDiskOf(uint64_t device, const std::string& sysfs)
{
    const std::string entry = sysfs + "/dev/block/" + std::to_string(major(dev_t(device))) + ":"
        + std::to_string(minor(dev_t(device)));
    // The entry is a link into the block tree; a partition's folder sits inside its disk's.
    const bool partition = ::access((entry + "/partition").c_str(), F_OK) == 0;
    const std::string disk = partition ? entry + "/.." : entry;
    if (FirstLine(disk + "/queue/rotational") != "1" || DriverOf(disk) == "virtio_blk")
        return std::nullopt;
    if (!partition)
        return device;
    if (const auto line = FirstLine(disk + "/dev"))
        return ParseDeviceNumber(*line);
    return std::nullopt;
}

bool WhollyCached(int handle, uint64_t size, TCacheQuestion question)
{
    if (size == 0)
        return true;
    if (question == TCacheQuestion::kBest && !noCachestat.load(std::memory_order_relaxed))
        if (const std::optional<bool> cached = CachedByCachestat(handle, size))
            return *cached;
    return CachedByMapping(handle, size);
}
