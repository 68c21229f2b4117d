/*
 * Folds a long message in four 64-byte registers, then in one, then in a single 16-byte piece that
 * Crc32FinishFolding reduces to the register. Inputs under 256 bytes go to the PCLMULQDQ kernel.
 */
#include "crc32_fold.h"

namespace dcp {
namespace {

template<unsigned Distance> __m512i FoldPairs()
{
    return _mm512_broadcast_i32x4(Crc32FoldPair<Distance>());
}

// Four pieces of 16 bytes at once, each onto the piece as far later.
__m512i Fold(__m512i x, __m512i constants, __m512i next)
{
    // 0x96 is the truth table of a three-way XOR: its bits 1, 2, 4 and 7 are the cases with an odd
    // number of ones.
    return _mm512_ternarylogic_epi64(_mm512_clmulepi64_epi128(x, constants, 0x00),
        _mm512_clmulepi64_epi128(x, constants, 0x11), next, 0x96);
}

__m512i Load(const uint8_t* p)
{
    return _mm512_loadu_si512(p);
}

} // namespace

uint32_t Crc32UpdateVpclmul(uint32_t crc, const uint8_t* data, std::size_t size)
{
    if (size < 256)
        return Crc32UpdatePclmul(crc, data, size);
    // The register joins the first four message bytes; the zero extension keeps the rest
    // unchanged.
    __m512i z0 = _mm512_xor_si512(Load(data), _mm512_zextsi128_si512(_mm_cvtsi32_si128(int(crc))));
    __m512i z1 = Load(data + 64), z2 = Load(data + 128), z3 = Load(data + 192);
    data += 256;
    size -= 256;
    const __m512i by2048 = FoldPairs<2048>();
    for (; size >= 256; data += 256, size -= 256) {
        z0 = Fold(z0, by2048, Load(data));
        z1 = Fold(z1, by2048, Load(data + 64));
        z2 = Fold(z2, by2048, Load(data + 128));
        z3 = Fold(z3, by2048, Load(data + 192));
    }
    const __m512i by512 = FoldPairs<512>();
    __m512i z = Fold(Fold(Fold(z0, by512, z1), by512, z2), by512, z3);
    for (; size >= 64; data += 64, size -= 64)
        z = Fold(z, by512, Load(data));
    const __m128i by128 = Crc32FoldPair<128>();
    // The four pieces of z lie 128 bits apart, earliest in lane 0, so they fold in ascending
    // order.
    __m128i x = _mm512_extracti32x4_epi32(z, 0);
    x = Crc32Fold(x, by128, _mm512_extracti32x4_epi32(z, 1));
    x = Crc32Fold(x, by128, _mm512_extracti32x4_epi32(z, 2));
    x = Crc32Fold(x, by128, _mm512_extracti32x4_epi32(z, 3));
    return Crc32FinishFolding(x, data, size);
}

} // namespace dcp
