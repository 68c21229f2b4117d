// Built with -msha -msse4.1 -mssse3; run only when the CPU has the SHA extensions. Uses no inline
// function of the engine with external linkage (the kernel table's chooser is never instantiated
// here), so no code of this instruction set can be picked by the linker for the portable paths.

#include "sha1_kernels.h"

#include <immintrin.h>

namespace dcp {

// The state lives as ABCD (A in the high lane) and E (in the high lane of its own register).
// sha1rnds4 runs four steps; sha1nexte derives the E of the next four steps from the ABCD of four
// steps earlier and adds it to their first schedule word. The schedule group m[g] (words 4g to
// 4g + 3) comes from the four groups before it through sha1msg1, one xor and sha1msg2.
#define SHA1_NEXT_GROUP(g)                                                                         \
    m[(g) % 4] = _mm_sha1msg2_epu32(                                                               \
        _mm_xor_si128(_mm_sha1msg1_epu32(m[(g) % 4], m[((g) + 1) % 4]), m[((g) + 2) % 4]),         \
        m[((g) + 3) % 4])

#define SHA1_ROUNDS(g, f)                                                                          \
    e = _mm_sha1nexte_epu32(previous, m[(g) % 4]);                                                 \
    previous = abcd;                                                                               \
    abcd = _mm_sha1rnds4_epu32(abcd, e, f)

#define SHA1_GROUP(g, f)                                                                           \
    SHA1_NEXT_GROUP(g);                                                                            \
    SHA1_ROUNDS(g, f)

void Sha1CompressShani(uint32_t* h, const uint8_t* input, std::size_t blocks)
{
    const __m128i byteSwap = _mm_set_epi64x(0x0001020304050607LL, 0x08090a0b0c0d0e0fLL);
    __m128i abcd = _mm_shuffle_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(h)), 0x1B);
    __m128i eState = _mm_set_epi32(int(h[4]), 0, 0, 0);
    for (std::size_t n = 0; n < blocks; ++n, input += 64) {
        const __m128i abcdStart = abcd;
        const __m128i eStart = eState;
        __m128i m[4];
        for (int i = 0; i < 4; ++i) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(input) + i);
            m[i] = _mm_shuffle_epi8(bytes, byteSwap);
        }

        __m128i e = _mm_add_epi32(eStart, m[0]);
        __m128i previous = abcd;
        abcd = _mm_sha1rnds4_epu32(abcd, e, 0);
        SHA1_ROUNDS(1, 0);
        SHA1_ROUNDS(2, 0);
        SHA1_ROUNDS(3, 0);
        SHA1_GROUP(4, 0);
        SHA1_GROUP(5, 1);
        SHA1_GROUP(6, 1);
        SHA1_GROUP(7, 1);
        SHA1_GROUP(8, 1);
        SHA1_GROUP(9, 1);
        SHA1_GROUP(10, 2);
        SHA1_GROUP(11, 2);
        SHA1_GROUP(12, 2);
        SHA1_GROUP(13, 2);
        SHA1_GROUP(14, 2);
        SHA1_GROUP(15, 3);
        SHA1_GROUP(16, 3);
        SHA1_GROUP(17, 3);
        SHA1_GROUP(18, 3);
        SHA1_GROUP(19, 3);

        eState = _mm_sha1nexte_epu32(previous, eStart);
        abcd = _mm_add_epi32(abcd, abcdStart);
    }
    _mm_storeu_si128(reinterpret_cast<__m128i*>(h), _mm_shuffle_epi32(abcd, 0x1B));
    h[4] = uint32_t(_mm_extract_epi32(eState, 3));
}

} // namespace dcp
