#pragma once

// The digest component contract: the base class of the digest components, their error, and the
// one block-buffer, bit-counter and padding mechanism that every Merkle-Damgard family uses with
// its own block size, words and compression function (MerkleDamgard.h).

#include "platform/base/Component.h"
#include "platform/base/Exception.h"
#include "platform/base/Stream.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

// The error of the digest components.
class EDCP_hash : public Exception
{
public:
    EDCP_hash()
        : Exception("Hash not initialized")
    {
    }
};

// What a digest class answers without an instance: `TDCP_md5::Class.Id` reads the same as
// `md5.Id()`.
struct THashClassInfo
{
    int32_t Id;
    const char* Algorithm;
    int32_t HashSize; // bits
};

class TDCP_hash : public TComponent
{
public:
    static constexpr THashClassInfo Class {-1, "", -1};
    static bool ClassCheckKnownAnswers() { return false; }

    explicit TDCP_hash(TComponent* owner = nullptr)
        : TComponent(owner)
    {
    }
    // The class that holds a state wipes it, when initialised, in its own destructor, where its
    // Wipe is still the one that runs.
    ~TDCP_hash() override = default;

    virtual int32_t Id() const { return Class.Id; }
    virtual std::string Algorithm() const { return Class.Algorithm; }
    virtual int32_t HashSize() const { return Class.HashSize; }
    virtual bool CheckKnownAnswers() const { return ClassCheckKnownAnswers(); }
    virtual void Initialize() { }
    virtual void Finalize(void* /*digest*/) { }
    virtual void Wipe() { }
    virtual void AddBytes(const void* /*buffer*/, uint32_t /*size*/) { }
    // The size of the reads a file is best fed in (FeedStream), for components whose kernels
    // take many blocks side by side; 0, the five's answer, feeds it through AddStream.
    virtual uint32_t PreferredReadBytes() const { return 0; }

    // Feeds up to `size` bytes read from `stream`: size div 8192 reads of 8192 bytes, then one read
    // of size mod 8192 if that is not 0. Every read's count, zero included, goes to AddBytes.
    void AddStream(TStream& stream, uint32_t size);
    // Feeds the text's bytes as stored, without a terminator.
    void AddString(std::string_view text);

    // The published properties: what is written is accepted and discarded.
    void SetId(int32_t) { }
    void SetAlgorithm(const std::string&) { }
    void SetHashSize(int32_t) { }

    bool Initialized() const { return fInitialized; }

protected:
    bool fInitialized = false;
};

// A concrete class's answers from its own `Class` and `ClassCheckKnownAnswers`, which Derived
// declares; Base is TDCP_hash or a class of shared machinery over it.
template<typename Derived, typename Base = TDCP_hash>
class TDCP_classHash : public Base
{
public:
    using Base::Base;

    int32_t Id() const override { return Derived::Class.Id; }
    std::string Algorithm() const override { return Derived::Class.Algorithm; }
    int32_t HashSize() const override { return Derived::Class.HashSize; }
    bool CheckKnownAnswers() const override { return Derived::ClassCheckKnownAnswers(); }
};

namespace dcp {

// The state that follows the initialised flag in every concrete class, in this order.
template<typename CounterWord, typename ChainWord, std::size_t ChainWords, std::size_t BlockSize>
struct TMDState
{
    static constexpr std::size_t B = BlockSize;
    CounterWord LenHi = 0; // high word of the bit counter
    CounterWord LenLo = 0; // low word of the bit counter
    uint32_t Index = 0; // bytes waiting in HashBuffer, 0 to B - 1 between calls
    ChainWord CurrentHash[ChainWords] = {};
    uint8_t HashBuffer[BlockSize] = {};
};

// Adds 8 * size to a counter of two 32-bit words, carrying out of the low word.
inline void AddToBitCounter(uint32_t& hi, uint32_t& lo, uint32_t size)
{
    const uint32_t added = size << 3;
    hi += size >> 29;
    lo += added;
    if (lo < added)
        ++hi;
}

// Adds 8 * size (the full 35-bit product) to a counter of two 64-bit words.
inline void AddToBitCounter(uint64_t& hi, uint64_t& lo, uint32_t size)
{
    const uint64_t added = uint64_t(size) << 3;
    lo += added;
    if (lo < added)
        ++hi;
}

// Copies input through the block buffer, running `compress` the moment the buffer fills.
// `compress` consumes HashBuffer and leaves the fill index 0 and the buffer zero.
template<typename State, typename Compress>
inline void BufferBytes(State& s, const uint8_t* input, uint32_t size, Compress&& compress)
{
    while (size > 0) {
        // Whole blocks into an empty buffer: a copy of constant size, which compiles to a few
        // vector moves instead of a call.
        while (s.Index == 0 && size >= State::B) {
            std::memcpy(s.HashBuffer, input, State::B);
            input += State::B;
            size -= uint32_t(State::B);
            compress();
        }
        if (size == 0)
            break;
        const uint32_t room = uint32_t(State::B) - s.Index;
        if (room <= size) {
            std::memcpy(s.HashBuffer + s.Index, input, room);
            input += room;
            size -= room;
            compress();
        } else {
            std::memcpy(s.HashBuffer + s.Index, input, size);
            s.Index += size;
            size = 0;
        }
    }
}

// The end of every message: the 0x80 marker at the fill index, a block of its own for the length
// field when fewer than L bytes of room remain, `writeLength(HashBuffer + B - L)`, and the last
// compression. The bytes behind the fill index are already zero, which the padding relies on.
template<typename State, typename Compress, typename WriteLength>
inline void PadAndCompressLast(
    State& s, std::size_t lengthFieldBytes, Compress&& compress, WriteLength&& writeLength)
{
    s.HashBuffer[s.Index] = 0x80;
    if (s.Index >= State::B - lengthFieldBytes)
        compress();
    writeLength(s.HashBuffer + State::B - lengthFieldBytes);
    compress();
}

// Zeroes memory in a way the compiler may not drop as a dead store.
inline void SecureZero(void* p, std::size_t n)
{
    std::memset(p, 0, n);
    asm volatile("" : : "r"(p) : "memory");
}

// The chaining state is compressed by a kernel of the family (DigestKernel.h):
// kernel(CurrentHash, input, blocks).

// Compresses the full block buffer with such a kernel and leaves the buffer empty and zero.
template<typename State, typename Kernel> inline void CompressBlockBuffer(State& s, Kernel kernel)
{
    kernel(s.CurrentHash, s.HashBuffer, 1);
    s.Index = 0;
    SecureZero(s.HashBuffer, sizeof s.HashBuffer);
}

// The buffering of AddBytes for such a kernel. Bytes that complete a partly filled block buffer go
// through the buffer; then one kernel call takes every whole block of the input where it lies;
// the rest waits in the buffer.
template<typename State, typename Kernel>
inline void BufferBlockRuns(State& s, const uint8_t* input, uint32_t size, Kernel kernel)
{
    constexpr uint32_t b = uint32_t(State::B);
    const auto compressOne = [&s, kernel] { CompressBlockBuffer(s, kernel); };
    if (s.Index > 0) {
        const uint32_t head = std::min(size, b - s.Index);
        BufferBytes(s, input, head, compressOne);
        input += head;
        size -= head;
    }
    if (const uint32_t blocks = size / b; blocks > 0) {
        kernel(s.CurrentHash, input, blocks);
        input += blocks * b;
        size -= blocks * b;
    }
    BufferBytes(s, input, size, compressOne);
}

// Wipes the counter, fill index, chaining state and block buffer.
template<typename State> inline void WipeState(State& s)
{
    SecureZero(&s, sizeof s);
}

// Byte-order helpers for loading blocks (words are stored by StoreWord, MerkleDamgard.h).
inline uint32_t ByteSwap(uint32_t x)
{
    return __builtin_bswap32(x);
}
inline uint64_t ByteSwap(uint64_t x)
{
    return __builtin_bswap64(x);
}

inline uint32_t LoadBE32(const uint8_t* p)
{
    uint32_t v;
    std::memcpy(&v, p, 4);
    return ByteSwap(v);
}
inline uint64_t LoadBE64(const uint8_t* p)
{
    uint64_t v;
    std::memcpy(&v, p, 8);
    return ByteSwap(v);
}
inline uint32_t LoadLE32(const uint8_t* p)
{
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}
inline uint64_t LoadLE64(const uint8_t* p)
{
    uint64_t v;
    std::memcpy(&v, p, 8);
    return v;
}

// The built-in self-test: a fresh instance of Hash digests each message, and the result is true
// only if both digests match. Both run, also when the first fails.
template<typename Hash, std::size_t N>
bool RunKnownAnswers(std::string_view message1, const uint8_t (&expected1)[N],
    std::string_view message2, const uint8_t (&expected2)[N])
{
    Hash hash;
    uint8_t scratch[N];
    auto reproduces = [&](std::string_view message, const uint8_t(&expected)[N]) {
        hash.Initialize();
        hash.AddString(message);
        hash.Finalize(scratch);
        return std::memcmp(scratch, expected, N) == 0;
    };
    const bool first = reproduces(message1, expected1);
    const bool second = reproduces(message2, expected2);
    return first && second;
}

} // namespace dcp
