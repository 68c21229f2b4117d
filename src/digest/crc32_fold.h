#pragma once

// The end of both folding kernels of CRC-32, included by each kernel file with its own
// instruction set; everything here has internal linkage.

#include "crc32_kernels.h"

#include <immintrin.h>

namespace dcp {
namespace {

// Both constants of a fold in one register: the high-order half's in the low 64 bits.
template<unsigned Distance> inline __m128i Crc32FoldPair()
{
    constexpr Crc32FoldConstants k = Crc32FoldBy(Distance);
    return _mm_set_epi64x(int64_t(k.low), int64_t(k.high));
}

// The piece `x` moved onto the piece `next` that lies as far later as the constants say.
inline __m128i Crc32Fold(__m128i x, __m128i constants, __m128i next)
{
    return _mm_xor_si128(_mm_xor_si128(_mm_clmulepi64_si128(x, constants, 0x00),
                             _mm_clmulepi64_si128(x, constants, 0x11)),
        next);
}

inline __m128i Crc32Load(const uint8_t* p)
{
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}

// Folds the rest's 16-byte pieces onto `x`, the message's bytes so far folded into the 16 that
// end where `data` begins, and ends with the register of the whole: the table CRC, from a zero
// register, of those 16 bytes and of the last few.
inline uint32_t Crc32FinishFolding(__m128i x, const uint8_t* data, std::size_t size)
{
    const __m128i by128 = Crc32FoldPair<128>();
    for (; size >= 16; data += 16, size -= 16)
        x = Crc32Fold(x, by128, Crc32Load(data));
    alignas(16) uint8_t folded[16];
    _mm_store_si128(reinterpret_cast<__m128i*>(folded), x);
    return Crc32UpdatePortable(Crc32UpdatePortable(0, folded, 16), data, size);
}

} // namespace
} // namespace dcp
