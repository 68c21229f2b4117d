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
            StorePlusConstants(j, j);
        }
    }

    // Computes pair j (8 to 39), which lives in ring slot `slot` = j % 8, from the eight pairs
    // before it and stores its W + K: W[t] = σ1(W[t-2]) + W[t-7] + σ0(W[t-15]) + W[t-16] for
    // t = 2j and 2j + 1.
    [[gnu::always_inline]] void Next(int slot, int j)
    {
        const __m256i p0 = x[slot], p1 = x[(slot + 1) % 8], p4 = x[(slot + 4) % 8];
        const __m256i p5 = x[(slot + 5) % 8], p7 = x[(slot + 7) % 8];
        // Within each half, W[t-15], W[t-14] and W[t-7], W[t-6] straddle two pairs.
        const __m256i w15 = _mm256_alignr_epi8(p1, p0, 8);
        const __m256i w7 = _mm256_alignr_epi8(p5, p4, 8);
        x[slot] = _mm256_add_epi64(
            _mm256_add_epi64(p0, SmallSigma0(w15)), _mm256_add_epi64(w7, SmallSigma1(p7)));
        StorePlusConstants(slot, j);
    }

    // W + K of the first block's steps from 16 * group on, in pair layout; the second block's
    // values are two words further on.
    const uint64_t* First(int group) const
    {
        return wk + 32 * group;
    }
    const uint64_t* Second(int group) const
    {
        return wk + 32 * group + 2;
    }

    // The schedule held the message; leave none of it on the stack.
    void Clear()
    {
        for (__m256i& pair : x)
            pair = _mm256_setzero_si256();
        for (int i = 0; i < 160; i += 4)
            _mm256_store_si256(reinterpret_cast<__m256i*>(wk + i), _mm256_setzero_si256());
        asm volatile("" : : "r"(this) : "memory");
    }

private:
    [[gnu::always_inline]] void StorePlusConstants(int slot, int j)
    {
        const __m256i k = _mm256_broadcastsi128_si256(
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(kSha512Constants.k + 2 * j)));
        // Stored out of the compiler's sight, or it extracts each word from the register.
        asm("vmovdqa %1, %0"
            : "=m"(*reinterpret_cast<__m256i*>(wk + 4 * j))
            : "x"(_mm256_add_epi64(x[slot], k)));
    }

    __m256i x[8];
    alignas(32) uint64_t wk[160];
};

// One step, as SHA512_STEP in sha512_steps.h computes it: 24 integer instructions and two
// copies, T1 added to d piece by piece so that e's dependency chain stays four instructions long.
// Written out because the compiler spent more instructions on it, and took the stored K + W back
// out of the vector registers instead of adding it from memory.
struct Sha512StepBmi2
{
    [[gnu::always_inline]] void operator()(uint64_t a, uint64_t b, uint64_t& d, uint64_t e,
        uint64_t f, uint64_t g, uint64_t& h, uint64_t& bc, const uint64_t& kw) const
    {
        uint64_t t0, t1, ab;
        asm("add %[kw], %[h]\n\t"
            "mov %[f], %[ab]\n\t"
            "add %[h], %[d]\n\t"
            "rorx $14, %[e], %[t0]\n\t"
            "xor %[g], %[ab]\n\t"
            "rorx $18, %[e], %[t1]\n\t"
            "and %[e], %[ab]\n\t"
            "xor %[t1], %[t0]\n\t"
            "xor %[g], %[ab]\n\t" // Ch(e, f, g)
            "rorx $41, %[e], %[t1]\n\t"
            "add %[ab], %[d]\n\t"
            "xor %[t1], %[t0]\n\t" // Σ1(e)
            "add %[ab], %[h]\n\t"
            "add %[t0], %[d]\n\t" // d + T1
            "add %[t0], %[h]\n\t" // T1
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

// The working variables a to h and the carried b ^ c.
struct TWorking
{
    uint64_t a, b, c, d, e, f, g, h, bc;
};

// Eight steps, which bring the rotated names back to where they started, reading K + W of step i
// at kw[4 * (i / 2) + i % 2] (the pair layout). `beforePair(i)` runs before steps 0, 2, 4 and 6.
template<typename BeforePair>
[[gnu::always_inline]] inline void EightSteps(
    TWorking& s, const uint64_t* kw, BeforePair&& beforePair)
{
    const Sha512StepBmi2 step;
#define SHA512_STEP(a, b, c, d, e, f, g, h, i)                                                     \
    do {                                                                                           \
        if ((i) % 2 == 0)                                                                          \
            beforePair((i) / 2);                                                                   \
        step(s.a, s.b, s.d, s.e, s.f, s.g, s.h, s.bc, kw[4 * ((i) / 2) + (i) % 2]);                \
    } while (0)
    SHA512_STEP(a, b, c, d, e, f, g, h, 0);
    SHA512_STEP(h, a, b, c, d, e, f, g, 1);
    SHA512_STEP(g, h, a, b, c, d, e, f, 2);
    SHA512_STEP(f, g, h, a, b, c, d, e, 3);
    SHA512_STEP(e, f, g, h, a, b, c, d, 4);
    SHA512_STEP(d, e, f, g, h, a, b, c, 5);
    SHA512_STEP(c, d, e, f, g, h, a, b, 6);
    SHA512_STEP(b, c, d, e, f, g, h, a, 7);
#undef SHA512_STEP
}

// The first block's steps, in loops rather than written out eighty times: the smaller code
// measured a few per cent faster (the unrolled steps of two blocks overflow the cache of decoded
// instructions).
[[gnu::always_inline]] inline void CompressFirst(TWorking& s, TPairSchedule& schedule)
{
    // Every second step computes the pair of words sixteen steps ahead, so that the vector work
    // overlaps the scalar steps instead of running before them.
#pragma GCC unroll 1
    for (int group = 0; group < 4; ++group) {
        const uint64_t* kw = schedule.First(group);
        const int pair = 8 + 8 * group;
        EightSteps(s, kw, [&](int i) { schedule.Next(i, pair + i); });
        EightSteps(s, kw + 16, [&](int i) { schedule.Next(4 + i, pair + 4 + i); });
    }
    EightSteps(s, schedule.First(4), [](int) {});
    EightSteps(s, schedule.First(4) + 16, [](int) {});
}

[[gnu::always_inline]] inline void CompressSecond(TWorking& s, const TPairSchedule& schedule)
{
#pragma GCC unroll 1
    for (int group = 0; group < 5; ++group) {
        EightSteps(s, schedule.Second(group), [](int) {});
        EightSteps(s, schedule.Second(group) + 16, [](int) {});
    }
}

// Adds the working variables to the chaining state and starts the next block from it.
inline void AddToChainingState(TWorking& s, uint64_t (&hash)[8])
{
    hash[0] = s.a += hash[0];
    hash[1] = s.b += hash[1];
    hash[2] = s.c += hash[2];
    hash[3] = s.d += hash[3];
    hash[4] = s.e += hash[4];
    hash[5] = s.f += hash[5];
    hash[6] = s.g += hash[6];
    hash[7] = s.h += hash[7];
    s.bc = s.b ^ s.c;
}

} // namespace

void Sha512CompressAvx2(
    uint64_t* hash, uint8_t* blockBuffer, const uint8_t* input, std::size_t blocks)
{
    TPairSchedule schedule;
    uint64_t chain[8];
    for (int i = 0; i < 8; ++i)
        chain[i] = hash[i];
    TWorking s {chain[0], chain[1], chain[2], chain[3], chain[4], chain[5], chain[6], chain[7],
        chain[1] ^ chain[2]};
    for (; blocks >= 2; blocks -= 2, input += 256) {
        schedule.Load(input, input + 128, blockBuffer);
        CompressFirst(s, schedule);
        AddToChainingState(s, chain);
        CompressSecond(s, schedule);
        AddToChainingState(s, chain);
    }
    if (blocks == 1) {
        // The last block of an odd run: the same schedule, with the block in both halves.
        schedule.Load(input, input, blockBuffer);
        CompressFirst(s, schedule);
        AddToChainingState(s, chain);
    }
    for (int i = 0; i < 8; ++i)
        hash[i] = chain[i];
    schedule.Clear();
    _mm256_zeroupper();
}

} // namespace dcp
