#include "DCPblake2b.h"

#include "blake2b_kernels.h"
#include "blake2b_steps.h"

const dcp::DigestKernel<uint64_t>& TDCP_blake2b::Kernel()
{
    return dcp::ChooseKernel(dcp::kBlake2bKernels);
}

TDCP_blake2b::~TDCP_blake2b()
{
    if (fInitialized)
        TDCP_blake2b::Wipe();
}

bool TDCP_blake2b::ClassCheckKnownAnswers()
{
    // RFC 7693, appendix A ("abc"); the empty message from the published BLAKE2b vectors.
    static const uint8_t abc[64] = {0xba, 0x80, 0xa5, 0x3f, 0x98, 0x1c, 0x4d, 0x0d, 0x6a, 0x27,
        0x97, 0xb6, 0x9f, 0x12, 0xf6, 0xe9, 0x4c, 0x21, 0x2f, 0x14, 0x68, 0x5a, 0xc4, 0xb7, 0x4b,
        0x12, 0xbb, 0x6f, 0xdb, 0xff, 0xa2, 0xd1, 0x7d, 0x87, 0xc5, 0x39, 0x2a, 0xab, 0x79, 0x2d,
        0xc2, 0x52, 0xd5, 0xde, 0x45, 0x33, 0xcc, 0x95, 0x18, 0xd3, 0x8a, 0xa8, 0xdb, 0xf1, 0x92,
        0x5a, 0xb9, 0x23, 0x86, 0xed, 0xd4, 0x00, 0x99, 0x23};
    static const uint8_t empty[64] = {0x78, 0x6a, 0x02, 0xf7, 0x42, 0x01, 0x59, 0x03, 0xc6, 0xc6,
        0xfd, 0x85, 0x25, 0x52, 0xd2, 0x72, 0x91, 0x2f, 0x47, 0x40, 0xe1, 0x58, 0x47, 0x61, 0x8a,
        0x86, 0xe2, 0x17, 0xf7, 0x1f, 0x54, 0x19, 0xd2, 0x5e, 0x10, 0x31, 0xaf, 0xee, 0x58, 0x53,
        0x13, 0x89, 0x64, 0x44, 0x93, 0x4e, 0xb0, 0x4b, 0x90, 0x3a, 0x68, 0x5b, 0x14, 0x48, 0xb7,
        0x55, 0xd5, 0x6f, 0x70, 0x1a, 0xfe, 0x9b, 0xe2, 0xce};
    return dcp::RunKnownAnswers<TDCP_blake2b>("abc", abc, "", empty);
}

std::string TDCP_blake2b::Algorithm() const
{
    if (fDigestBits == Class.HashSize)
        return Class.Algorithm;
    return std::string(Class.Algorithm) + "-" + std::to_string(fDigestBits);
}

bool TDCP_blake2b::SetDigestBits(int32_t bits)
{
    if (!ValidDigestBits(bits))
        return false;
    Wipe();
    fDigestBits = bits;
    return true;
}

void TDCP_blake2b::Initialize()
{
    Wipe();
    for (int i = 0; i < 8; ++i)
        fState.CurrentHash[i] = dcp::blake2b::kIV[i];
    // The parameter block's first word: digest length in bytes, no key, fanout 1, depth 1.
    fState.CurrentHash[0] ^= 0x01010000 ^ uint64_t(fDigestBits / 8);
    fInitialized = true;
}

void TDCP_blake2b::AddBytes(const void* buffer, uint32_t size)
{
    if (!fInitialized)
        throw EDCP_hash();
    if (size == 0)
        return;
    const auto compress = Kernel().compress;
    constexpr uint32_t b = uint32_t(TState::B);
    const auto* input = static_cast<const uint8_t*>(buffer);
    // Only bytes beyond the buffer's room let the buffered block go, and of the input's own
    // blocks the last always waits: any of them may be the message's last.
    if (fState.Index + uint64_t(size) > b) {
        const uint32_t room = b - fState.Index;
        std::memcpy(fState.HashBuffer + fState.Index, input, room);
        input += room;
        size -= room;
        compress(fState.CurrentHash, fState.HashBuffer, 1);
        fState.Index = 0;
        dcp::SecureZero(fState.HashBuffer, sizeof fState.HashBuffer);
        if (const uint32_t blocks = (size - 1) / b; blocks > 0) {
            compress(fState.CurrentHash, input, blocks);
            input += blocks * b;
            size -= blocks * b;
        }
    }
    std::memcpy(fState.HashBuffer + fState.Index, input, size);
    fState.Index += size;
}

void TDCP_blake2b::Finalize(void* digest)
{
    if (!fInitialized)
        throw EDCP_hash();
    // The kernel counts a whole block; the last one holds only Index bytes (the rest is zero).
    uint64_t& low = fState.CurrentHash[8];
    const uint64_t lacking = TState::B - fState.Index;
    if (low < lacking)
        --fState.CurrentHash[9];
    low -= lacking;
    fState.CurrentHash[10] = ~uint64_t(0);
    Kernel().compress(fState.CurrentHash, fState.HashBuffer, 1);
    auto* out = static_cast<uint8_t*>(digest);
    for (int32_t i = 0; i < fDigestBits / 8; ++i)
        out[i] = uint8_t(fState.CurrentHash[i / 8] >> (8 * (i % 8)));
    Wipe();
}

void TDCP_blake2b::Wipe()
{
    dcp::WipeState(fState);
    fInitialized = false;
}
