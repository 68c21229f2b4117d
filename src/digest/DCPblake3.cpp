#include "DCPblake3.h"

#include "MerkleDamgard.h"
#include "blake3_kernels.h"

#include <bit>
#include <stdexcept>

namespace {

using dcp::kBlake3BlockBytes;
using dcp::kBlake3ChunkBytes;

// Subtrees up to this many chunks are hashed level by level in one buffer of chaining values;
// larger ones are cut in halves.
constexpr uint64_t kFlatChunks = 128;

void ParentChainingValue(const uint32_t* left, const uint32_t* right, uint32_t* out)
{
    uint8_t block[kBlake3BlockBytes];
    std::memcpy(block, left, 32);
    std::memcpy(block + 32, right, 32);
    for (int i = 0; i < 8; ++i)
        out[i] = dcp::kBlake3Iv[i];
    dcp::Blake3CompressInPlace(out, block, uint32_t(kBlake3BlockBytes), 0, dcp::kBlake3Parent);
    dcp::SecureZero(block, sizeof block);
}

// The chaining values of `chunks` (at most kFlatChunks) chunks into `values`, all of them side by
// side, then each level's values, two by two, as the blocks of the next level's parents, until
// `top` values are left at the front of `values`.
void FlatSubtreeLevels(
    const uint8_t* input, uint64_t chunks, uint64_t firstChunk, uint64_t top, uint32_t* values)
{
    const dcp::Blake3HashManyFunction hashMany = TDCP_blake3::Kernel().hashMany;
    hashMany(input, kBlake3ChunkBytes, chunks, dcp::kBlake3BlocksPerChunk, dcp::kBlake3Iv,
        firstChunk, true, 0, dcp::kBlake3ChunkStart, dcp::kBlake3ChunkEnd, values);
    for (uint64_t level = chunks; level > top; level /= 2)
        hashMany(reinterpret_cast<const uint8_t*>(values), kBlake3BlockBytes, level / 2, 1,
            dcp::kBlake3Iv, 0, false, dcp::kBlake3Parent, 0, 0, values);
}

void SubtreeInto(const uint8_t* input, uint64_t chunks, uint64_t firstChunk, uint32_t* out)
{
    if (chunks > kFlatChunks) {
        const uint64_t half = chunks / 2;
        uint32_t halves[16];
        SubtreeInto(input, half, firstChunk, halves);
        SubtreeInto(input + half * kBlake3ChunkBytes, half, firstChunk + half, halves + 8);
        ParentChainingValue(halves, halves + 8, out);
        dcp::SecureZero(halves, sizeof halves);
        return;
    }
    uint32_t values[kFlatChunks * 8];
    FlatSubtreeLevels(input, chunks, firstChunk, 1, values);
    std::memcpy(out, values, 32);
    dcp::SecureZero(values, chunks * 32);
}

} // namespace

// A compression still to be made: the chunk being gathered, or a parent. Its chaining value is
// the compression as it stands; the root is the same compression with the root flag.
struct TDCP_blake3::TNode
{
    uint32_t chain[8];
    uint8_t block[64];
    uint32_t blockBytes;
    uint64_t counter;
    uint8_t flags;

    static TNode Parent(const uint32_t* left, const uint32_t* right)
    {
        TNode node;
        for (int i = 0; i < 8; ++i)
            node.chain[i] = dcp::kBlake3Iv[i];
        std::memcpy(node.block, left, 32);
        std::memcpy(node.block + 32, right, 32);
        node.blockBytes = uint32_t(kBlake3BlockBytes);
        node.counter = 0;
        node.flags = dcp::kBlake3Parent;
        return node;
    }

    void Compress(uint32_t* out, uint8_t extraFlags) const
    {
        std::memcpy(out, chain, 32);
        dcp::Blake3CompressInPlace(out, block, blockBytes, counter, uint8_t(flags | extraFlags));
    }
};

const dcp::Blake3Kernel& TDCP_blake3::Kernel()
{
    return dcp::ChooseKernel(dcp::kBlake3Kernels);
}

TDCP_blake3::~TDCP_blake3()
{
    if (fInitialized)
        TDCP_blake3::Wipe();
}

bool TDCP_blake3::ClassCheckKnownAnswers()
{
    // b3sum (Debian's, version 1.2.0) of "abc", and of 1025 bytes "a": two chunks under a parent.
    static const uint8_t abc[32] = {0x64, 0x37, 0xb3, 0xac, 0x38, 0x46, 0x51, 0x33, 0xff, 0xb6,
        0x3b, 0x75, 0x27, 0x3a, 0x8d, 0xb5, 0x48, 0xc5, 0x58, 0x46, 0x5d, 0x79, 0xdb, 0x03, 0xfd,
        0x35, 0x9c, 0x6c, 0xd5, 0xbd, 0x9d, 0x85};
    static const uint8_t twoChunks[32] = {0xc5, 0x9d, 0x2e, 0x12, 0x58, 0x3d, 0xf1, 0x4d, 0x95,
        0x1e, 0x75, 0x7a, 0x42, 0xf1, 0x73, 0x4d, 0x35, 0x5c, 0x8c, 0x5b, 0x1d, 0xb6, 0xb6, 0xa3,
        0x3a, 0xb2, 0xbf, 0xab, 0xee, 0xd4, 0x0c, 0x7d};
    return dcp::RunKnownAnswers<TDCP_blake3>(
        "abc", abc, std::string(kBlake3ChunkBytes + 1, 'a'), twoChunks);
}

void TDCP_blake3::Initialize()
{
    Wipe();
    StartChunk(0);
    fInitialized = true;
}

void TDCP_blake3::StartChunk(uint64_t counter)
{
    fState.ChunkCounter = counter;
    fState.ChunkBlocks = 0;
    fState.BlockBytes = 0;
    std::memcpy(fState.ChunkChain, dcp::kBlake3Iv, sizeof fState.ChunkChain);
    dcp::SecureZero(fState.Block, sizeof fState.Block);
}

// The chunk's blocks are compressed as soon as a byte after them arrives; its last block waits,
// since it needs the chunk's end flag, and the root flag when the chunk is the whole message.
void TDCP_blake3::GatherInChunk(const uint8_t* input, std::size_t size)
{
    while (size > 0) {
        if (fState.BlockBytes == kBlake3BlockBytes) {
            const uint8_t flags = fState.ChunkBlocks == 0 ? dcp::kBlake3ChunkStart : 0;
            dcp::Blake3CompressInPlace(fState.ChunkChain, fState.Block, uint32_t(kBlake3BlockBytes),
                fState.ChunkCounter, flags);
            ++fState.ChunkBlocks;
            fState.BlockBytes = 0;
            // A last block shorter than 64 bytes is compressed with zeros after its bytes.
            dcp::SecureZero(fState.Block, sizeof fState.Block);
        }
        const std::size_t take = std::min(size, kBlake3BlockBytes - fState.BlockBytes);
        std::memcpy(fState.Block + fState.BlockBytes, input, take);
        fState.BlockBytes += uint32_t(take);
        input += take;
        size -= take;
    }
}

TDCP_blake3::TNode TDCP_blake3::ChunkNode() const
{
    TNode node;
    std::memcpy(node.chain, fState.ChunkChain, sizeof node.chain);
    std::memcpy(node.block, fState.Block, sizeof node.block);
    node.blockBytes = fState.BlockBytes;
    node.counter = fState.ChunkCounter;
    node.flags
        = uint8_t((fState.ChunkBlocks == 0 ? dcp::kBlake3ChunkStart : 0) | dcp::kBlake3ChunkEnd);
    return node;
}

// Merges the top of the stack until it holds one value per bit of `chunks`, the complete
// subtrees of that many chunks.
void TDCP_blake3::MergeStack(uint64_t chunks)
{
    while (fState.StackDepth > uint32_t(std::popcount(chunks))) {
        uint32_t* left = fState.Stack[fState.StackDepth - 2];
        ParentChainingValue(left, fState.Stack[fState.StackDepth - 1], left);
        --fState.StackDepth;
        dcp::SecureZero(fState.Stack[fState.StackDepth], 32);
    }
}

// Pushes the value of a subtree that follows `chunksBefore` chunks, merging first what the
// subtree shows to be complete and not the root.
void TDCP_blake3::Push(const uint32_t* chainingValue, uint64_t chunksBefore)
{
    MergeStack(chunksBefore);
    std::memcpy(fState.Stack[fState.StackDepth], chainingValue, 32);
    ++fState.StackDepth;
}

void TDCP_blake3::AddBytes(const void* buffer, uint32_t size)
{
    if (!fInitialized)
        throw EDCP_hash();
    const auto* input = static_cast<const uint8_t*>(buffer);
    std::size_t left = size;
    while (left > 0) {
        const std::size_t gathered = fState.ChunkBlocks * kBlake3BlockBytes + fState.BlockBytes;
        if (gathered == kBlake3ChunkBytes) {
            // A byte follows the full chunk, so it is not the last one.
            uint32_t value[8];
            ChunkNode().Compress(value, 0);
            Push(value, fState.ChunkCounter);
            StartChunk(fState.ChunkCounter + 1);
            dcp::SecureZero(value, sizeof value);
        } else if (gathered > 0 || left <= kBlake3ChunkBytes) {
            const std::size_t take = std::min(left, kBlake3ChunkBytes - gathered);
            GatherInChunk(input, take);
            input += take;
            left -= take;
        } else {
            // At a chunk boundary with more than a chunk to come: the largest subtree that fits
            // and starts where the message stands.
            uint64_t chunks = std::bit_floor(uint64_t(left / kBlake3ChunkBytes));
            while (fState.ChunkCounter % chunks != 0)
                chunks /= 2;
            if (chunks == 1) {
                GatherInChunk(input, kBlake3ChunkBytes);
                input += kBlake3ChunkBytes;
                left -= kBlake3ChunkBytes;
                continue;
            }
            // The halves are pushed unmerged: if the message ends here, they are the children
            // of the root.
            const uint64_t half = chunks / 2;
            const uint64_t first = fState.ChunkCounter;
            uint32_t halves[kFlatChunks * 8];
            if (chunks <= kFlatChunks) {
                // A small subtree's chunks all side by side, for the vector lanes.
                FlatSubtreeLevels(input, chunks, first, 2, halves);
            } else {
                SubtreeInto(input, half, first, halves);
                SubtreeInto(input + half * kBlake3ChunkBytes, half, first + half, halves + 8);
            }
            Push(halves, first);
            Push(halves + 8, first + half);
            dcp::SecureZero(halves, chunks <= kFlatChunks ? chunks * 32 : 64);
            fState.ChunkCounter = first + chunks;
            input += chunks * kBlake3ChunkBytes;
            left -= chunks * kBlake3ChunkBytes;
        }
    }
}

TDCP_blake3::TChainingValue TDCP_blake3::SubtreeChainingValue(
    const uint8_t* input, uint64_t chunks, uint64_t firstChunk)
{
    TChainingValue value;
    SubtreeInto(input, chunks, firstChunk, value.data());
    return value;
}

void TDCP_blake3::AddSubtree(const TChainingValue& chainingValue, uint64_t chunks)
{
    if (!fInitialized)
        throw EDCP_hash();
    const bool atBoundary = fState.ChunkBlocks == 0 && fState.BlockBytes == 0;
    if (!atBoundary || !std::has_single_bit(chunks) || fState.ChunkCounter % chunks != 0)
        throw std::logic_error("BLAKE3: a subtree's value where the message is not at its start");
    Push(chainingValue.data(), fState.ChunkCounter);
    fState.ChunkCounter += chunks;
}

void TDCP_blake3::Finalize(void* digest)
{
    if (!fInitialized)
        throw EDCP_hash();
    const bool chunkBegun = fState.ChunkBlocks > 0 || fState.BlockBytes > 0;
    TNode node;
    uint32_t depth = fState.StackDepth;
    if (chunkBegun || fState.ChunkCounter == 0) {
        MergeStack(fState.ChunkCounter);
        depth = fState.StackDepth;
        node = ChunkNode();
    } else {
        // The message ends at a chunk boundary after a subtree: the top two values are the
        // children of the last node.
        if (depth < 2) {
            Wipe();
            throw std::logic_error("BLAKE3: a subtree's value cannot be the whole message");
        }
        node = TNode::Parent(fState.Stack[depth - 2], fState.Stack[depth - 1]);
        depth -= 2;
    }
    while (depth > 0) {
        uint32_t right[8];
        node.Compress(right, 0);
        --depth;
        node = TNode::Parent(fState.Stack[depth], right);
        dcp::SecureZero(right, sizeof right);
    }
    uint32_t root[8];
    node.Compress(root, dcp::kBlake3Root);
    auto* out = static_cast<uint8_t*>(digest);
    for (int i = 0; i < 8; ++i)
        dcp::StoreWord(dcp::TByteOrder::Little, out + 4 * i, root[i]);
    dcp::SecureZero(root, sizeof root);
    dcp::SecureZero(&node, sizeof node);
    Wipe();
}

void TDCP_blake3::Wipe()
{
    dcp::SecureZero(&fState, sizeof fState);
    fInitialized = false;
}
