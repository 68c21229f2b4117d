// Built with -mavx2 -mbmi2; run only when the CPU has both. Blocks go in pairs: the message
// schedule of both is computed at once in vector registers, each register holding two consecutive
// words of the first block in its low half and the same two words of the second block in its high
// half, and W + K of both blocks is stored. The steps run in the scalar units (where BMI2 gives
// rotations that neither clobber flags nor need copies) from the stored values: the first block's
// steps overlap the vector work, the second block's steps carry no schedule work at all. Includes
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

// The schedule of two blocks as pairs of words: pair j of the sixteen-word window lives in
// `x[j % 8]`, and W + K of pair j is stored at `wk + 4 * j` as the first block's two words, then
// the second block's.
class TPairSchedule
{
public:
    // Loads the blocks at `first` and `second` (which may be the same), copies each through
    // `blockBuffer` on the way, and stores W + K of the first sixteen words.
    [[gnu::always_inline]] void Load(
        const uint8_t* first, const uint8_t* second, uint8_t* blockBuffer)
    {
        const __m256i bigEndian = _mm256_setr_epi8(7, 6, 5, 4, 3, 2, 1, 0, 15, 14, 13, 12, 11, 10,
            9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 15, 14, 13, 12, 11, 10, 9, 8);
        auto* buffer = reinterpret_cast<__m128i*>(blockBuffer);
        __m128i low[8], high[8];
#pragma GCC unroll 8
        for (int j = 0; j < 8; ++j)
            low[j] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(first) + j);
#pragma GCC unroll 8
        for (int j = 0; j < 8; ++j)
            _mm_storeu_si128(buffer + j, low[j]);
#pragma GCC unroll 8
        for (int j = 0; j < 8; ++j)
            high[j] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(second) + j);
#pragma GCC unroll 8
        for (int j = 0; j < 8; ++j) {
            _mm_storeu_si128(buffer + j, high[j]);
            x[j] = _mm256_shuffle_epi8(_mm256_set_m128i(high[j], low[j]), bigEndian);
            StorePlusConstants(j);
        }
    }

    // Computes pair j (8 to 39) from the eight pairs before it and stores its W + K:
    // W[t] = σ1(W[t-2]) + W[t-7] + σ0(W[t-15]) + W[t-16] for t = 2j and 2j + 1.
    [[gnu::always_inline]] void Next(int j)
    {
        const __m256i p0 = x[j % 8], p1 = x[(j + 1) % 8], p4 = x[(j + 4) % 8];
        const __m256i p5 = x[(j + 5) % 8], p7 = x[(j + 7) % 8];
        // Within each half, W[t-15], W[t-14] and W[t-7], W[t-6] straddle two pairs.
        const __m256i w15 = _mm256_alignr_epi8(p1, p0, 8);
        const __m256i w7 = _mm256_alignr_epi8(p5, p4, 8);
        x[j % 8] = _mm256_add_epi64(
            _mm256_add_epi64(p0, SmallSigma0(w15)), _mm256_add_epi64(w7, SmallSigma1(p7)));
        StorePlusConstants(j);
    }

    // W[t] + K[t] of the first block and of the second.
    const uint64_t& First(int t) const
    {
        return wk[4 * (t / 2) + t % 2];
    }
    const uint64_t& Second(int t) const
    {
        return wk[4 * (t / 2) + 2 + t % 2];
    }

    // The schedule held the message; leave none of it on the stack.
    void Clear()
    {
        for (int i = 0; i < 160; i += 4)
            _mm256_store_si256(reinterpret_cast<__m256i*>(wk + i), _mm256_setzero_si256());
        asm volatile("" : : "r"(wk) : "memory");
    }

private:
    [[gnu::always_inline]] void StorePlusConstants(int j)
    {
        const __m256i k = _mm256_broadcastsi128_si256(
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(kSha512Constants.k + 2 * j)));
        // Stored out of the compiler's sight, or it extracts each word from the register.
        asm("vmovdqa %1, %0"
            : "=m"(*reinterpret_cast<__m256i*>(wk + 4 * j))
            : "x"(_mm256_add_epi64(x[j % 8], k)));
    }

    __m256i x[8];
    alignas(32) uint64_t wk[160];
};

// One step as Sha512Step computes it, in 22 integer instructions and two copies: T1 is summed
// once and then added to d, which makes e's dependency chain one addition longer than in
// Sha512Step but leaves fewer instructions, and with the vector work of the schedule beside them
// that measured faster. Written out because the compiler spends more instructions on the step,
// and adds the stored K + W from memory only in this form.
struct Sha512StepBmi2
{
    [[gnu::always_inline]] void operator()(uint64_t a, uint64_t b, uint64_t& d, uint64_t e,
        uint64_t f, uint64_t g, uint64_t& h, uint64_t& bc, const uint64_t& kw) const
    {
        uint64_t t0, t1, ab;
        asm("add %[kw], %[h]\n\t"
            "rorx $14, %[e], %[t0]\n\t"
            "rorx $18, %[e], %[t1]\n\t"
            "mov %[f], %[ab]\n\t"
            "xor %[g], %[ab]\n\t"
            "xor %[t1], %[t0]\n\t"
            "and %[e], %[ab]\n\t"
            "rorx $41, %[e], %[t1]\n\t"
            "xor %[g], %[ab]\n\t" // Ch(e, f, g)
            "xor %[t1], %[t0]\n\t" // Σ1(e)
            "add %[ab], %[h]\n\t"
            "add %[t0], %[h]\n\t" // T1
            "add %[h], %[d]\n\t"
            "rorx $28, %[a], %[t0]\n\t"
            "rorx $34, %[a], %[t1]\n\t"
            "mov %[a], %[ab]\n\t"
            "xor %[b], %[ab]\n\t"
            "xor %[t1], %[t0]\n\t"
            "rorx $39, %[a], %[t1]\n\t"
            "and %[ab], %[bc]\n\t"
            "xor %[t1], %[t0]\n\t" // Σ0(a)
            "xor %[b], %[bc]\n\t" // Maj(a, b, c)
            "add %[t0], %[h]\n\t"
            "add %[bc], %[h]"
            :
            [h] "+r"(h), [d] "+r"(d), [bc] "+r"(bc), [t0] "=&r"(t0), [t1] "=&r"(t1), [ab] "=&r"(ab)
            : [a] "r"(a), [b] "r"(b), [e] "r"(e), [f] "r"(f), [g] "r"(g), [kw] "m"(kw)
            : "cc");
        bc = ab;
    }
};

// Runs the steps of one block on v and adds the result to v, as the chaining state after it.
template<typename KPlusW> [[gnu::always_inline]] inline void Compress(uint64_t (&v)[8], KPlusW&& kw)
{
    uint64_t start[8];
    for (int i = 0; i < 8; ++i)
        start[i] = v[i];
    Sha512Steps(v, kw, Sha512StepBmi2 {});
    for (int i = 0; i < 8; ++i)
        v[i] += start[i];
}

// Compresses the block at `first` and then, when `second` is not null, the one at `second`.
[[gnu::always_inline]] inline void CompressPair(TPairSchedule& schedule, uint64_t (&v)[8],
    const uint8_t* first, const uint8_t* second, uint8_t* blockBuffer)
{
    schedule.Load(first, second != nullptr ? second : first, blockBuffer);
    // Every second step of the first block computes the pair of words sixteen steps ahead, so
    // that the vector work overlaps the scalar steps instead of running before them.
    Compress(v, [&](int t, uint64_t) -> const uint64_t& {
        if (t % 2 == 0 && t + 16 < 80)
            schedule.Next(t / 2 + 8);
        return schedule.First(t);
    });
    if (second != nullptr)
        Compress(v, [&](int t, uint64_t) -> const uint64_t& { return schedule.Second(t); });
}

} // namespace

void Sha512CompressAvx2(
    uint64_t* hash, uint8_t* blockBuffer, const uint8_t* input, std::size_t blocks)
{
    TPairSchedule schedule;
    uint64_t v[8];
    for (int i = 0; i < 8; ++i)
        v[i] = hash[i];
    for (; blocks >= 2; blocks -= 2, input += 256)
        CompressPair(schedule, v, input, input + 128, blockBuffer);
    if (blocks == 1)
        CompressPair(schedule, v, input, nullptr, blockBuffer);
    for (int i = 0; i < 8; ++i)
        hash[i] = v[i];
    schedule.Clear();
    _mm256_zeroupper();
}

} // namespace dcp
