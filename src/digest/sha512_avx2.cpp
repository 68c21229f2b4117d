// Built with -mavx2 -mbmi2; run only when the CPU has both. The message schedule is computed four
// words at a time in vector registers together with the constants, which leaves the scalar units
// to the steps (where BMI2 gives rotations that neither clobber flags nor need copies). Includes
// nothing with external inline functions of the engine, so no code of this instruction set can be
// picked by the linker for the portable paths.

#include "sha512_kernels.h"
#include "sha512_steps.h"

#include <immintrin.h>

namespace dcp {
namespace {

inline __m256i Rotr(__m256i x, int n)
{
    return _mm256_or_si256(_mm256_srli_epi64(x, n), _mm256_slli_epi64(x, 64 - n));
}

inline __m256i SmallSigma0(__m256i x)
{
    // A rotation by 8 bits is a byte shuffle.
    const __m256i rotr8 = _mm256_setr_epi8(1, 2, 3, 4, 5, 6, 7, 0, 9, 10, 11, 12, 13, 14, 15, 8, 1,
        2, 3, 4, 5, 6, 7, 0, 9, 10, 11, 12, 13, 14, 15, 8);
    return _mm256_xor_si256(
        _mm256_xor_si256(Rotr(x, 1), _mm256_shuffle_epi8(x, rotr8)), _mm256_srli_epi64(x, 7));
}

inline __m256i SmallSigma1(__m256i x)
{
    return _mm256_xor_si256(_mm256_xor_si256(Rotr(x, 19), Rotr(x, 61)), _mm256_srli_epi64(x, 6));
}

// Words 1 to 4 of the eight words in `older` and `newer`: the group that starts one word later.
inline __m256i OneWordLater(__m256i older, __m256i newer)
{
    return _mm256_permute4x64_epi64(_mm256_blend_epi32(older, newer, 0x03), 0x39);
}

// W[t] to W[t+3] from the sixteen words before them, four to a register, oldest first. W[t+2] and
// W[t+3] depend on W[t] and W[t+1], so the σ1 term goes in two halves.
inline __m256i NextMessageWords(__m256i w0, __m256i w1, __m256i w2, __m256i w3)
{
    __m256i w = _mm256_add_epi64(
        _mm256_add_epi64(w0, SmallSigma0(OneWordLater(w0, w1))), OneWordLater(w2, w3));
    w = _mm256_add_epi64(w, SmallSigma1(_mm256_permute2x128_si256(w3, w3, 0x81)));
    return _mm256_add_epi64(w, SmallSigma1(_mm256_permute2x128_si256(w, w, 0x08)));
}

} // namespace

void Sha512CompressAvx2(
    uint64_t* hash, uint8_t* blockBuffer, const uint8_t* input, std::size_t blocks)
{
    const __m256i bigEndian = _mm256_setr_epi8(7, 6, 5, 4, 3, 2, 1, 0, 15, 14, 13, 12, 11, 10, 9, 8,
        7, 6, 5, 4, 3, 2, 1, 0, 15, 14, 13, 12, 11, 10, 9, 8);
    alignas(32) uint64_t wk[80];
    __m256i w[4];
    auto storeWordsPlusConstants = [&](int t) {
        const auto* k = reinterpret_cast<const __m256i*>(kSha512Constants.k + t);
        _mm256_store_si256(reinterpret_cast<__m256i*>(wk + t),
            _mm256_add_epi64(w[t / 4 % 4], _mm256_loadu_si256(k)));
    };
    auto* buffer = reinterpret_cast<__m256i*>(blockBuffer);

    uint64_t v[8];
    for (int i = 0; i < 8; ++i)
        v[i] = hash[i];
    for (std::size_t n = 0; n < blocks; ++n, input += 128) {
        for (int i = 0; i < 4; ++i) {
            // The block goes into the buffer; its words are taken from the registers that carried
            // it there rather than read back.
            const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(input) + i);
            _mm256_storeu_si256(buffer + i, bytes);
            w[i] = _mm256_shuffle_epi8(bytes, bigEndian);
            storeWordsPlusConstants(4 * i);
        }
        // Each fourth step also computes the schedule sixteen steps ahead, so that the vector work
        // overlaps the scalar steps instead of running before them.
        uint64_t start[8];
        for (int i = 0; i < 8; ++i)
            start[i] = v[i];
        Sha512Steps(v, [&](int t, uint64_t) {
            if (t % 4 == 0 && t + 16 < 80) {
                const int i = t / 4 % 4;
                w[i] = NextMessageWords(w[i], w[(i + 1) % 4], w[(i + 2) % 4], w[(i + 3) % 4]);
                storeWordsPlusConstants(t + 16);
            }
            return wk[t];
        });
        for (int i = 0; i < 8; ++i)
            v[i] += start[i];
    }
    for (int i = 0; i < 8; ++i)
        hash[i] = v[i];

    // The schedule held the message; leave none of it on the stack.
    for (int i = 0; i < 80; i += 4)
        _mm256_store_si256(reinterpret_cast<__m256i*>(wk + i), _mm256_setzero_si256());
    asm volatile("" : : "r"(wk) : "memory");
    _mm256_zeroupper();
}

} // namespace dcp
