#pragma once

// Digesting many files on worker threads, with the results handed back in the order the files
// were given. The user-interface thread submits files and takes results; the workers read.

#include "FileDigest.h"
#include "SharedFileDigest.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <queue>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

// The pipeline's threads are in DigestPipeline.cpp (the ring, the submitting side, the workers) and
// DigestPipelineDisks.cpp (the rotating disks' queues and readers); how they wait, ThreadWaits.h.

// The result of one file: its digest text as ComputeFileDigestText gives it, the messages it
// reported, in order, and an error that escaped the digest, to be raised where the result is taken.
struct TDigestOutcome
{
    std::string value;
    std::vector<std::string> messages;
    std::exception_ptr error;

    // Empties the outcome, its storage kept for the next file's.
    void Clear()
    {
        value.clear();
        messages.clear();
        error = nullptr;
    }
};

struct TDigestPipelineOptions
{
    // Worker threads; 0 takes ORVEX_DIGEST_THREADS when it holds a positive number, otherwise one
    // per core the process may run on.
    unsigned workers = 0;
    // Files in flight at most; 0 takes TDigestPipeline::kDefaultPlaces.
    std::size_t places = 0;
    // The rotating disk a device lies on, if any (RotatingDiskOf by default). Files on one rotating
    // disk that are not wholly in memory are read one at a time and in the order submitted, so
    // that the disk does not seek between files.
    std::function<std::optional<uint64_t>(uint64_t device)> rotatingDisk;
    // Whether an open file's first `size` bytes are all in the page cache (WhollyCached by
    // default); such a file is read at once, even on a rotating disk.
    std::function<bool(int handle, uint64_t size)> whollyCached;
    // Called on the thread that reads a file after every read of it, with the file's path and the
    // bytes delivered so far (tests slow a file down or change it there).
    std::function<void(const std::string& path, uint64_t delivered)> afterRead;
};

// Submit, TakeNext and the questions about room are for one thread, the one that submits (the
// user-interface thread). Files in flight sit in a ring of Capacity() places, thousands of them,
// so the workers go on far past a large file whose result is awaited. Workers claim the next file
// handed over with an atomic count and sleep only when none is left, so a worker that is busy is
// never woken and never takes a lock for the next file. A file that must wait for its rotating
// disk is put in that disk's queue and the worker goes on; one reader per disk reads the queue in
// order.
//
// ORVEX_ROTATING, for tests and benchmarks, when the options give neither question: "all" makes
// every device a rotating disk of its own and every file wait for its disk's turn, as if nothing
// were cached; "disks" makes every device a rotating disk and leaves the page cache to decide.
class TDigestPipeline
{
public:
    static constexpr std::size_t kDefaultPlaces = 8192;

    explicit TDigestPipeline(TDigestPipelineOptions options = {});
    // Abandons every file in flight and waits for the threads, which stop within one read.
    ~TDigestPipeline();

    TDigestPipeline(const TDigestPipeline&) = delete;
    TDigestPipeline& operator=(const TDigestPipeline&) = delete;

    unsigned Workers() const { return workerCount_; }
    // At most this many files are in flight (submitted and not yet taken).
    std::size_t Capacity() const { return capacity_; }
    std::size_t InFlight() const { return std::size_t(submitted_ - taken_); }
    bool CanSubmit() const { return InFlight() < Capacity(); }
    // True when there is room for a batch of files, one per worker. Submitting in such batches
    // rather than one file per result taken lets the workers wake once per batch.
    bool WantsBatch() const { return InFlight() + Workers() <= Capacity(); }

    // Adds a file (a native path) to digest with the digest type (and a digest length of its own,
    // as ComputeFileDigestText takes it); only when CanSubmit(). The files submitted are handed to
    // the workers together at the next TakeNext, so that a batch costs one wake-up call.
    void Submit(std::string_view path, uint8_t digestType, uint16_t digestBits = 0);
    // The outcome of the oldest file in flight, once it is done; nothing when it is not done within
    // `wait`, or when nothing is in flight.
    std::optional<TDigestOutcome> TakeNext(std::chrono::nanoseconds wait);
    // The same into `into`, whose earlier content goes back to the ring to hold a later file's
    // outcome (so that a caller taking outcome after outcome into one makes the pipeline allocate
    // nothing for them); false, `into` untouched, when there is none.
    bool TakeNext(TDigestOutcome& into, std::chrono::nanoseconds wait);
    // The bytes of the oldest file in flight read so far (0 when nothing is in flight), for a
    // progress shown while a large file is read.
    uint64_t OldestDelivered() const;

    // The number of workers the options ask for.
    static unsigned WorkerCount(unsigned requested);
    // The cores the process may run on.
    static unsigned AvailableCores();

private:
    // Where a file in flight stands.
    enum TStage : uint8_t {
        kQueued, // handed over or about to be; whether it waits for a disk is not known yet
        kSorted, // being read by a worker, or waiting in its disk's queue
        kDone, // the outcome is complete; the place may be filled again at any moment
    };

    // One place of the ring. The submitting thread fills it before handing it over, a worker or
    // a disk's reader digests it and sets the stage to kDone, and the submitting thread takes the
    // outcome. The stage may be read by any thread at any time, whichever file holds the place.
    struct TJob
    {
        std::string path;
        uint8_t digestType = 0;
        uint16_t digestBits = 0;
        TDigestOutcome outcome;
        std::atomic<uint8_t> stage {kDone};
        // The bytes read so far, written by the thread that reads the file.
        mutable std::atomic<uint64_t> delivered {0};
    };

    // A rotating disk: the files that wait for it, by sequence, and the thread that reads them.
    struct TDisk
    {
        std::mutex mutex;
        std::priority_queue<uint64_t, std::vector<uint64_t>, std::greater<>> waiting;
        std::thread reader;
    };

    // The device a worker's last file lay on and its disk (none when it does not rotate): files
    // of one folder mostly share a device.
    struct TKnownDevice
    {
        bool known = false;
        uint64_t device = 0;
        TDisk* disk = nullptr;
    };

    // How long a thread with nothing to do looks for its next file or result before it sleeps:
    // more than a few small files take, less than a sleep and a wake-up cost in a virtual machine.
    static constexpr std::chrono::microseconds kLookFor {100};
    // The results a taker that sleeps waits for, at most, before it is woken: small files come
    // back many to one wake-up.
    static constexpr uint64_t kResultBatch = 64;

    // The questions about disks that the options leave open, answered by default or as
    // ORVEX_ROTATING says.
    static void FillDiskQuestions(TDigestPipelineOptions& options);
    TJob& Place(uint64_t sequence) { return ring_.places[sequence % capacity_]; }
    const TJob& Place(uint64_t sequence) const { return ring_.places[sequence % capacity_]; }
    void Stop();
    void HandOverSubmitted();
    // Starts workers until there are `wanted` of them, at most their number; none once stopped.
    void StartWorkers(std::size_t wanted);
    // Waits for `job`, the oldest file in flight; a sleep ends once it is done and `batchEnd`,
    // the last file of the results to take at once, is done too (or nothing is left to claim).
    bool AwaitDone(const TJob& job, const TJob& batchEnd, std::chrono::nanoseconds wait);
    void Work();
    // The next file handed over and not claimed yet; sleeps while there is none, `folder` let go
    // first. Nothing once the pipeline is stopped.
    std::optional<uint64_t> NextJob(TFolderOfFiles& folder);
    std::optional<uint64_t> TryClaim();
    std::optional<uint64_t> LookForAWhile();
    // Whether a thread that has nothing to do may look for work for a while rather than sleep:
    // only while fewer threads are awake than there are cores.
    bool HasSpareCore() const;
    // The control of one thread's digests: the stop flag, and the read hook for the file that
    // `current` points to.
    TFileDigestControl ThreadControl(const TJob* const& current);
    void DigestJob(TJob& job, TDigestComponents components, const TFileDigestControl& control);
    // Digests a large file on this worker and on the workers that have nothing else to do, when
    // its algorithm allows that; nothing when it does not.
    std::optional<TSharedReadOutcome> ShareFile(TDCP_hash& component, const TOpenedFile& file);
    void Finish(TJob& job);
    TDisk* DiskOfDevice(uint64_t device);
    // Marks a file as sorted and moves `sorted_` past every sorted file, so that a disk's reader
    // knows that no earlier file will join its queue any more.
    void Sort(uint64_t sequence);
    void PutInQueue(TDisk& disk, uint64_t sequence);
    void ReadDisk(TDisk& disk);
    // The disk's first waiting file, once every earlier file is sorted; nothing once stopped.
    std::optional<uint64_t> NextOnDisk(TDisk& disk);
    std::optional<uint64_t> TakeReady(TDisk& disk);
    void WakeDiskReaders();

    TDigestPipelineOptions options_;
    const unsigned workerCount_;
    const std::size_t capacity_;
    // The places of the ring, each made when the first file is put in it: a run of a few files
    // touches a few places, not the whole ring's memory.
    struct TRing
    {
        explicit TRing(std::size_t capacity);
        ~TRing();
        TRing(const TRing&) = delete;
        TRing& operator=(const TRing&) = delete;

        TJob* const places;
        const std::size_t capacity;
        std::size_t made = 0;
    };
    TRing ring_;
    const unsigned cores_;
    std::atomic<bool> abandoned_ {false};
    // Counts of files: submitted and taken (the submitting thread's own), handed over to the
    // workers, claimed by one, and sorted (every file before this count is sorted).
    uint64_t submitted_ = 0;
    uint64_t taken_ = 0;
    std::atomic<uint64_t> handedOver_ {0};
    std::atomic<uint64_t> claimed_ {0};
    std::atomic<uint64_t> sorted_ {0};
    // Words threads sleep on (futexes): the workers on `handOvers_`, which changes with every
    // hand-over and at the stop; the submitting thread on `finishes_`, which the thread that
    // finishes the file it waits for changes; the disks' readers on `diskWork_`, which changes when
    // one of them sleeps and a file joins a queue or `sorted_` moves.
    std::atomic<uint32_t> handOvers_ {0};
    std::atomic<uint32_t> sleepingWorkers_ {0};
    std::atomic<uint32_t> finishes_ {0};
    std::atomic<const TJob*> awaited_ {nullptr}; // the file the submitting thread waits for
    std::atomic<const TJob*> awaitedBatchEnd_ {nullptr}; // the last of the results it then takes
    std::atomic<uint32_t> diskWork_ {0};
    std::atomic<uint32_t> diskReaders_ {0};
    std::atomic<uint32_t> sleepingDiskReaders_ {0};
    // What each device was found to be, and the rotating disks.
    std::mutex disksMutex_;
    std::map<uint64_t, TDisk*> diskOfDevice_;
    std::map<uint64_t, std::unique_ptr<TDisk>> disks_;
    // The large files whose pieces idle workers hash.
    TSharedFileBoard sharedFiles_;
    // The workers, started as files are handed over and all of them when a file is shared
    // (StartWorkers), so that a check of one small file starts one thread; `startedWorkers_` is
    // their number, for any thread to read. The mutex guards `workers_`.
    std::mutex workersMutex_;
    std::vector<std::thread> workers_;
    std::atomic<uint32_t> startedWorkers_ {0};
};
