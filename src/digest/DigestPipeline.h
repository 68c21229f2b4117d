#pragma once

// Digesting many files on worker threads, with the results handed back in the order the files
// were given. The user-interface thread submits files and takes results; the workers read.

#include "FileDigest.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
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
    // per core.
    unsigned workers = 0;
    // The rotating disk a device lies on, if any (RotatingDiskOf by default). Files on one rotating
    // disk are read one at a time, so that the disk does not seek between files.
    std::function<std::optional<uint64_t>(uint64_t device)> rotatingDisk;
    // Called on the worker after every read of a file, with the file's path and the bytes
    // delivered so far (tests slow a file down or change it there).
    std::function<void(const std::string& path, uint64_t delivered)> afterRead;
};

// Submit, TakeNext and the questions about room are for one thread, the one that submits (the
// user-interface thread); it alone changes the list of files in flight, so they take no lock.
class TDigestPipeline
{
public:
    explicit TDigestPipeline(TDigestPipelineOptions options = {});
    // Abandons every file in flight and waits for the workers, which stop within one read.
    ~TDigestPipeline();

    TDigestPipeline(const TDigestPipeline&) = delete;
    TDigestPipeline& operator=(const TDigestPipeline&) = delete;

    unsigned Workers() const { return unsigned(workers_.size()); }
    // At most this many files are in flight (submitted and not yet taken): twice the workers.
    std::size_t Capacity() const { return 2 * workers_.size(); }
    std::size_t InFlight() const { return inFlight_.size(); }
    bool CanSubmit() const { return InFlight() < Capacity(); }
    // True when there is room for a batch of files, one per worker. Submitting in such batches
    // rather than one file per result taken lets the workers wake once per batch.
    bool WantsBatch() const { return InFlight() + Workers() <= Capacity(); }

    // Adds a file (a native path) to digest with the digest type; only when CanSubmit(). The files
    // submitted are handed to the workers together at the next TakeNext, so that a batch costs
    // one lock and one wake-up.
    void Submit(std::string path, uint8_t digestType);
    // The outcome of the oldest file in flight, once it is done; nothing when it is not done within
    // `wait`, or when nothing is in flight.
    std::optional<TDigestOutcome> TakeNext(std::chrono::nanoseconds wait);

    // The number of workers the options ask for.
    static unsigned WorkerCount(unsigned requested);

private:
    struct TJob
    {
        uint64_t sequence = 0; // the order of submission
        std::string path;
        uint8_t digestType = 0;
        TDigestOutcome outcome;
        std::atomic<bool> done {false}; // set by the worker once the outcome is complete
    };

    // The device a worker's last file lay on, and the rotating disk it lies on (none when the
    // disk does not rotate): files of one folder mostly share a device.
    struct TKnownDevice
    {
        bool known = false;
        uint64_t device = 0;
        std::optional<uint64_t> disk;
    };
    // Where a file in flight stands with the disks: not opened yet, or opened on a rotating disk
    // or on none.
    struct TDiskTurn
    {
        bool opened = false;
        std::optional<uint64_t> disk;
    };

    void Stop();
    void HandOverSubmitted();
    bool AwaitDone(const TJob& job, std::chrono::nanoseconds wait);
    void Work();
    // The next file to digest, after the file `finished` (its sequence) gave up its disk turn.
    TJob* NextJob(std::optional<uint64_t> finished);
    void DigestJob(TJob& job, TDigestComponents components, TKnownDevice& lastDevice);
    std::optional<uint64_t> RotatingDiskOfDevice(uint64_t device);
    // A file on a rotating disk is read when no earlier file may still read that disk, so each
    // disk reads one file at a time and in the order of submission.
    void AwaitDiskTurn(uint64_t sequence, std::optional<uint64_t> disk);

    TDigestPipelineOptions options_;
    std::atomic<bool> abandoned_ {false};
    // Every file in flight, oldest first; a deque keeps the jobs in place as it grows and shrinks.
    std::deque<TJob> inFlight_;
    std::size_t notHandedOver_ = 0; // the newest jobs in flight, submitted since the last TakeNext
    // The files no worker has taken yet, and the workers waiting for one; the disk turns of the
    // files in flight by sequence, and the workers waiting for their turn.
    std::mutex queueMutex_;
    std::condition_variable jobQueued_;
    std::deque<TJob*> queued_;
    unsigned sleepingWorkers_ = 0;
    std::map<uint64_t, TDiskTurn> turns_;
    std::condition_variable diskFree_;
    unsigned diskWaiters_ = 0;
    // Where the submitting thread waits for the oldest file; workers only wake it when it waits.
    std::mutex doneMutex_;
    std::condition_variable jobDone_;
    std::atomic<bool> takerWaiting_ {false};
    uint64_t nextSequence_ = 0;
    // What each device was found to be.
    std::mutex disksMutex_;
    std::map<uint64_t, std::optional<uint64_t>> diskOfDevice_;
    std::vector<std::thread> workers_;
};
