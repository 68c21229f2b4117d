#include "DigestPipeline.h"

#include "DigestComponentSet.h"
#include "ThreadWaits.h"
#include "platform/base/RunOnThreads.h"

#include <cstdlib>
#include <memory>
#include <system_error>

// The ring of files in flight, the submitting thread's side and the workers; the rotating disks'
// queues and readers are in DigestPipelineDisks.cpp.

using dcp::LookFor;
using dcp::SleepOn;
using dcp::Wake;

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
    return AvailableCores();
}

unsigned TDigestPipeline::AvailableCores()
{
    return unsigned(UsableCores());
}

TDigestPipeline::TDigestPipeline(TDigestPipelineOptions options)
    : options_(std::move(options))
    , workerCount_(WorkerCount(options_.workers))
    , capacity_(options_.places > 0 ? options_.places : kDefaultPlaces)
    , ring_(capacity_)
    , cores_(AvailableCores())
{
    FillDiskQuestions(options_);
    workers_.reserve(workerCount_);
}

TDigestPipeline::~TDigestPipeline()
{
    Stop();
}

TDigestPipeline::TRing::TRing(std::size_t capacity)
    : places(std::allocator<TJob>().allocate(capacity))
    , capacity(capacity)
{
}

TDigestPipeline::TRing::~TRing()
{
    std::destroy_n(places, made);
    std::allocator<TJob>().deallocate(places, capacity);
}

void TDigestPipeline::Stop()
{
    abandoned_ = true;
    handOvers_.fetch_add(1);
    Wake(handOvers_, UINT32_MAX);
    // Taken out under the lock, so that a worker starting others meanwhile waits, sees the stop
    // and starts none; joined outside it.
    std::vector<std::thread> stopping;
    {
        const std::lock_guard lock(workersMutex_);
        stopping.swap(workers_);
    }
    for (std::thread& worker : stopping)
        worker.join();
    // The workers, which start the readers, are gone.
    diskWork_.fetch_add(1);
    Wake(diskWork_, UINT32_MAX);
    for (auto& [id, disk] : disks_)
        disk->reader.join();
}

void TDigestPipeline::Submit(std::string_view path, uint8_t digestType, uint16_t digestBits)
{
    if (ring_.made == submitted_ && ring_.made < capacity_) {
        std::construct_at(ring_.places + ring_.made);
        ++ring_.made;
    }
    TJob& job = Place(submitted_);
    // Into the place's own storage, kept from the files it held before.
    job.path.assign(path);
    job.digestType = digestType;
    job.digestBits = digestBits;
    job.outcome.Clear();
    job.delivered.store(0, std::memory_order_relaxed);
    job.stage = kQueued;
    ++submitted_;
}

void TDigestPipeline::HandOverSubmitted()
{
    const uint64_t before = handedOver_.load(std::memory_order_relaxed);
    if (before == submitted_)
        return;
    // One worker per file in flight.
    StartWorkers(InFlight());
    handedOver_ = submitted_;
    handOvers_.fetch_add(1);
    // Workers that are awake claim files without being asked. One sleeping worker is woken
    // here; each woken worker wakes the next while files are left (NextJob), so the cost of the
    // wake-ups is spread over the workers rather than paid here, on the user-interface thread.
    if (sleepingWorkers_.load() > 0)
        Wake(handOvers_, 1);
}

void TDigestPipeline::StartWorkers(std::size_t wanted)
{
    wanted = std::min<std::size_t>(wanted, workerCount_);
    if (startedWorkers_.load() >= wanted)
        return;
    const std::lock_guard lock(workersMutex_);
    if (abandoned_.load())
        return;
    try {
        while (workers_.size() < wanted) {
            workers_.emplace_back([this] { Work(); });
            startedWorkers_.fetch_add(1);
        }
    } catch (const std::system_error&) {
        // Fewer threads than asked for still digest every file; none at all cannot.
        if (workers_.empty())
            throw;
    }
}

std::optional<TDigestOutcome> TDigestPipeline::TakeNext(std::chrono::nanoseconds wait)
{
    TDigestOutcome outcome;
    if (!TakeNext(outcome, wait))
        return std::nullopt;
    return outcome;
}

bool TDigestPipeline::TakeNext(TDigestOutcome& into, std::chrono::nanoseconds wait)
{
    HandOverSubmitted();
    if (InFlight() == 0)
        return false;
    TJob& job = Place(taken_);
    if (!AwaitDone(job, Place(taken_ + std::min<uint64_t>(InFlight(), kResultBatch) - 1), wait))
        return false;
    std::swap(into, job.outcome);
    ++taken_;
    return true;
}

uint64_t TDigestPipeline::OldestDelivered() const
{
    return InFlight() == 0 ? 0 : Place(taken_).delivered.load(std::memory_order_relaxed);
}

bool TDigestPipeline::AwaitDone(
    const TJob& job, const TJob& batchEnd, std::chrono::nanoseconds wait)
{
    // Small files are done within microseconds: looking again for a while is cheaper than
    // sleeping and being woken; but only on a core of its own, as a worker looks, since a core
    // the taker spins on is one the workers lack.
    const auto start = std::chrono::steady_clock::now();
    const auto done = [&job] { return job.stage.load() == kDone; };
    if (done())
        return true;
    if (HasSpareCore() && LookFor(std::min<std::chrono::nanoseconds>(wait, kLookFor), done))
        return true;
    // Said before looking at the stage again; a thread that finishes a file looks at it after
    // setting the stage, so either it sees the taker waiting for that file or the taker sees the
    // file done.
    awaitedBatchEnd_ = &batchEnd;
    awaited_ = &job;
    const auto deadline = start + wait;
    for (;;) {
        const uint32_t seen = finishes_.load();
        if (done())
            break;
        const auto left = deadline - std::chrono::steady_clock::now();
        if (left <= std::chrono::nanoseconds::zero())
            break;
        // A wake meant for an earlier wait, by a thread that saw this place before it held
        // this file: ask again.
        if (awaited_.load() == nullptr) {
            awaited_ = &job;
            continue;
        }
        SleepOn(finishes_, seen, left);
    }
    awaited_ = nullptr;
    return done();
}

TFileDigestControl TDigestPipeline::ThreadControl(const TJob* const& current)
{
    TFileDigestControl control;
    control.cancel = &abandoned_;
    control.afterRead = [this, &current](uint64_t delivered) {
        current->delivered.store(delivered, std::memory_order_relaxed);
        if (options_.afterRead)
            options_.afterRead(current->path, delivered);
    };
    return control;
}

void TDigestPipeline::Work()
{
    TDigestComponentSet components;
    TKnownDevice lastDevice;
    uint64_t sequence = 0;
    const TJob* current = nullptr;
    bool sorted = false;
    TDisk* waitFor = nullptr;
    TFolderOfFiles folder;
    TFileDigestControl control = ThreadControl(current);
    control.folders = &folder;
    control.opened = [&](const TOpenedFile& file) {
        if (!lastDevice.known || lastDevice.device != file.device)
            lastDevice = {true, file.device, DiskOfDevice(file.device)};
        if (lastDevice.disk && !options_.whollyCached(file.handle, file.size)) {
            waitFor = lastDevice.disk;
            return false;
        }
        // Sorted before it is read, so that a disk's reader waits for it no longer.
        Sort(sequence);
        sorted = true;
        return true;
    };
    control.share = [this](TDCP_hash& component, const TOpenedFile& file) {
        return ShareFile(component, file);
    };
    while (const std::optional<uint64_t> next = NextJob(folder)) {
        sequence = *next;
        TJob& job = Place(sequence);
        current = &job;
        sorted = false;
        waitFor = nullptr;
        DigestJob(job, components.All(), control);
        if (waitFor) {
            PutInQueue(*waitFor, sequence);
            continue;
        }
        if (!sorted)
            Sort(sequence);
        Finish(job);
    }
}

void TDigestPipeline::DigestJob(
    TJob& job, TDigestComponents components, const TFileDigestControl& control)
{
    TRecordingReporter reporter(job.outcome.messages);
    try {
        ComputeFileDigestInto(job.outcome.value, components, job.path, job.digestType, reporter,
            control, job.digestBits);
    } catch (...) {
        job.outcome.error = std::current_exception();
    }
}

std::optional<TSharedReadOutcome> TDigestPipeline::ShareFile(
    TDCP_hash& component, const TOpenedFile& file)
{
    TDCP_blake3* const hasher = TSharedFileDigest::Sharable(component, file.size);
    if (hasher == nullptr || workerCount_ < 2)
        return std::nullopt;
    // Every worker may help with the file.
    StartWorkers(workerCount_);
    TSharedFileDigest shared(file.handle, file.size, &abandoned_);
    sharedFiles_.Publish(shared);
    // Sleeping workers look at the board once woken; awake ones look before they sleep.
    handOvers_.fetch_add(1);
    if (sleepingWorkers_.load() > 0)
        Wake(handOvers_, UINT32_MAX);
    shared.Help();
    sharedFiles_.Withdraw(shared);
    return shared.Finish(*hasher);
}

void TDigestPipeline::Finish(TJob& job)
{
    // Once done, the job may be taken and its place filled at any moment.
    job.stage = kDone;
    // The taker sleeping for the oldest file is woken once, when that file is done and either
    // the last of its batch is done too or the workers have no file left to claim (so that
    // they do not idle while it sleeps); whichever thread makes that so wakes it.
    const TJob* awaited = awaited_.load();
    if (awaited == nullptr || awaited->stage.load() != kDone)
        return;
    if (awaitedBatchEnd_.load()->stage.load() != kDone && claimed_.load() < handedOver_.load())
        return;
    if (awaited_.compare_exchange_strong(awaited, nullptr)) {
        finishes_.fetch_add(1);
        Wake(finishes_, 1);
    }
}

std::optional<uint64_t> TDigestPipeline::TryClaim()
{
    uint64_t next = claimed_.load(std::memory_order_relaxed);
    for (;;) {
        if (next >= handedOver_.load(std::memory_order_acquire))
            return std::nullopt;
        if (claimed_.compare_exchange_weak(
                next, next + 1, std::memory_order_acq_rel, std::memory_order_relaxed))
            return next;
    }
}

bool TDigestPipeline::HasSpareCore() const
{
    const uint32_t threads = startedWorkers_.load(std::memory_order_relaxed)
        + diskReaders_.load(std::memory_order_relaxed);
    const uint32_t sleeping = sleepingWorkers_.load(std::memory_order_relaxed)
        + sleepingDiskReaders_.load(std::memory_order_relaxed);
    return threads - sleeping < cores_;
}

std::optional<uint64_t> TDigestPipeline::LookForAWhile()
{
    // Small files come in faster than a sleeping worker wakes up, so an idle worker looks for
    // the next hand-over for a while before it sleeps; but only on a core of its own, one core
    // being left to the submitting thread, which a looking worker would otherwise slow down.
    if (!HasSpareCore())
        return std::nullopt;
    return LookFor(kLookFor,
        [this] { return abandoned_.load(std::memory_order_relaxed) ? std::nullopt : TryClaim(); });
}

std::optional<uint64_t> TDigestPipeline::NextJob(TFolderOfFiles& folder)
{
    for (;;) {
        if (abandoned_.load(std::memory_order_acquire))
            return std::nullopt;
        if (const std::optional<uint64_t> sequence = TryClaim()) {
            if (claimed_.load() < handedOver_.load() && sleepingWorkers_.load() > 0)
                Wake(handOvers_, 1);
            return sequence;
        }
        // Nothing handed over: pieces of a large file that another worker shares, between which
        // a file handed over comes first.
        if (sharedFiles_.Help([this] {
                return abandoned_.load(std::memory_order_relaxed)
                    || claimed_.load() < handedOver_.load();
            }))
            continue;
        if (const std::optional<uint64_t> sequence = LookForAWhile())
            return sequence;
        // Counted as sleeping before looking once more: a hand-over after the look sees the
        // count and wakes, one before it is seen here.
        folder.Close();
        const uint32_t seen = handOvers_.load();
        sleepingWorkers_.fetch_add(1);
        if (!abandoned_.load() && claimed_.load() >= handedOver_.load() && !sharedFiles_.HasWork())
            SleepOn(handOvers_, seen);
        sleepingWorkers_.fetch_sub(1);
    }
}
