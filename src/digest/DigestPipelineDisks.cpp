#include "DigestComponentSet.h"
#include "DigestPipeline.h"
#include "RotatingDisk.h"
#include "ThreadWaits.h"

#include <cstdlib>
#include <cstring>
#include <system_error>

// The pipeline's rotating disks: which devices lie on one, the queue of each and its reader, which
// reads the queue in the order the files were submitted.

using dcp::LookFor;
using dcp::SleepOn;
using dcp::Wake;

namespace {

// Rotating disks with a reader of their own; files on further disks are read as on any other.
constexpr std::size_t kMostDisks = 64;

// What ORVEX_ROTATING asks for.
enum class TRotatingOverride {
    kNone,
    kEveryFileWaits, // "all"
    kEveryDiskRotates, // "disks"
};

TRotatingOverride RotatingOverride()
{
    const char* text = std::getenv("ORVEX_ROTATING");
    if (text != nullptr && std::strcmp(text, "all") == 0)
        return TRotatingOverride::kEveryFileWaits;
    if (text != nullptr && std::strcmp(text, "disks") == 0)
        return TRotatingOverride::kEveryDiskRotates;
    return TRotatingOverride::kNone;
}

} // namespace

void TDigestPipeline::FillDiskQuestions(TDigestPipelineOptions& options)
{
    const TRotatingOverride override = RotatingOverride();
    if (!options.rotatingDisk) {
        if (override == TRotatingOverride::kNone)
            options.rotatingDisk = [](uint64_t device) { return RotatingDiskOf(device); };
        else
            options.rotatingDisk = [](uint64_t device) { return std::optional<uint64_t>(device); };
    }
    if (!options.whollyCached) {
        if (override == TRotatingOverride::kEveryFileWaits)
            options.whollyCached = [](int, uint64_t) { return false; };
        else
            options.whollyCached
                = [](int handle, uint64_t size) { return WhollyCached(handle, size); };
    }
}

TDigestPipeline::TDisk* TDigestPipeline::DiskOfDevice(uint64_t device)
{
    const std::lock_guard lock(disksMutex_);
    if (const auto known = diskOfDevice_.find(device); known != diskOfDevice_.end())
        return known->second;
    TDisk* disk = nullptr;
    if (const std::optional<uint64_t> id = options_.rotatingDisk(device)) {
        if (auto found = disks_.find(*id); found != disks_.end()) {
            disk = found->second.get();
        } else if (disks_.size() < kMostDisks) {
            TDisk& made = *disks_.emplace(*id, std::make_unique<TDisk>()).first->second;
            // Counted first, so that the reader never counts itself asleep among fewer readers.
            diskReaders_.fetch_add(1);
            try {
                made.reader = std::thread([this, &made] { ReadDisk(made); });
                disk = &made;
            } catch (const std::system_error&) {
                // No thread to be had: the disk's files are read as any others.
                diskReaders_.fetch_sub(1);
                disks_.erase(*id);
            }
        }
    }
    diskOfDevice_.emplace(device, disk);
    return disk;
}

void TDigestPipeline::Sort(uint64_t sequence)
{
    Place(sequence).stage = kSorted;
    // Any thread that sorts a file moves the count on as far as the files are sorted; one that
    // stops at a file still queued leaves the rest to that file's worker, which looks at the
    // count after sorting its file, so the count never stays behind a sorted file.
    uint64_t front = sorted_.load();
    while (front < claimed_.load() && Place(front).stage.load() != kQueued) {
        // A failed exchange loads the count another thread moved it to.
        if (sorted_.compare_exchange_weak(front, front + 1))
            ++front;
    }
    WakeDiskReaders();
}

void TDigestPipeline::PutInQueue(TDisk& disk, uint64_t sequence)
{
    {
        const std::lock_guard lock(disk.mutex);
        disk.waiting.push(sequence);
    }
    Sort(sequence);
}

void TDigestPipeline::WakeDiskReaders()
{
    // Read after the change the reader waits for; a reader counts itself before it looks again,
    // so either this sees it or it sees the change.
    if (sleepingDiskReaders_.load() > 0) {
        diskWork_.fetch_add(1);
        Wake(diskWork_, UINT32_MAX);
    }
}

void TDigestPipeline::ReadDisk(TDisk& disk)
{
    TDigestComponentSet components;
    const TJob* current = nullptr;
    const TFileDigestControl control = ThreadControl(current);
    while (const std::optional<uint64_t> sequence = NextOnDisk(disk)) {
        TJob& job = Place(*sequence);
        current = &job;
        job.outcome.Clear();
        DigestJob(job, components.All(), control);
        Finish(job);
    }
}

std::optional<uint64_t> TDigestPipeline::TakeReady(TDisk& disk)
{
    const std::lock_guard lock(disk.mutex);
    if (disk.waiting.empty() || disk.waiting.top() >= sorted_.load())
        return std::nullopt;
    const uint64_t sequence = disk.waiting.top();
    disk.waiting.pop();
    return sequence;
}

std::optional<uint64_t> TDigestPipeline::NextOnDisk(TDisk& disk)
{
    for (;;) {
        if (abandoned_.load())
            return std::nullopt;
        if (const std::optional<uint64_t> sequence = TakeReady(disk))
            return sequence;
        if (HasSpareCore())
            if (const std::optional<uint64_t> sequence = LookFor(kLookFor, [&] {
                    return abandoned_.load(std::memory_order_relaxed) ? std::nullopt
                                                                      : TakeReady(disk);
                }))
                return sequence;
        const uint32_t seen = diskWork_.load();
        sleepingDiskReaders_.fetch_add(1);
        if (!abandoned_.load()) {
            std::optional<uint64_t> sequence = TakeReady(disk);
            if (sequence) {
                sleepingDiskReaders_.fetch_sub(1);
                return sequence;
            }
            SleepOn(diskWork_, seen);
        }
        sleepingDiskReaders_.fetch_sub(1);
    }
}
