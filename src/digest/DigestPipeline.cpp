#include "DigestPipeline.h"

#include "DigestComponentSet.h"
#include "RotatingDisk.h"

#include <cstdlib>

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
constexpr std::chrono::microseconds kLookAgainFor {30};

inline void CpuRelax()
{
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
}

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
    diskFree_.notify_all();
    for (std::thread& worker : workers_)
        worker.join();
    workers_.clear();
}

void TDigestPipeline::Submit(std::string path, uint8_t digestType)
{
    TJob& job = inFlight_.emplace_back();
    job.sequence = nextSequence_++;
    job.path = std::move(path);
    job.digestType = digestType;
    ++notHandedOver_;
}

void TDigestPipeline::HandOverSubmitted()
{
    if (notHandedOver_ == 0)
        return;
    const std::size_t batch = notHandedOver_;
    const auto first = inFlight_.end() - std::ptrdiff_t(batch);
    notHandedOver_ = 0;
    const std::lock_guard lock(queueMutex_);
    const bool wasEmpty = queued_.empty();
    for (auto job = first; job != inFlight_.end(); ++job) {
        // Claimed before any worker can take it, so that the disk turns follow this order.
        turns_.emplace(job->sequence, TDiskTurn {});
        queued_.push_back(&*job);
    }
    // For a batch the sleeping workers are woken at once, in one call, rather than one after
    // another (NextJob wakes the next while files are left).
    if (wasEmpty && sleepingWorkers_ > 0) {
        if (batch > 1)
            jobQueued_.notify_all();
        else
            jobQueued_.notify_one();
    }
}

std::optional<TDigestOutcome> TDigestPipeline::TakeNext(std::chrono::nanoseconds wait)
{
    HandOverSubmitted();
    if (inFlight_.empty() || !AwaitDone(inFlight_.front(), wait))
        return std::nullopt;
    TDigestOutcome outcome = std::move(inFlight_.front().outcome);
    inFlight_.pop_front();
    return outcome;
}

bool TDigestPipeline::AwaitDone(const TJob& job, std::chrono::nanoseconds wait)
{
    // Small files are done within microseconds: looking again for a while is cheaper than
    // sleeping and being woken.
    const auto lookUntil = std::chrono::steady_clock::now()
        + std::min<std::chrono::nanoseconds>(wait, kLookAgainFor);
    while (!job.done.load(std::memory_order_acquire)) {
        if (std::chrono::steady_clock::now() >= lookUntil)
            break;
        CpuRelax();
    }
    if (job.done.load(std::memory_order_acquire))
        return true;
    std::unique_lock lock(doneMutex_);
    takerWaiting_ = true;
    const bool done = jobDone_.wait_for(lock, wait, [&job] { return job.done.load(); });
    takerWaiting_ = false;
    return done;
}

void TDigestPipeline::Work()
{
    TDigestComponentSet components;
    TKnownDevice lastDevice;
    std::optional<uint64_t> finished;
    while (TJob* job = NextJob(finished)) {
        DigestJob(*job, components.All(), lastDevice);
        // Once done, the job may be taken and gone at any moment.
        finished = job->sequence;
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

TDigestPipeline::TJob* TDigestPipeline::NextJob(std::optional<uint64_t> finished)
{
    std::unique_lock lock(queueMutex_);
    // The file just digested gives up its turn here, under the lock taken anyway.
    if (finished) {
        turns_.erase(*finished);
        if (diskWaiters_ > 0)
            diskFree_.notify_all();
    }
    ++sleepingWorkers_;
    jobQueued_.wait(lock, [this] { return abandoned_ || !queued_.empty(); });
    --sleepingWorkers_;
    if (abandoned_)
        return nullptr;
    TJob* job = queued_.front();
    queued_.pop_front();
    // A file handed over alone woke one worker; while files are left, each wakes the next.
    if (!queued_.empty() && sleepingWorkers_ > 0)
        jobQueued_.notify_one();
    return job;
}

void TDigestPipeline::DigestJob(TJob& job, TDigestComponents components, TKnownDevice& lastDevice)
{
    TRecordingReporter reporter(job.outcome.messages);
    TFileDigestControl control;
    control.cancel = &abandoned_;
    if (options_.afterRead)
        control.afterRead = [&](uint64_t delivered) { options_.afterRead(job.path, delivered); };
    control.opened = [&](uint64_t device) {
        if (!lastDevice.known || lastDevice.device != device)
            lastDevice = {true, device, RotatingDiskOfDevice(device)};
        AwaitDiskTurn(job.sequence, lastDevice.disk);
    };
    try {
        job.outcome.value
            = ComputeFileDigestText(components, job.path, job.digestType, reporter, control);
    } catch (...) {
        job.outcome.error = std::current_exception();
    }
}

std::optional<uint64_t> TDigestPipeline::RotatingDiskOfDevice(uint64_t device)
{
    const std::lock_guard lock(disksMutex_);
    auto known = diskOfDevice_.find(device);
    if (known == diskOfDevice_.end())
        known = diskOfDevice_.emplace(device, options_.rotatingDisk(device)).first;
    return known->second;
}

void TDigestPipeline::AwaitDiskTurn(uint64_t sequence, std::optional<uint64_t> disk)
{
    // A file that is not on a rotating disk reads at once and takes no lock; until it is done it
    // counts, for the files after it, as one that may still read their disk.
    if (!disk)
        return;
    std::unique_lock lock(queueMutex_);
    turns_[sequence] = {true, disk};
    // Every earlier file is claimed already; wait while one of them may still read this disk.
    const auto clear = [&] {
        for (auto turn = turns_.begin(); turn != turns_.end() && turn->first < sequence; ++turn)
            if (!turn->second.opened || turn->second.disk == disk)
                return false;
        return true;
    };
    ++diskWaiters_;
    diskFree_.wait(lock, [&] { return abandoned_ || clear(); });
    --diskWaiters_;
}
