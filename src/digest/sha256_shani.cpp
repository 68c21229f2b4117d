// Built with -msha -msse4.1 -mssse3; run only when the CPU has the SHA extensions. Uses no inline
// function of the engine with external linkage (the kernel table's chooser is never instantiated
// here), so no code of this instruction set can be picked by the linker for the portable paths.

#include "sha256_kernels.h"
#include "sha256_steps.h"

#include <immintrin.h>

namespace dcp {
namespace {

// Four rounds on the ABEF/CDGH register pair with message words msg (W[t] to W[t+3]).
inline void FourRounds(__m128i& abef, __m128i& cdgh, __m128i msg, int t)
{
    const __m128i k = _mm_loadu_si128(reinterpret_cast<const __m128i*>(kSha256Constants.k + t));
    const __m128i wk = _mm_add_epi32(msg, k);
    cdgh = _mm_sha256rnds2_epu32(cdgh, abef, wk);
    abef = _mm_sha256rnds2_epu32(abef, cdgh, _mm_shuffle_epi32(wk, 0x0E));
}

// W[t] to W[t+3] from the four groups before them (oldest first).
inline __m128i NextMessageWords(__m128i w0, __m128i w1, __m128i w2, __m128i w3)
{
    const __m128i partial = _mm_add_epi32(_mm_sha256msg1_epu32(w0, w1), _mm_alignr_epi8(w3, w2, 4));
    return _mm_sha256msg2_epu32(partial, w3);
}

} // namespace

void Sha256CompressShani(uint32_t* hash, const uint8_t* input, std::size_t blocks)
{
    // H0..H3 and H4..H7 into the lane order the round instruction wants: {A, B, E, F} and
    // {C, D, G, H}, most significant lane first.
    const __m128i abcd = _mm_loadu_si128(reinterpret_cast<const __m128i*>(hash));
    const __m128i efgh = _mm_loadu_si128(reinterpret_cast<const __m128i*>(hash + 4));
    const __m128i badc = _mm_shuffle_epi32(abcd, 0xB1);
    const __m128i hgfe = _mm_shuffle_epi32(efgh, 0x1B);
    __m128i abef = _mm_alignr_epi8(badc, hgfe, 8);
    __m128i cdgh = _mm_blend_epi16(hgfe, badc, 0xF0);

    const __m128i bigEndian = _mm_set_epi64x(0x0c0d0e0f08090a0bLL, 0x0405060700010203LL);
    for (std::size_t n = 0; n < blocks; ++n, input += 64) {
        const __m128i abefStart = abef, cdghStart = cdgh;
        __m128i w[4];
        for (int i = 0; i < 4; ++i) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(input) + i);
            w[i] = _mm_shuffle_epi8(bytes, bigEndian);
            FourRounds(abef, cdgh, w[i], 4 * i);
        }
        for (int t = 16; t < 64; t += 16) {
            for (int i = 0; i < 4; ++i) {
                w[i] = NextMessageWords(w[i], w[(i + 1) % 4], w[(i + 2) % 4], w[(i + 3) % 4]);
                FourRounds(abef, cdgh, w[i], t + 4 * i);
            }
        }
        abef = _mm_add_epi32(abef, abefStart);
        cdgh = _mm_add_epi32(cdgh, cdghStart);
    }

    const __m128i abefInOrder = _mm_shuffle_epi32(abef, 0x1B);
    const __m128i cdghSwapped = _mm_shuffle_epi32(cdgh, 0xB1);
    _mm_storeu_si128(
        reinterpret_cast<__m128i*>(hash), _mm_blend_epi16(abefInOrder, cdghSwapped, 0xF0));
    _mm_storeu_si128(
        reinterpret_cast<__m128i*>(hash + 4), _mm_alignr_epi8(cdghSwapped, abefInOrder, 8));
}

} // namespace dcp
