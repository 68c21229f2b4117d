#pragma once

// Digesting many files on worker threads, with the results handed back in the order the files
// were given. The user-interface thread submits files and takes results; the workers read.

#include "FileDigest.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

// The result of one file: its digest text as ComputeFileDigestText gives it, the messages it
// reported, in order, and an error that escaped the digest, to be raised where the result is taken.
struct TDigestOutcome
{
    std::string value;
    std::vector<std::string> messages;
    std::exception_ptr error;
};

struct TDigestPipelineOptions
{
    // Worker threads; 0 takes ORVEX_DIGEST_THREADS when it holds a positive number, otherwise one
    // per core the process may run on.
    unsigned workers = 0;
    // The rotating disk a device lies on, if any (RotatingDiskOf by default). Files on one rotating
    // disk are read one at a time, so that the disk does not seek between files.
    std::function<std::optional<uint64_t>(uint64_t device)> rotatingDisk;
    // Called on the worker after every read of a file, with the file's path and the bytes
    // delivered so far (tests slow a file down or change it there).
    std::function<void(const std::string& path, uint64_t delivered)> afterRead;
};

// Submit, TakeNext and the questions about room are for one thread, the one that submits (the
// user-interface thread). Files in flight sit in a ring of Capacity() places; workers claim the
// next file handed over with an atomic count and sleep only when none is left, so a worker that
// is busy is never woken and never takes a lock for the next file.
class TDigestPipeline
{
public:
    explicit TDigestPipeline(TDigestPipelineOptions options = {});
    // Abandons every file in flight and waits for the workers, which stop within one read.
    ~TDigestPipeline();

    TDigestPipeline(const TDigestPipeline&) = delete;
    TDigestPipeline& operator=(const TDigestPipeline&) = delete;

    unsigned Workers() const { return unsigned(capacity_ / 2); }
    // At most this many files are in flight (submitted and not yet taken): twice the workers.
    std::size_t Capacity() const { return capacity_; }
    std::size_t InFlight() const { return std::size_t(submitted_ - taken_); }
    bool CanSubmit() const { return InFlight() < Capacity(); }
    // True when there is room for a batch of files, one per worker. Submitting in such batches
    // rather than one file per result taken lets the workers wake once per batch.
    bool WantsBatch() const { return InFlight() + Workers() <= Capacity(); }

    // Adds a file (a native path) to digest with the digest type; only when CanSubmit(). The files
    // submitted are handed to the workers together at the next TakeNext, so that a batch costs
    // one wake-up call.
    void Submit(std::string path, uint8_t digestType);
    // The outcome of the oldest file in flight, once it is done; nothing when it is not done within
    // `wait`, or when nothing is in flight.
    std::optional<TDigestOutcome> TakeNext(std::chrono::nanoseconds wait);

    // The number of workers the options ask for.
    static unsigned WorkerCount(unsigned requested);
    // The cores the process may run on.
    static unsigned AvailableCores();

private:
    // Where a file in flight stands. Workers waiting for a rotating disk look at the stages of
    // the files before theirs.
    enum TStage : uint8_t
    {
        kQueued, // handed over or about to be, not opened yet
        kReading, // opened, not on a rotating disk
        kReadingDisk, // opened on the rotating disk in `disk`
        kDone, // the outcome is complete; the place may be filled again at any moment
    };

    // One place of the ring. The submitting thread fills it before handing it over, one worker
    // digests it and sets the stage to kDone, and the submitting thread takes the outcome. The
    // atomics may be read by any worker at any time, whichever file holds the place then.
    struct TJob
    {
        std::string path;
        uint8_t digestType = 0;
        TDigestOutcome outcome;
        std::atomic<uint64_t> sequence {0}; // the order of submission
        std::atomic<uint64_t> disk {0};
        std::atomic<uint8_t> stage {kDone};
    };

    // The device a worker's last file lay on, and the rotating disk it lies on (none when the
    // disk does not rotate): files of one folder mostly share a device.
    struct TKnownDevice
    {
        bool known = false;
        uint64_t device = 0;
        std::optional<uint64_t> disk;
    };

    TJob& Place(uint64_t sequence) { return ring_[sequence % capacity_]; }
    const TJob& Place(uint64_t sequence) const { return ring_[sequence % capacity_]; }
    void Stop();
    void HandOverSubmitted();
    bool AwaitDone(const TJob& job, std::chrono::nanoseconds wait);
    void Work();
    // The next file handed over and not claimed yet; sleeps while there is none. Nothing once the
    // pipeline is stopped.
    TJob* NextJob();
    TJob* TryClaim();
    TJob* LookForAWhile();
    void DigestJob(TJob& job, TDigestComponents components, TKnownDevice& lastDevice);
    // Sets a file's stage and wakes the workers waiting for a disk turn, if any.
    void SetStage(TJob& job, TStage stage);
    std::optional<uint64_t> RotatingDiskOfDevice(uint64_t device);
    // A file on a rotating disk is read when no earlier file may still read that disk, so each
    // disk reads one file at a time and in the order of submission.
    void AwaitDiskTurn(TJob& job, uint64_t disk);
    bool DiskIsFree(uint64_t sequence, uint64_t disk) const;

    TDigestPipelineOptions options_;
    const std::size_t capacity_;
    const std::unique_ptr<TJob[]> ring_;
    const unsigned cores_;
    std::atomic<bool> abandoned_ {false};
    // Counts of files: submitted and taken (the submitting thread's own), handed over to the
    // workers and claimed by one.
    uint64_t submitted_ = 0;
    uint64_t taken_ = 0;
    std::atomic<uint64_t> handedOver_ {0};
    std::atomic<uint64_t> claimed_ {0};
    // Words threads sleep on (futexes): the workers on `handOvers_`, which changes with every
    // hand-over and at the stop; the submitting thread on `finishes_`, which the workers change
    // when it says it is waiting.
    std::atomic<uint32_t> handOvers_ {0};
    std::atomic<uint32_t> sleepingWorkers_ {0};
    std::atomic<uint32_t> finishes_ {0};
    std::atomic<bool> takerWaiting_ {false};
    // The workers waiting for a rotating disk's turn.
    std::mutex turnMutex_;
    std::condition_variable diskFree_;
    std::atomic<uint32_t> diskWaiters_ {0};
    // What each device was found to be.
    std::mutex disksMutex_;
    std::map<uint64_t, std::optional<uint64_t>> diskOfDevice_;
    std::vector<std::thread> workers_;
};
