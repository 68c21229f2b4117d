/*
 * Splits one file's BLAKE3 hashing over whichever threads join in, and lists such files for idle
 * threads. Threads claim piece numbers from an atomic counter, so taking a piece needs no lock;
 * each result goes into its own slot of values_, and done_ counts pieces until the owner joins the
 * values in Finish. The board keeps bare pointers, so a published file has to be withdrawn before
 * it is destroyed, and helper counts make Withdraw wait for threads still inside.
 */
#include "SharedFileDigest.h"

#include "blake3_kernels.h"

#include <algorithm>
#include <cerrno>
#include <memory>
#include <unistd.h>

namespace {

// A piece's bytes, read by the thread that hashes it into a buffer of its own, kept while the
// thread helps and wiped when it stops.
class TPieceBuffer
{
public:
    explicit TPieceBuffer(uint64_t bytes)
        : bytes_(bytes)
        , data_(std::make_unique_for_overwrite<uint8_t[]>(bytes))
    {
    }
    ~TPieceBuffer() { dcp::SecureZero(data_.get(), used_); }
    TPieceBuffer(const TPieceBuffer&) = delete;
    TPieceBuffer& operator=(const TPieceBuffer&) = delete;

    uint8_t* Data()
    {
        used_ = bytes_;
        return data_.get();
    }

private:
    const uint64_t bytes_;
    std::unique_ptr<uint8_t[]> data_;
    // Stays zero until Data() is called, so a buffer whose thread got no piece is not wiped
    // needlessly.
    uint64_t used_ = 0;
};

} // namespace

TDCP_blake3* TSharedFileDigest::Sharable(TDCP_hash& component, uint64_t size)
{
    return size >= kLeastSharedBytes ? dynamic_cast<TDCP_blake3*>(&component) : nullptr;
}

// With 1 MiB pieces, 8 MiB gives 7 pieces and a 1 MiB tail, while one byte more gives 8 pieces and
// a 1-byte tail.
TSharedFileDigest::TSharedFileDigest(
    int handle, uint64_t size, const std::atomic<bool>* cancel, uint64_t pieceBytes)
    : handle_(handle)
    , size_(size)
    , cancel_(cancel)
    , pieceBytes_(pieceBytes)
    // The last byte always stays for the owner's tail, so the root is made from real bytes.
    , pieces_(size > 0 ? (size - 1) / pieceBytes : 0)
    , values_(pieces_)
{
}

TSharedReadOutcome TSharedFileDigest::ReadAt(uint8_t* buffer, uint64_t count, uint64_t offset) const
{
    uint64_t done = 0;
    while (done < count) {
        // pread leaves the handle's file position alone, so threads can share it; a short read
        // goes round again for the rest.
        const ssize_t read = ::pread(handle_, buffer + done, count - done, off_t(offset + done));
        if (read > 0)
            done += uint64_t(read);
        else if (read == 0)
            return TSharedReadOutcome::kEndedEarly;
        else if (errno != EINTR)
            return TSharedReadOutcome::kReadError;
    }
    return TSharedReadOutcome::kRead;
}

void TSharedFileDigest::Fail(TSharedReadOutcome outcome)
{
    int expected = int(TSharedReadOutcome::kRead);
    // Succeeds only while no failure is recorded, so the first one stands.
    outcome_.compare_exchange_strong(expected, int(outcome));
}

void TSharedFileDigest::HashPiece(uint64_t piece, uint8_t* buffer)
{
    if (cancel_ != nullptr && cancel_->load(std::memory_order_relaxed))
        Fail(TSharedReadOutcome::kAbandoned);
    // After a failure the remaining pieces are still claimed but no longer read.
    if (outcome_.load(std::memory_order_relaxed) == int(TSharedReadOutcome::kRead)) {
        const TSharedReadOutcome read = ReadAt(buffer, pieceBytes_, piece * pieceBytes_);
        if (read == TSharedReadOutcome::kRead) {
            const uint64_t chunks = pieceBytes_ / dcp::kBlake3ChunkBytes;
            // The subtree's place is counted in chunks: piece 3 of 1 MiB starts at chunk 3072.
            values_[piece] = TDCP_blake3::SubtreeChainingValue(buffer, chunks, piece * chunks);
        } else {
            Fail(read);
        }
    }
    // Failed pieces count too, or Finish would wait forever. The release half makes values_[piece]
    // visible to the owner that sees the full count, and only the last piece wakes it.
    if (done_.fetch_add(1, std::memory_order_acq_rel) + 1 == pieces_)
        done_.notify_all();
}

bool TSharedFileDigest::Help(const std::function<bool()>& stop)
{
    if (!PiecesLeft())
        return false;
    TPieceBuffer buffer(pieceBytes_);
    bool took = false;
    // stop is not asked before the first piece, so a stop that is true from the start still lets
    // one through.
    while (!(took && stop && stop())) {
        const uint64_t piece = next_.fetch_add(1, std::memory_order_relaxed);
        if (piece >= pieces_)
            break;
        HashPiece(piece, buffer.Data());
        took = true;
    }
    return took;
}

TSharedReadOutcome TSharedFileDigest::Finish(TDCP_blake3& hasher)
{
    for (uint64_t done = done_.load(); done < pieces_; done = done_.load())
        done_.wait(done);
    if (const auto outcome = TSharedReadOutcome(outcome_.load());
        outcome != TSharedReadOutcome::kRead)
        return outcome;
    const uint64_t chunks = pieceBytes_ / dcp::kBlake3ChunkBytes;
    for (const TDCP_blake3::TChainingValue& value : values_)
        hasher.AddSubtree(value, chunks);
    dcp::SecureZero(values_.data(), values_.size() * sizeof values_[0]);
    // The tail, up to a piece and at least a byte, through the hasher's own buffering.
    const uint64_t tailOffset = pieces_ * pieceBytes_;
    const uint64_t tail = size_ - tailOffset;
    TPieceBuffer buffer(std::max<uint64_t>(tail, 1));
    uint8_t* bytes = buffer.Data();
    if (const TSharedReadOutcome read = ReadAt(bytes, tail, tailOffset);
        read != TSharedReadOutcome::kRead)
        return read;
    hasher.AddBytes(bytes, uint32_t(tail));
    // A file that grew has changed; the caller's check of the file's identity says so.
    return TSharedReadOutcome::kRead;
}

std::vector<TSharedFileBoard::TEntry>::iterator TSharedFileBoard::EntryOf(
    const TSharedFileDigest& file)
{
    return std::find_if(
        entries_.begin(), entries_.end(), [&](const TEntry& entry) { return entry.file == &file; });
}

void TSharedFileBoard::Publish(TSharedFileDigest& file)
{
    const std::lock_guard lock(mutex_);
    entries_.push_back({&file, 0});
    published_.fetch_add(1, std::memory_order_release);
}

void TSharedFileBoard::Withdraw(TSharedFileDigest& file)
{
    std::unique_lock lock(mutex_);
    if (EntryOf(file) == entries_.end())
        return;
    // Waiting gives up the mutex and entries_ can move meanwhile, so the entry is looked up anew
    // each time.
    helperLeft_.wait(lock, [&] { return EntryOf(file)->helpers == 0; });
    entries_.erase(EntryOf(file));
    published_.fetch_sub(1, std::memory_order_release);
}

bool TSharedFileBoard::HasWork()
{
    if (published_.load(std::memory_order_acquire) == 0)
        return false;
    const std::lock_guard lock(mutex_);
    return std::any_of(entries_.begin(), entries_.end(),
        [](const TEntry& entry) { return entry.file->PiecesLeft(); });
}

bool TSharedFileBoard::Help(const std::function<bool()>& stop)
{
    if (published_.load(std::memory_order_acquire) == 0)
        return false;
    TSharedFileDigest* file = nullptr;
    {
        const std::lock_guard lock(mutex_);
        for (TEntry& entry : entries_)
            if (entry.file->PiecesLeft()) {
                // Counted under the lock that found the file, so Withdraw cannot return while the
                // hashing below runs unlocked.
                ++entry.helpers;
                file = entry.file;
                break;
            }
    }
    if (file == nullptr)
        return false;
    const bool took = file->Help(stop);
    {
        const std::lock_guard lock(mutex_);
        // The entry is still there, as Withdraw waits for this count, but it may have moved.
        --EntryOf(*file)->helpers;
    }
    // Owners of different files wait on this one condition, so all are woken.
    helperLeft_.notify_all();
    return took;
}
