#pragma once

// CRC-32 of ISO-HDLC (the CRC of zlib, gzip, PNG and .sfv files): polynomial 0x04C11DB7, bits
// taken least significant first, the register starting and ending inverted. The kernels update
// the register as it stands between the inversions, most preferred first.

#include "DigestKernel.h"

#include <cstddef>
#include <cstdint>

namespace dcp {

// Updates the register `crc` with `size` bytes.
using Crc32UpdateFunction = uint32_t (*)(uint32_t crc, const uint8_t* data, std::size_t size);

struct Crc32Kernel
{
    const char* name; // as `digest_bench kernels` prints it
    bool CpuFeatures::*needs; // null for the portable kernel
    Crc32UpdateFunction update;
};

// Eight bytes at a time through eight tables.
uint32_t Crc32UpdatePortable(uint32_t crc, const uint8_t* data, std::size_t size);
// Folds 64 bytes at a time by carry-less multiplication in SSE registers.
uint32_t Crc32UpdatePclmul(uint32_t crc, const uint8_t* data, std::size_t size);
// Folds 256 bytes at a time in AVX-512 registers, then as the PCLMULQDQ kernel does.
uint32_t Crc32UpdateVpclmul(uint32_t crc, const uint8_t* data, std::size_t size);

inline constexpr Crc32Kernel kCrc32Kernels[] = {
    {"vpclmul", &CpuFeatures::vpclmul, Crc32UpdateVpclmul},
    {"pclmul", &CpuFeatures::pclmul, Crc32UpdatePclmul},
    {"portable", nullptr, Crc32UpdatePortable},
};

// x^k mod P, P = x^32 + 0x04C11DB7, as a polynomial of degree below 32 (bit i: x^i).
constexpr uint32_t Crc32PowerOfX(unsigned k)
{
    uint64_t r = 1;
    for (unsigned i = 0; i < k; ++i) {
        r <<= 1;
        if (r & 0x100000000ull)
            r ^= 0x104C11DB7ull;
    }
    return uint32_t(r);
}

constexpr uint64_t Crc32Reflect64(uint32_t polynomial)
{
    uint64_t reflected = 0;
    for (int i = 0; i < 32; ++i)
        if (polynomial & (uint32_t(1) << i))
            reflected |= uint64_t(1) << (63 - i);
    return reflected;
}

// Folding a 128-bit piece of the message `distance` bits later. In the register the message's
// bits run least significant first, so its low 64 bits are the piece's high-order terms; a
// carry-less product of two such reflected factors is the reflected product times x, which the
// powers one lower make good. The high-order half is multiplied by the first constant, the
// low-order half by the second.
struct Crc32FoldConstants
{
    uint64_t high, low;
};

constexpr Crc32FoldConstants Crc32FoldBy(unsigned distance)
{
    return {Crc32Reflect64(Crc32PowerOfX(distance + 64 - 1)),
        Crc32Reflect64(Crc32PowerOfX(distance - 1))};
}

} // namespace dcp
