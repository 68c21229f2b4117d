#pragma once

#include "DCPcrypt2.h"
#include "DigestKernel.h"

#include <cstddef>
#include <cstdint>

namespace dcp {

// BLAKE2b's state that follows the initialised flag: the fill index, the chaining words
// (blake2b_kernels.h: h0 to h7, the byte counter, the final flags) and the block buffer. The last
// block is compressed with the final flag, so a full buffer waits until more bytes come.
struct TBlake2bState
{
    static constexpr std::size_t B = 128;
    uint32_t Index = 0; // bytes waiting in HashBuffer, 0 to B between calls
    uint64_t CurrentHash[12] = {};
    uint8_t HashBuffer[B] = {};
};

} // namespace dcp

// BLAKE2b of RFC 7693 without a key. The digest is 512 bits, as `b2sum` writes it, unless
// SetDigestBits chose a shorter one (as `b2sum -l` and `cksum -a blake2b -l`): the length is a
// parameter of the hash, not a cut of the 512-bit digest.
class TDCP_blake2b : public TDCP_hash
{
public:
    using TState = dcp::TBlake2bState;
    static constexpr THashClassInfo Class {36, "BLAKE2b", 512};
    static bool ClassCheckKnownAnswers();
    // The kernel that compresses the blocks under the active CPU features.
    static const dcp::DigestKernel<uint64_t>& Kernel();
    // A digest length the hash takes: a multiple of 8 from 8 to 512 bits.
    static constexpr bool ValidDigestBits(int32_t bits)
    {
        return bits >= 8 && bits <= 512 && bits % 8 == 0;
    }

    explicit TDCP_blake2b(TComponent* owner = nullptr)
        : TDCP_hash(owner)
    {
    }
    ~TDCP_blake2b() override;

    int32_t Id() const override { return Class.Id; }
    // "BLAKE2b" for 512 bits, else the length after a hyphen as coreutils tags it ("BLAKE2b-256").
    std::string Algorithm() const override;
    int32_t HashSize() const override { return fDigestBits; }
    bool CheckKnownAnswers() const override { return ClassCheckKnownAnswers(); }
    void Initialize() override;
    void Finalize(void* digest) override;
    void Wipe() override;
    void AddBytes(const void* buffer, uint32_t size) override;

    // Chooses the digest length of the messages that follow; a message in progress is wiped.
    // Returns false, and changes nothing, for a length ValidDigestBits refuses.
    bool SetDigestBits(int32_t bits);

    const TState& State() const { return fState; }

private:
    TState fState;
    int32_t fDigestBits = Class.HashSize;
};
