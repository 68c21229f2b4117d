#pragma once

#include "DCPcrypt2.h"
#include "DigestKernel.h"

#include <cstddef>
#include <cstdint>

namespace dcp {

// The sponge's state that follows the initialised flag: the fill index, the 25 lanes of
// Keccak-f[1600] and the block buffer of one rate (the bytes absorbed next). The names follow
// TMDState, so the shared block buffering (BufferBlockRuns) serves it.
template<std::size_t Rate> struct TSpongeState
{
    static constexpr std::size_t B = Rate;
    uint32_t Index = 0; // bytes waiting in HashBuffer, 0 to B - 1 between calls
    uint64_t CurrentHash[25] = {}; // the lanes, lane (x, y) at x + 5y
    uint8_t HashBuffer[Rate] = {};
};

} // namespace dcp

// SHA3-224, SHA3-256, SHA3-384 and SHA3-512 of FIPS 202: the Keccak sponge with a capacity of
// twice the digest, the domain bits 01 and the padding 10*1; the digest is the first bytes of
// the state (every digest is shorter than its rate, so one squeeze suffices).
template<int DigestBits> class TDCP_sha3 : public TDCP_classHash<TDCP_sha3<DigestBits>>
{
public:
    static constexpr std::size_t DigestBytes = std::size_t(DigestBits) / 8;
    static constexpr std::size_t Rate = 200 - 2 * DigestBytes;
    using TState = dcp::TSpongeState<Rate>;
    static constexpr THashClassInfo Class = DigestBits == 224 ? THashClassInfo {32, "SHA3-224", 224}
        : DigestBits == 256                                   ? THashClassInfo {33, "SHA3-256", 256}
        : DigestBits == 384                                   ? THashClassInfo {34, "SHA3-384", 384}
                            : THashClassInfo {35, "SHA3-512", 512};
    static bool ClassCheckKnownAnswers();
    // The kernel that absorbs this member's blocks under the active CPU features.
    static const dcp::DigestKernel<uint64_t>& Kernel();

    explicit TDCP_sha3(TComponent* owner = nullptr)
        : TDCP_classHash<TDCP_sha3>(owner)
    {
    }
    ~TDCP_sha3() override;

    void Initialize() override;
    void Finalize(void* digest) override;
    void Wipe() override;
    void AddBytes(const void* buffer, uint32_t size) override;

    const TState& State() const { return fState; }

private:
    TState fState;
};

using TDCP_sha3_224 = TDCP_sha3<224>;
using TDCP_sha3_256 = TDCP_sha3<256>;
using TDCP_sha3_384 = TDCP_sha3<384>;
using TDCP_sha3_512 = TDCP_sha3<512>;

extern template class TDCP_sha3<224>;
extern template class TDCP_sha3<256>;
extern template class TDCP_sha3<384>;
extern template class TDCP_sha3<512>;
