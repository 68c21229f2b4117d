#pragma once

#include "DCPcrypt2.h"
#include "blake3_kernels.h"

#include <array>

// BLAKE3 with its 256-bit output, unkeyed. The message is cut into chunks of 1024 bytes, the
// leaves of a binary tree; the chaining values of complete subtrees wait on a stack until they
// are merged into their parents. Runs of whole chunks are hashed several at once by the kernel
// the CPU offers (blake3_kernels.h).
//
// Independent subtrees of one message can be hashed on several threads
// (SubtreeChainingValue) and joined in order (AddSubtree), with the same digest as one thread.
class TDCP_blake3 : public TDCP_classHash<TDCP_blake3>
{
public:
    using TChainingValue = std::array<uint32_t, 8>;
    // The stack holds one value per bit of the chunk count (2^64 bytes are 2^54 chunks) and the
    // two halves of the last subtree, whose merge waits until more of the message is seen.
    static constexpr std::size_t kStackDepth = 56;

    struct TState
    {
        uint64_t ChunkCounter = 0; // the index of the chunk being gathered
        uint32_t ChunkBlocks = 0; // blocks of that chunk compressed into ChunkChain
        uint32_t BlockBytes = 0; // bytes waiting in Block, 0 to 64
        uint32_t StackDepth = 0;
        uint32_t ChunkChain[8] = {};
        uint8_t Block[64] = {};
        uint32_t Stack[kStackDepth][8] = {};
    };

    static constexpr THashClassInfo Class {40, "BLAKE3", 256};
    static bool ClassCheckKnownAnswers();

    // The state's bytes all zero from the start, its tail padding included, as after a wipe.
    explicit TDCP_blake3(TComponent* owner = nullptr)
        : TDCP_classHash(owner)
    {
        dcp::SecureZero(&fState, sizeof fState);
    }
    ~TDCP_blake3() override;

    void Initialize() override;
    void Finalize(void* digest) override;
    void Wipe() override;
    void AddBytes(const void* buffer, uint32_t size) override;
    // 256 chunks: a subtree wide enough for every lane of the widest kernel, several times over.
    uint32_t PreferredReadBytes() const override { return 256 * 1024; }

    // The kernel the instances use under the active CPU features.
    static const dcp::Blake3Kernel& Kernel();

    // The chaining value of the complete subtree over `chunks` whole chunks at `input` (a power
    // of two, chunks * 1024 bytes), which are the message's chunks from `firstChunk` on (a
    // multiple of `chunks`). Needs no instance; any number of threads may call it at once.
    static TChainingValue SubtreeChainingValue(
        const uint8_t* input, uint64_t chunks, uint64_t firstChunk);

    // Takes a subtree's chaining value in place of its chunks' bytes. Only where the bytes added
    // so far end at a chunk boundary and their chunk count is a multiple of `chunks`, and not as
    // the whole message: the root needs the message's last chunk or the subtrees before it.
    // Raises EDCP_hash when not initialised, std::logic_error when not at such a boundary.
    void AddSubtree(const TChainingValue& chainingValue, uint64_t chunks);

    const TState& State() const { return fState; }

private:
    struct TNode;
    void GatherInChunk(const uint8_t* input, std::size_t size);
    TNode ChunkNode() const;
    void StartChunk(uint64_t counter);
    void Push(const uint32_t* chainingValue, uint64_t chunksBefore);
    void MergeStack(uint64_t chunks);

    TState fState;
};
