/*
 * Computes BLAKE3 chaining values for several equally long inputs at once by keeping word j of
 * every lane's state in one vector, so that one pass of the rounds advances W inputs. HashManyIn
 * goes through its list of widths and calls HashLanes for each full group. HashLanes has
 * LoadMessage transpose one block per lane, runs seven Rounds of Mix, carries the eight resulting
 * words into the next block and finally writes them out input by input. Inputs too few for the
 * last width go to Blake3HashManyPortable. No state outlives a call.
 */
#pragma once

// The BLAKE3 kernels that hash one input per vector lane, written once over a description of the
// vector registers (a "lanes" struct: the vector type, its width W and its operations). Each
// kernel file includes this with its own instruction set and instantiates the widths it has;
// everything here has internal linkage, so each file keeps the code compiled for its own set.

#include "DCPcrypt2.h"
#include "blake3_kernels.h"

#include <immintrin.h>

namespace dcp {
namespace {

// Forces the small vector operations into their caller, so that values can stay in registers
// instead of passing through calls. It is undefined again at the end to keep the macro out of the
// including file.
#define ORVEX_BLAKE3_INLINE inline __attribute__((always_inline))

#if defined(__SSE4_1__)
// Four lanes in SSE registers.
struct Lanes4
{
    using V = __m128i;
    static constexpr std::size_t W = 4;
    static ORVEX_BLAKE3_INLINE V Add(V a, V b) { return _mm_add_epi32(a, b); }
    static ORVEX_BLAKE3_INLINE V Xor(V a, V b) { return _mm_xor_si128(a, b); }
    static ORVEX_BLAKE3_INLINE V Splat(uint32_t x) { return _mm_set1_epi32(int(x)); }
    static ORVEX_BLAKE3_INLINE V Load(const uint32_t* p)
    {
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    }
    static ORVEX_BLAKE3_INLINE void Store(uint32_t* p, V x)
    {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p), x);
    }
    // N must be a constant from 1 to 31; Mix uses 16, 12, 8 and 7.
    template<int N> static ORVEX_BLAKE3_INLINE V RotateRight(V x)
    {
#if defined(__AVX512VL__)
        return _mm_ror_epi32(x, N);
#else
        // Rotations by whole bytes need just one byte shuffle. For N = 8 the word 0x44332211, in
        // memory 11 22 33 44, becomes 0x11443322, in memory 22 33 44 11, which is the index
        // pattern 1, 2, 3, 0. The counts 12 and 7 cut through bytes and take two shifts and an OR.
        if constexpr (N == 16)
            return _mm_shuffle_epi8(
                x, _mm_setr_epi8(2, 3, 0, 1, 6, 7, 4, 5, 10, 11, 8, 9, 14, 15, 12, 13));
        else if constexpr (N == 8)
            return _mm_shuffle_epi8(
                x, _mm_setr_epi8(1, 2, 3, 0, 5, 6, 7, 4, 9, 10, 11, 8, 13, 14, 15, 12));
        else
            return _mm_or_si128(_mm_srli_epi32(x, N), _mm_slli_epi32(x, 32 - N));
#endif
    }
    // m[w] gets word w of one block of every lane; lane i's block lies at
    // input + i * stride + offset.
    static ORVEX_BLAKE3_INLINE void LoadMessage(
        V m[16], const uint8_t* input, std::size_t stride, std::size_t offset)
    {
        // Each turn transposes 4 x 4 words: bytes 16g to 16g + 15 of the four lanes become the
        // message vectors 4g to 4g + 3.
        for (int g = 0; g < 4; ++g) {
            V r[4];
            for (int i = 0; i < 4; ++i)
                r[i] = _mm_loadu_si128(
                    reinterpret_cast<const __m128i*>(input + i * stride + offset + 16 * g));
            // With rows a, b, c, d, t0 is a0 b0 a1 b1 and t1 is c0 d0 c1 d1; joining their low
            // 64-bit halves gives a0 b0 c0 d0, word 0 of every lane.
            const V t0 = _mm_unpacklo_epi32(r[0], r[1]), t1 = _mm_unpacklo_epi32(r[2], r[3]);
            const V t2 = _mm_unpackhi_epi32(r[0], r[1]), t3 = _mm_unpackhi_epi32(r[2], r[3]);
            m[4 * g + 0] = _mm_unpacklo_epi64(t0, t1);
            m[4 * g + 1] = _mm_unpackhi_epi64(t0, t1);
            m[4 * g + 2] = _mm_unpacklo_epi64(t2, t3);
            m[4 * g + 3] = _mm_unpackhi_epi64(t2, t3);
        }
    }
};
#endif

#if defined(__AVX2__)
// Eight lanes in AVX2 registers.
struct Lanes8
{
    using V = __m256i;
    static constexpr std::size_t W = 8;
    static ORVEX_BLAKE3_INLINE V Add(V a, V b) { return _mm256_add_epi32(a, b); }
    static ORVEX_BLAKE3_INLINE V Xor(V a, V b) { return _mm256_xor_si256(a, b); }
    static ORVEX_BLAKE3_INLINE V Splat(uint32_t x) { return _mm256_set1_epi32(int(x)); }
    static ORVEX_BLAKE3_INLINE V Load(const uint32_t* p)
    {
        return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
    }
    static ORVEX_BLAKE3_INLINE void Store(uint32_t* p, V x)
    {
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), x);
    }
    template<int N> static ORVEX_BLAKE3_INLINE V RotateRight(V x)
    {
#if defined(__AVX512VL__)
        return _mm256_ror_epi32(x, N);
#else
        // The AVX2 byte shuffle works inside each 128-bit half, so the 16-byte pattern of the SSE
        // version appears twice.
        if constexpr (N == 16)
            return _mm256_shuffle_epi8(x,
                _mm256_setr_epi8(2, 3, 0, 1, 6, 7, 4, 5, 10, 11, 8, 9, 14, 15, 12, 13, 2, 3, 0, 1,
                    6, 7, 4, 5, 10, 11, 8, 9, 14, 15, 12, 13));
        else if constexpr (N == 8)
            return _mm256_shuffle_epi8(x,
                _mm256_setr_epi8(1, 2, 3, 0, 5, 6, 7, 4, 9, 10, 11, 8, 13, 14, 15, 12, 1, 2, 3, 0,
                    5, 6, 7, 4, 9, 10, 11, 8, 13, 14, 15, 12));
        else
            return _mm256_or_si256(_mm256_srli_epi32(x, N), _mm256_slli_epi32(x, 32 - N));
#endif
    }
    static ORVEX_BLAKE3_INLINE void LoadMessage(
        V m[16], const uint8_t* input, std::size_t stride, std::size_t offset)
    {
        // Two 8 x 8 transpositions: words 0-7 of every lane, then words 8-15.
        for (int half = 0; half < 2; ++half) {
            V r[8];
            for (int i = 0; i < 8; ++i)
                r[i] = _mm256_loadu_si256(
                    reinterpret_cast<const __m256i*>(input + i * stride + offset + 32 * half));
            V t[8], u[8];
            for (int p = 0; p < 4; ++p) {
                // The unpack instructions also stay inside 128-bit halves: t[0] gets words 0 and 1
                // of rows 0 and 1 in its low half, and words 4 and 5 of the same rows in its high
                // half.
                t[2 * p] = _mm256_unpacklo_epi32(r[2 * p], r[2 * p + 1]);
                t[2 * p + 1] = _mm256_unpackhi_epi32(r[2 * p], r[2 * p + 1]);
            }
            for (int q = 0; q < 2; ++q) {
                // Afterwards u[4q + k] holds word k of rows 4q to 4q + 3 in its low half and word
                // 4 + k of those rows in its high half.
                u[4 * q + 0] = _mm256_unpacklo_epi64(t[4 * q], t[4 * q + 2]);
                u[4 * q + 1] = _mm256_unpackhi_epi64(t[4 * q], t[4 * q + 2]);
                u[4 * q + 2] = _mm256_unpacklo_epi64(t[4 * q + 1], t[4 * q + 3]);
                u[4 * q + 3] = _mm256_unpackhi_epi64(t[4 * q + 1], t[4 * q + 3]);
            }
            for (int k = 0; k < 4; ++k) {
                // 0x20 joins the two low halves, giving word k of rows 0-3 and then 4-7; 0x31
                // joins the high halves, giving word 4 + k in the same lane order.
                m[8 * half + k] = _mm256_permute2x128_si256(u[k], u[4 + k], 0x20);
                m[8 * half + 4 + k] = _mm256_permute2x128_si256(u[k], u[4 + k], 0x31);
            }
        }
    }
};
#endif

#if defined(__AVX512F__)
// Sixteen lanes in AVX-512 registers.
struct Lanes16
{
    using V = __m512i;
    static constexpr std::size_t W = 16;
    static ORVEX_BLAKE3_INLINE V Add(V a, V b) { return _mm512_add_epi32(a, b); }
    static ORVEX_BLAKE3_INLINE V Xor(V a, V b) { return _mm512_xor_si512(a, b); }
    static ORVEX_BLAKE3_INLINE V Splat(uint32_t x) { return _mm512_set1_epi32(int(x)); }
    static ORVEX_BLAKE3_INLINE V Load(const uint32_t* p) { return _mm512_loadu_si512(p); }
    static ORVEX_BLAKE3_INLINE void Store(uint32_t* p, V x) { _mm512_storeu_si512(p, x); }
    template<int N> static ORVEX_BLAKE3_INLINE V RotateRight(V x) { return _mm512_ror_epi32(x, N); }
    static ORVEX_BLAKE3_INLINE void LoadMessage(
        V m[16], const uint8_t* input, std::size_t stride, std::size_t offset)
    {
        // A whole 64-byte block fits one register, so a single 16 x 16 transposition yields all
        // the message words.
        V r[16], t[16], u[16];
        for (int i = 0; i < 16; ++i)
            r[i] = _mm512_loadu_si512(input + i * stride + offset);
        for (int p = 0; p < 8; ++p) {
            t[2 * p] = _mm512_unpacklo_epi32(r[2 * p], r[2 * p + 1]);
            t[2 * p + 1] = _mm512_unpackhi_epi32(r[2 * p], r[2 * p + 1]);
        }
        // Within each 128-bit lane L, u[4q + k] holds word 4L + k of rows 4q to 4q + 3.
        for (int q = 0; q < 4; ++q) {
            u[4 * q + 0] = _mm512_unpacklo_epi64(t[4 * q], t[4 * q + 2]);
            u[4 * q + 1] = _mm512_unpackhi_epi64(t[4 * q], t[4 * q + 2]);
            u[4 * q + 2] = _mm512_unpacklo_epi64(t[4 * q + 1], t[4 * q + 3]);
            u[4 * q + 3] = _mm512_unpackhi_epi64(t[4 * q + 1], t[4 * q + 3]);
        }
        for (int k = 0; k < 4; ++k) {
            // 0x88 takes 128-bit lanes 0 and 2 of each operand, 0xDD takes lanes 1 and 3. So a
            // holds words k and 8 + k of rows 0-7, b holds words 4 + k and 12 + k, and c and d
            // hold the same for rows 8-15.
            const V a = _mm512_shuffle_i32x4(u[k], u[4 + k], 0x88);
            const V b = _mm512_shuffle_i32x4(u[k], u[4 + k], 0xDD);
            const V c = _mm512_shuffle_i32x4(u[8 + k], u[12 + k], 0x88);
            const V d = _mm512_shuffle_i32x4(u[8 + k], u[12 + k], 0xDD);
            // The second selection separates the two words and puts the rows in order 0 to 15:
            // from a and c, 0x88 gives word k and 0xDD gives word 8 + k.
            m[k] = _mm512_shuffle_i32x4(a, c, 0x88);
            m[8 + k] = _mm512_shuffle_i32x4(a, c, 0xDD);
            m[4 + k] = _mm512_shuffle_i32x4(b, d, 0x88);
            m[12 + k] = _mm512_shuffle_i32x4(b, d, 0xDD);
        }
    }
};
#endif

// BLAKE3's quarter round on four state words, the same step in every lane. The indexes a to d must
// differ, and each line uses the result of the one before, so the order is fixed.
template<typename L>
ORVEX_BLAKE3_INLINE void Mix(
    typename L::V* v, int a, int b, int c, int d, typename L::V x, typename L::V y)
{
    v[a] = L::Add(L::Add(v[a], v[b]), x);
    v[d] = L::template RotateRight<16>(L::Xor(v[d], v[a]));
    v[c] = L::Add(v[c], v[d]);
    v[b] = L::template RotateRight<12>(L::Xor(v[b], v[c]));
    v[a] = L::Add(L::Add(v[a], v[b]), y);
    v[d] = L::template RotateRight<8>(L::Xor(v[d], v[a]));
    v[c] = L::Add(v[c], v[d]);
    v[b] = L::template RotateRight<7>(L::Xor(v[b], v[c]));
}

// R is a template argument so that the schedule's row is known at compile time and each message
// index becomes a constant.
template<typename L, int R> ORVEX_BLAKE3_INLINE void Round(typename L::V* v, const typename L::V* m)
{
    constexpr const uint8_t(&s)[16] = kBlake3Schedule[R];
    // These four calls mix the columns and touch disjoint words, so their order among themselves
    // is free.
    Mix<L>(v, 0, 4, 8, 12, m[s[0]], m[s[1]]);
    Mix<L>(v, 1, 5, 9, 13, m[s[2]], m[s[3]]);
    Mix<L>(v, 2, 6, 10, 14, m[s[4]], m[s[5]]);
    Mix<L>(v, 3, 7, 11, 15, m[s[6]], m[s[7]]);
    // The diagonals reuse words from all four columns, so they must come after the column calls.
    Mix<L>(v, 0, 5, 10, 15, m[s[8]], m[s[9]]);
    Mix<L>(v, 1, 6, 11, 12, m[s[10]], m[s[11]]);
    Mix<L>(v, 2, 7, 8, 13, m[s[12]], m[s[13]]);
    Mix<L>(v, 3, 4, 9, 14, m[s[14]], m[s[15]]);
}

// Exactly L::W inputs, as Blake3HashManyFunction describes.
template<typename L>
void HashLanes(const uint8_t* input, std::size_t stride, std::size_t blocks, const uint32_t key[8],
    uint64_t counter, bool incrementCounter, uint8_t flags, uint8_t flagsStart, uint8_t flagsEnd,
    uint32_t* out)
{
    using V = typename L::V;
    constexpr std::size_t W = L::W;
    alignas(64) uint32_t counterLow[W], counterHigh[W];
    for (std::size_t i = 0; i < W; ++i) {
        // The sum is made in 64 bits before it is split, so a carry reaches the high word: from
        // counter 0xFFFFFFFF, lane 1 gets low 0 and high 1.
        const uint64_t c = counter + (incrementCounter ? i : 0);
        counterLow[i] = uint32_t(c);
        counterHigh[i] = uint32_t(c >> 32);
    }
    const V low = L::Load(counterLow), high = L::Load(counterHigh);
    // Each lane starts from the same key; with zero blocks these words would be the output
    // unchanged.
    V h[8];
    for (int i = 0; i < 8; ++i)
        h[i] = L::Splat(key[i]);
    for (std::size_t b = 0; b < blocks; ++b) {
        // An input of a single block is both first and last and gets both extra flags.
        const uint8_t blockFlags
            = uint8_t(flags | (b == 0 ? flagsStart : 0) | (b + 1 == blocks ? flagsEnd : 0));
        V m[16];
        L::LoadMessage(m, input, stride, b * kBlake3BlockBytes);
        // Only h passes from block to block; the other half of the state is set afresh. The length
        // word is the full block size, so a partly filled block cannot be hashed here.
        V v[16] = {h[0], h[1], h[2], h[3], h[4], h[5], h[6], h[7], L::Splat(kBlake3Iv[0]),
            L::Splat(kBlake3Iv[1]), L::Splat(kBlake3Iv[2]), L::Splat(kBlake3Iv[3]), low, high,
            L::Splat(uint32_t(kBlake3BlockBytes)), L::Splat(blockFlags)};
        Round<L, 0>(v, m);
        Round<L, 1>(v, m);
        Round<L, 2>(v, m);
        Round<L, 3>(v, m);
        Round<L, 4>(v, m);
        Round<L, 5>(v, m);
        Round<L, 6>(v, m);
        // Folding the upper half of the state into the lower gives the chaining value for the next
        // block.
        for (int i = 0; i < 8; ++i)
            h[i] = L::Xor(v[i], v[i + 8]);
    }
    // Word j of every lane, then each lane's eight words together.
    alignas(64) uint32_t words[8][W];
    for (int j = 0; j < 8; ++j)
        L::Store(words[j], h[j]);
    // The second transposition: lane i's eight words end up at out[8i] to out[8i + 7].
    for (std::size_t i = 0; i < W; ++i)
        for (int j = 0; j < 8; ++j)
            out[8 * i + j] = words[j][i];
    SecureZero(words, sizeof words);
}

// Hashes as many inputs as fit with the first width, then the next, and the rest portably.
template<typename... Widths>
void HashManyIn(const uint8_t* input, std::size_t stride, std::size_t count, std::size_t blocks,
    const uint32_t key[8], uint64_t counter, bool incrementCounter, uint8_t flags,
    uint8_t flagsStart, uint8_t flagsEnd, uint32_t* out)
{
    // The lambda captures by reference, so each width continues where the one before stopped. With
    // widths 16, 8 and 4, a count of 29 is hashed as 16 + 8 + 4, and one input is left. Widths
    // belong in descending order: a narrow one placed first would leave too few inputs for a wider
    // one.
    const auto widths = [&]<typename L>() {
        while (count >= L::W) {
            HashLanes<L>(input, stride, blocks, key, counter, incrementCounter, flags, flagsStart,
                flagsEnd, out);
            input += L::W * stride;
            count -= L::W;
            // All four positions move together; the counter stays put when every input shares one
            // value.
            counter += incrementCounter ? L::W : 0;
            out += 8 * L::W;
        }
    };
    (widths.template operator()<Widths>(), ...);
    // The count may be zero by now, in which case the portable loop does nothing.
    Blake3HashManyPortable(input, stride, count, blocks, key, counter, incrementCounter, flags,
        flagsStart, flagsEnd, out);
}

#undef ORVEX_BLAKE3_INLINE

} // namespace
} // namespace dcp
