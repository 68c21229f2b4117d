#pragma once

// One large file's BLAKE3 digest on several threads, and the board where threads that have
// nothing else to do find such files to help with. The file is cut into pieces of a power of two
// chunks, each a complete subtree of the message; whichever thread takes a piece reads it with
// pread and hashes it; the thread that owns the file joins the pieces' values in order and adds
// the rest of the file, at least one byte, itself. The digest is the one a single thread gives.

#include "DCPblake3.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

// How the reads of a shared file went.
enum class TSharedReadOutcome {
    kRead,
    kReadError, // a read failed
    kEndedEarly, // the file ended before the size it had at opening
    kAbandoned, // the cancel flag was set
};

class TSharedFileDigest
{
public:
    static constexpr uint64_t kPieceBytes = 1 << 20;
    // Files from this size on are shared: smaller ones take less time than waking helpers does.
    static constexpr uint64_t kLeastSharedBytes = 8 << 20;

    // The component when it is BLAKE3 (the one algorithm whose tree allows this) and the file
    // is large enough; otherwise null.
    static TDCP_blake3* Sharable(TDCP_hash& component, uint64_t size);

    // The file open on `handle`, `size` bytes at opening, in pieces of `pieceBytes` (a power of
    // two chunks). The cancel flag, when given, stops the reading between two pieces.
    TSharedFileDigest(int handle, uint64_t size, const std::atomic<bool>* cancel = nullptr,
        uint64_t pieceBytes = kPieceBytes);

    bool PiecesLeft() const { return next_.load(std::memory_order_relaxed) < pieces_; }

    // Takes and hashes pieces until none is left or `stop` returns true (asked between two
    // pieces); any thread may, at the same time as others. Whether it took any.
    bool Help(const std::function<bool()>& stop = {});

    // For the owner, once no piece is left to take: waits until every piece is hashed, then adds
    // their values in order and the rest of the file to `hasher`, initialised with nothing added.
    TSharedReadOutcome Finish(TDCP_blake3& hasher);

private:
    void HashPiece(uint64_t piece, uint8_t* buffer);
    // Reads `count` bytes at `offset`; the outcome when that fails.
    TSharedReadOutcome ReadAt(uint8_t* buffer, uint64_t count, uint64_t offset) const;
    void Fail(TSharedReadOutcome outcome);

    const int handle_;
    const uint64_t size_;
    const std::atomic<bool>* const cancel_;
    const uint64_t pieceBytes_;
    const uint64_t pieces_;
    std::vector<TDCP_blake3::TChainingValue> values_;
    std::atomic<uint64_t> next_ {0}; // the next piece to take
    std::atomic<uint64_t> done_ {0}; // pieces hashed or given up
    std::atomic<int> outcome_ {int(TSharedReadOutcome::kRead)}; // the first failure
};

// The shared files that other threads may help with.
class TSharedFileBoard
{
public:
    void Publish(TSharedFileDigest& file);
    // Takes the file off the board and waits until no thread helps with it any more.
    void Withdraw(TSharedFileDigest& file);
    // Whether a file on the board has pieces left to take.
    bool HasWork();
    // Helps with a file on the board that has pieces left, as TSharedFileDigest::Help does;
    // whether it took any piece.
    bool Help(const std::function<bool()>& stop);

private:
    struct TEntry
    {
        TSharedFileDigest* file;
        unsigned helpers;
    };
    std::vector<TEntry>::iterator EntryOf(const TSharedFileDigest& file);

    std::mutex mutex_;
    std::condition_variable helperLeft_;
    std::vector<TEntry> entries_;
    // Files on the board, asked without the lock so that a thread looking for work over and
    // over takes the lock only while there are any.
    std::atomic<unsigned> published_ {0};
};
