#include "DigestPipeline.h"

#include "DigestComponentSet.h"
#include "RotatingDisk.h"

#include <cstdlib>

#include <linux/futex.h>
#include <sched.h>
#include <sys/syscall.h>
#include <unistd.h>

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
// How long a thread with nothing to do looks for its next file or result before it sleeps: more
// than a few small files take, less than a sleep and a wake-up cost in a virtual machine.
constexpr std::chrono::microseconds kLookFor {100};

inline void CpuRelax()
{
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
}

// Asks `found` again and again for up to `span`, with short pauses between the questions; what
// it found last.
template<typename Found> auto LookFor(std::chrono::nanoseconds span, Found found)
{
    const auto until = std::chrono::steady_clock::now() + span;
    for (;;) {
        auto result = found();
        if (result || std::chrono::steady_clock::now() >= until)
            return result;
        for (int i = 0; i < 16; ++i)
            CpuRelax();
    }
}

// Threads sleep on a word with the kernel's futex: until the word no longer holds what the
// sleeper saw, or the time is up. A woken thread takes no lock on its way out, so waking many
// workers at once does not make them queue for one.
static_assert(sizeof(std::atomic<uint32_t>) == sizeof(uint32_t)
    && std::atomic<uint32_t>::is_always_lock_free);

uint32_t* FutexWord(std::atomic<uint32_t>& word)
{
    return reinterpret_cast<uint32_t*>(&word);
}

void SleepOn(std::atomic<uint32_t>& word, uint32_t seen,
    std::optional<std::chrono::nanoseconds> wait = std::nullopt)
{
    timespec limit {};
    if (wait) {
        limit.tv_sec = time_t(wait->count() / 1000000000);
        limit.tv_nsec = long(wait->count() % 1000000000);
    }
    ::syscall(SYS_futex, FutexWord(word), FUTEX_WAIT_PRIVATE, seen, wait ? &limit : nullptr,
        nullptr, 0);
}

void Wake(std::atomic<uint32_t>& word, uint32_t count)
{
    ::syscall(SYS_futex, FutexWord(word), FUTEX_WAKE_PRIVATE,
        int(std::min<uint32_t>(count, INT32_MAX)), nullptr, nullptr, 0);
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
    return AvailableCores();
}

unsigned TDigestPipeline::AvailableCores()
{
    // The cores this process may run on (taskset, a container's CPU set), not those the machine has.
    cpu_set_t allowed;
    if (::sched_getaffinity(0, sizeof allowed, &allowed) == 0 && CPU_COUNT(&allowed) > 0)
        return unsigned(CPU_COUNT(&allowed));
    return std::max(1u, std::thread::hardware_concurrency());
}

TDigestPipeline::TDigestPipeline(TDigestPipelineOptions options)
    : options_(std::move(options))
    , capacity_(2 * std::size_t(WorkerCount(options_.workers)))
    , ring_(std::make_unique<TJob[]>(capacity_))
    , cores_(AvailableCores())
{
    if (!options_.rotatingDisk)
        options_.rotatingDisk = [](uint64_t device) { return RotatingDiskOf(device); };
    const std::size_t count = capacity_ / 2;
    workers_.reserve(count);
    try {
        for (std::size_t i = 0; i < count; ++i)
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
    abandoned_ = true;
    handOvers_.fetch_add(1);
    Wake(handOvers_, UINT32_MAX);
    {
        const std::lock_guard lock(turnMutex_);
    }
    diskFree_.notify_all();
    for (std::thread& worker : workers_)
        worker.join();
    workers_.clear();
}

void TDigestPipeline::Submit(std::string path, uint8_t digestType)
{
    TJob& job = Place(submitted_);
    job.path = std::move(path);
    job.digestType = digestType;
    job.outcome = {};
    // The sequence before the stage: a worker that sees the new stage sees the new sequence.
    job.sequence = submitted_;
    job.stage = kQueued;
    ++submitted_;
}

void TDigestPipeline::HandOverSubmitted()
{
    const uint64_t before = handedOver_.load(std::memory_order_relaxed);
    if (before == submitted_)
        return;
    handedOver_ = submitted_;
    handOvers_.fetch_add(1);
    // Workers that are awake claim files without being asked. One sleeping worker is woken
    // here; each woken worker wakes the next while files are left (NextJob), so the cost of the
    // wake-ups is spread over the workers rather than paid here, on the user-interface thread.
    if (sleepingWorkers_.load() > 0)
        Wake(handOvers_, 1);
}

std::optional<TDigestOutcome> TDigestPipeline::TakeNext(std::chrono::nanoseconds wait)
{
    HandOverSubmitted();
    if (InFlight() == 0)
        return std::nullopt;
    TJob& job = Place(taken_);
    if (!AwaitDone(job, wait))
        return std::nullopt;
    TDigestOutcome outcome = std::move(job.outcome);
    ++taken_;
    return outcome;
}

bool TDigestPipeline::AwaitDone(const TJob& job, std::chrono::nanoseconds wait)
{
    // Small files are done within microseconds: looking again for a while is cheaper than
    // sleeping and being woken.
    const auto start = std::chrono::steady_clock::now();
    const auto done = [&job] { return job.stage.load() == kDone; };
    if (LookFor(std::min<std::chrono::nanoseconds>(wait, kLookFor), done))
        return true;
    // Said before looking at the stage again; a worker that finishes a file looks at it after
    // setting the stage, so either it sees the taker waiting or the taker sees the file done.
    takerWaiting_ = true;
    const auto deadline = start + wait;
    for (;;) {
        const uint32_t seen = finishes_.load();
        if (done())
            break;
        const auto left = deadline - std::chrono::steady_clock::now();
        if (left <= std::chrono::nanoseconds::zero())
            break;
        SleepOn(finishes_, seen, left);
    }
    takerWaiting_ = false;
    return done();
}

void TDigestPipeline::Work()
{
    TDigestComponentSet components;
    TKnownDevice lastDevice;
    while (TJob* job = NextJob()) {
        DigestJob(*job, components.All(), lastDevice);
        // Once done, the job may be taken and its place filled at any moment.
        SetStage(*job, kDone);
        if (takerWaiting_.load()) {
            finishes_.fetch_add(1);
            Wake(finishes_, 1);
        }
    }
}

TDigestPipeline::TJob* TDigestPipeline::TryClaim()
{
    uint64_t next = claimed_.load(std::memory_order_relaxed);
    for (;;) {
        if (next >= handedOver_.load(std::memory_order_acquire))
            return nullptr;
        if (claimed_.compare_exchange_weak(
                next, next + 1, std::memory_order_acq_rel, std::memory_order_relaxed))
            return &Place(next);
    }
}

TDigestPipeline::TJob* TDigestPipeline::LookForAWhile()
{
    // Small files come in faster than a sleeping worker wakes up, so an idle worker looks for
    // the next hand-over for a while before it sleeps; but only on a core of its own, one core
    // being left to the submitting thread, which a looking worker would otherwise slow down.
    if (Workers() - sleepingWorkers_.load(std::memory_order_relaxed) >= cores_)
        return nullptr;
    return LookFor(kLookFor,
        [this] { return abandoned_.load(std::memory_order_relaxed) ? nullptr : TryClaim(); });
}

TDigestPipeline::TJob* TDigestPipeline::NextJob()
{
    for (;;) {
        if (abandoned_.load(std::memory_order_acquire))
            return nullptr;
        if (TJob* job = TryClaim()) {
            if (claimed_.load() < handedOver_.load() && sleepingWorkers_.load() > 0)
                Wake(handOvers_, 1);
            return job;
        }
        if (TJob* job = LookForAWhile())
            return job;
        // Counted as sleeping before looking once more: a hand-over after the look sees the
        // count and wakes, one before it is seen here.
        const uint32_t seen = handOvers_.load();
        sleepingWorkers_.fetch_add(1);
        if (!abandoned_.load() && claimed_.load() >= handedOver_.load())
            SleepOn(handOvers_, seen);
        sleepingWorkers_.fetch_sub(1);
    }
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
        if (lastDevice.disk)
            AwaitDiskTurn(job, *lastDevice.disk);
        else
            SetStage(job, kReading);
    };
    try {
        job.outcome.value
            = ComputeFileDigestText(components, job.path, job.digestType, reporter, control);
    } catch (...) {
        job.outcome.error = std::current_exception();
    }
}

void TDigestPipeline::SetStage(TJob& job, TStage stage)
{
    job.stage = stage;
    // The count is read after the stage is set, and a waiter counts itself before it looks at
    // the stages: either this sees the waiter or the waiter sees the stage.
    if (diskWaiters_.load() > 0) {
        {
            const std::lock_guard lock(turnMutex_);
        }
        diskFree_.notify_all();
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

void TDigestPipeline::AwaitDiskTurn(TJob& job, uint64_t disk)
{
    // Said before waiting, so that the files after this one wait for it.
    job.disk = disk;
    SetStage(job, kReadingDisk);
    const uint64_t sequence = job.sequence.load();
    std::unique_lock lock(turnMutex_);
    diskWaiters_.fetch_add(1);
    diskFree_.wait(lock, [&] { return abandoned_.load() || DiskIsFree(sequence, disk); });
    diskWaiters_.fetch_sub(1);
}

bool TDigestPipeline::DiskIsFree(uint64_t sequence, uint64_t disk) const
{
    // The earlier files still in flight lie in the places before this one's; a place whose
    // sequence has moved on holds a later file, its earlier one long taken.
    const uint64_t first = sequence >= capacity_ ? sequence - capacity_ + 1 : 0;
    for (uint64_t earlier = first; earlier < sequence; ++earlier) {
        const TJob& place = Place(earlier);
        const uint8_t stage = place.stage.load();
        const uint64_t onDisk = place.disk.load();
        if (place.sequence.load() != earlier)
            continue;
        if (stage == kQueued || (stage == kReadingDisk && onDisk == disk))
            return false;
    }
    return true;
}
