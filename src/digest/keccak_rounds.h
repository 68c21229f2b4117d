#pragma once

// Keccak-f[1600] (FIPS 202, section 3) as straight-line code on 25 local lanes, included by each
// absorbing kernel so that every one compiles the same rounds with its own instruction set. Lane
// (x, y) is element x + 5y, and the bytes of a lane are little-endian.

#include "DCPcrypt2.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace dcp::keccak {

// The round constants, from the linear feedback register of FIPS 202's rc(t).
constexpr bool RoundConstantBit(int t)
{
    unsigned r = 1;
    for (int i = 0; i < t % 255; ++i)
        r = (r & 0x80) ? ((r << 1) ^ 0x71) & 0xFF : r << 1;
    return (r & 1) != 0;
}

struct TRoundConstants
{
    uint64_t value[24] = {};
    constexpr TRoundConstants()
    {
        for (int round = 0; round < 24; ++round)
            for (int j = 0; j <= 6; ++j)
                if (RoundConstantBit(j + 7 * round))
                    value[round] |= uint64_t(1) << ((1 << j) - 1);
    }
};
inline constexpr TRoundConstants kRoundConstants;

// The rotation offsets of rho, lane by lane.
struct TRotations
{
    int value[25] = {};
    constexpr TRotations()
    {
        int x = 1, y = 0;
        for (int t = 0; t < 24; ++t) {
            value[x + 5 * y] = ((t + 1) * (t + 2) / 2) % 64;
            const int nextY = (2 * x + 3 * y) % 5;
            x = y;
            y = nextY;
        }
    }
};
inline constexpr TRotations kRotations;

static_assert(kRoundConstants.value[0] == 0x0000000000000001);
static_assert(kRoundConstants.value[23] == 0x8000000080008008);
static_assert(kRotations.value[1] == 1 && kRotations.value[24] == 14);

template<int N> inline uint64_t Rotl(uint64_t v)
{
    if constexpr (N == 0)
        return v;
    else
        return (v << N) | (v >> (64 - N));
}

// One row of the output: theta's column effect D, rho and pi gather the five lanes that land in
// row Y, then chi and (for row 0) iota.
template<int Y, int X>
inline __attribute__((always_inline)) uint64_t Gathered(const uint64_t* a, const uint64_t* d)
{
    // pi sends lane (x, y) to (y, 2x + 3y), so (X, Y) comes from ((X + 3Y) mod 5, X).
    constexpr int sourceX = (X + 3 * Y) % 5;
    constexpr int source = sourceX + 5 * X;
    return Rotl<kRotations.value[source]>(a[source] ^ d[sourceX]);
}

template<int Y>
inline __attribute__((always_inline)) void Row(const uint64_t* a, const uint64_t* d, uint64_t* e)
{
    const uint64_t b0 = Gathered<Y, 0>(a, d), b1 = Gathered<Y, 1>(a, d), b2 = Gathered<Y, 2>(a, d),
                   b3 = Gathered<Y, 3>(a, d), b4 = Gathered<Y, 4>(a, d);
    e[5 * Y + 0] = b0 ^ (~b1 & b2);
    e[5 * Y + 1] = b1 ^ (~b2 & b3);
    e[5 * Y + 2] = b2 ^ (~b3 & b4);
    e[5 * Y + 3] = b3 ^ (~b4 & b0);
    e[5 * Y + 4] = b4 ^ (~b0 & b1);
}

// One round from the lanes `a` into the lanes `e`.
inline __attribute__((always_inline)) void Round(const uint64_t* a, uint64_t* e, uint64_t constant)
{
    uint64_t c[5];
    for (int x = 0; x < 5; ++x)
        c[x] = a[x] ^ a[x + 5] ^ a[x + 10] ^ a[x + 15] ^ a[x + 20];
    const uint64_t d[5] = {c[4] ^ Rotl<1>(c[1]), c[0] ^ Rotl<1>(c[2]), c[1] ^ Rotl<1>(c[3]),
        c[2] ^ Rotl<1>(c[4]), c[3] ^ Rotl<1>(c[0])};
    Row<0>(a, d, e);
    Row<1>(a, d, e);
    Row<2>(a, d, e);
    Row<3>(a, d, e);
    Row<4>(a, d, e);
    e[0] ^= constant;
}

// XORs `blocks` blocks of Rate bytes into the state and permutes after each, two rounds per
// turn so that the lanes go from `a` to `e` and back without copies.
template<std::size_t Rate>
inline __attribute__((always_inline)) void Absorb(
    uint64_t* lanes, const uint8_t* input, std::size_t blocks)
{
    static_assert(Rate % 8 == 0 && Rate < 200);
    uint64_t a[25], e[25];
    std::memcpy(a, lanes, sizeof a);
    for (std::size_t block = 0; block < blocks; ++block, input += Rate) {
        for (std::size_t i = 0; i < Rate / 8; ++i)
            a[i] ^= LoadLE64(input + 8 * i);
        for (int round = 0; round < 24; round += 2) {
            Round(a, e, kRoundConstants.value[round]);
            Round(e, a, kRoundConstants.value[round + 1]);
        }
    }
    std::memcpy(lanes, a, sizeof a);
    SecureZero(a, sizeof a);
    SecureZero(e, sizeof e);
}

} // namespace dcp::keccak
