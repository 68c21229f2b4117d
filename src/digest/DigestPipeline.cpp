#include "DigestPipeline.h"

#include "DigestComponentSet.h"
#include "RotatingDisk.h"

#include <cstdlib>
#include <sys/stat.h>

namespace {

// Keeps the messages of one file for the user-interface thread to show.
class TRecordingReporter : public TFileDigestReporter
{
public:
    explicit TRecordingReporter(std::vector<std::string>& messages)
        : messages_(messages)
    {
    }
    void ShowMessage(const std::string& text) override { messages_.push_back(text); }

private:
    std::vector<std::string>& messages_;
};

constexpr unsigned kMostWorkers = 1024;

} // namespace

unsigned TDigestPipeline::WorkerCount(unsigned requested)
{
    if (requested > 0)
        return std::min(requested, kMostWorkers);
    if (const char* text = std::getenv("ORVEX_DIGEST_THREADS")) {
        char* end = nullptr;
        const unsigned long count = std::strtoul(text, &end, 10);
        if (end != text && *end == '\0' && count > 0)
            return unsigned(std::min<unsigned long>(count, kMostWorkers));
    }
    return std::max(1u, std::thread::hardware_concurrency());
}

TDigestPipeline::TDigestPipeline(TDigestPipelineOptions options)
    : options_(std::move(options))
{
    if (!options_.rotatingDisk)
        options_.rotatingDisk = [](uint64_t device) { return RotatingDiskOf(device); };
    const unsigned count = WorkerCount(options_.workers);
    workers_.reserve(count);
    try {
        for (unsigned i = 0; i < count; ++i)
            workers_.emplace_back([this] { Work(); });
    } catch (...) {
        Stop();
        throw;
    }
}

TDigestPipeline::~TDigestPipeline()
{
    Stop();
}

void TDigestPipeline::Stop()
{
    {
        const std::lock_guard lock(queueMutex_);
        abandoned_ = true;
        queued_.clear();
    }
    jobQueued_.notify_all();
    for (std::thread& worker : workers_)
        worker.join();
    workers_.clear();
}

void TDigestPipeline::Submit(std::string path, uint8_t digestType)
{
    TJob& job = inFlight_.emplace_back();
    job.path = std::move(path);
    job.digestType = digestType;
    const std::lock_guard lock(queueMutex_);
    queued_.push_back(&job);
    // One worker is woken for a batch; each wakes the next while files are left (NextJob).
    if (queued_.size() == 1 && sleepingWorkers_ > 0)
        jobQueued_.notify_one();
}

std::optional<TDigestOutcome> TDigestPipeline::TakeNext(std::chrono::nanoseconds wait)
{
    if (inFlight_.empty())
        return std::nullopt;
    TJob& front = inFlight_.front();
    if (!front.done) {
        std::unique_lock lock(doneMutex_);
        takerWaiting_ = true;
        const bool done = jobDone_.wait_for(lock, wait, [&front] { return front.done.load(); });
        takerWaiting_ = false;
        if (!done)
            return std::nullopt;
    }
    TDigestOutcome outcome = std::move(front.outcome);
    inFlight_.pop_front();
    return outcome;
}

void TDigestPipeline::Work()
{
    TDigestComponentSet components;
    while (TJob* job = NextJob()) {
        DigestJob(*job, components.All());
        job->done = true;
        // The lock orders this against the taker's look at the flag before it sleeps.
        if (takerWaiting_) {
            {
                const std::lock_guard lock(doneMutex_);
            }
            jobDone_.notify_all();
        }
    }
}

TDigestPipeline::TJob* TDigestPipeline::NextJob()
{
    std::unique_lock lock(queueMutex_);
    ++sleepingWorkers_;
    jobQueued_.wait(lock, [this] { return abandoned_ || !queued_.empty(); });
    --sleepingWorkers_;
    if (abandoned_)
        return nullptr;
    TJob* job = queued_.front();
    queued_.pop_front();
    // Submit wakes one worker for a batch; each wakes the next while files are left, so the
    // submitting thread pays for one wake-up instead of one per file.
    if (!queued_.empty() && sleepingWorkers_ > 0)
        jobQueued_.notify_one();
    return job;
}

void TDigestPipeline::DigestJob(TJob& job, TDigestComponents components)
{
    TRecordingReporter reporter(job.outcome.messages);
    TFileDigestControl control;
    control.cancel = &abandoned_;
    if (options_.afterRead)
        control.afterRead = [&](uint64_t delivered) { options_.afterRead(job.path, delivered); };
    try {
        const std::unique_lock disk = LockDiskOf(job.path);
        job.outcome.value
            = ComputeFileDigestText(components, job.path, job.digestType, reporter, control);
    } catch (...) {
        job.outcome.error = std::current_exception();
    }
}

std::unique_lock<std::mutex> TDigestPipeline::LockDiskOf(const std::string& path)
{
    struct stat info;
    if (::stat(path.c_str(), &info) != 0)
        return {};
    std::mutex* diskLock = nullptr;
    {
        const std::lock_guard lock(disksMutex_);
        const uint64_t device = uint64_t(info.st_dev);
        auto known = diskOfDevice_.find(device);
        if (known == diskOfDevice_.end())
            known = diskOfDevice_.emplace(device, options_.rotatingDisk(device)).first;
        if (!known->second)
            return {};
        std::unique_ptr<std::mutex>& slot = diskLocks_[*known->second];
        if (!slot)
            slot = std::make_unique<std::mutex>();
        diskLock = slot.get();
    }
    return std::unique_lock(*diskLock);
}
