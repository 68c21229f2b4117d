#pragma once

// The 64 steps of SHA-256 (FIPS 180-2, section 6.2.2), written out with their constants inline, and
// the constant table read back out of them for the kernels that add constants in vector registers.
//
// Everything here has internal linkage on purpose: this header is compiled into translation units
// built for different instruction sets, and each must keep its own copy rather than share one that
// the linker might take from a unit the CPU cannot run.

#include <cstdint>

namespace dcp {
namespace {

constexpr uint32_t Rotr32(uint32_t x, int n)
{
    return (x >> n) | (x << (32 - n));
}

// One step on the working variables, rotated by the caller. T1 is added to d and h piece by
// piece, the parts that do not wait for e first, which keeps e's dependency chain short. Maj(a, b,
// c) = ((a ^ b) & (b ^ c)) ^ b, where b ^ c is the previous step's a ^ b, carried in `bc`. Σ0(a)
// is taken as ((a >>> 9 ^ a) >>> 11 ^ a) >>> 2: two instructions fewer than three rotations side
// by side, and a's chain has room for the longer latency (12 % faster without BMI2; Σ1 so was
// slower, it lies on e's chain).
#define SHA256_STEP(a, b, c, d, e, f, g, h, t, k)                                                  \
    do {                                                                                           \
        h += kw(t, k);                                                                             \
        d += h;                                                                                    \
        const uint32_t ch = ((f ^ g) & e) ^ g;                                                     \
        const uint32_t s1 = Rotr32(e, 6) ^ Rotr32(e, 11) ^ Rotr32(e, 25);                          \
        d += ch;                                                                                   \
        h += ch;                                                                                   \
        d += s1;                                                                                   \
        h += s1;                                                                                   \
        const uint32_t ab = a ^ b;                                                                 \
        h += Rotr32(Rotr32(Rotr32(a, 9) ^ a, 11) ^ a, 2) + ((ab & bc) ^ b);                     \
        bc = ab;                                                                                   \
    } while (0)

// Runs the 64 steps on v = a..h; `kw(t, k)` returns k + W[t], where k is the step's constant.
template<typename KPlusW>
[[gnu::always_inline]] constexpr void Sha256Steps(uint32_t (&v)[8], KPlusW&& kw)
{
    uint32_t a = v[0], b = v[1], c = v[2], d = v[3], e = v[4], f = v[5], g = v[6], h = v[7];
    uint32_t bc = b ^ c;
    SHA256_STEP(a, b, c, d, e, f, g, h, 0, 0x428a2f98);
    SHA256_STEP(h, a, b, c, d, e, f, g, 1, 0x71374491);
    SHA256_STEP(g, h, a, b, c, d, e, f, 2, 0xb5c0fbcf);
    SHA256_STEP(f, g, h, a, b, c, d, e, 3, 0xe9b5dba5);
    SHA256_STEP(e, f, g, h, a, b, c, d, 4, 0x3956c25b);
    SHA256_STEP(d, e, f, g, h, a, b, c, 5, 0x59f111f1);
    SHA256_STEP(c, d, e, f, g, h, a, b, 6, 0x923f82a4);
    SHA256_STEP(b, c, d, e, f, g, h, a, 7, 0xab1c5ed5);
    SHA256_STEP(a, b, c, d, e, f, g, h, 8, 0xd807aa98);
    SHA256_STEP(h, a, b, c, d, e, f, g, 9, 0x12835b01);
    SHA256_STEP(g, h, a, b, c, d, e, f, 10, 0x243185be);
    SHA256_STEP(f, g, h, a, b, c, d, e, 11, 0x550c7dc3);
    SHA256_STEP(e, f, g, h, a, b, c, d, 12, 0x72be5d74);
    SHA256_STEP(d, e, f, g, h, a, b, c, 13, 0x80deb1fe);
    SHA256_STEP(c, d, e, f, g, h, a, b, 14, 0x9bdc06a7);
    SHA256_STEP(b, c, d, e, f, g, h, a, 15, 0xc19bf174);
    SHA256_STEP(a, b, c, d, e, f, g, h, 16, 0xe49b69c1);
    SHA256_STEP(h, a, b, c, d, e, f, g, 17, 0xefbe4786);
    SHA256_STEP(g, h, a, b, c, d, e, f, 18, 0x0fc19dc6);
    SHA256_STEP(f, g, h, a, b, c, d, e, 19, 0x240ca1cc);
    SHA256_STEP(e, f, g, h, a, b, c, d, 20, 0x2de92c6f);
    SHA256_STEP(d, e, f, g, h, a, b, c, 21, 0x4a7484aa);
    SHA256_STEP(c, d, e, f, g, h, a, b, 22, 0x5cb0a9dc);
    SHA256_STEP(b, c, d, e, f, g, h, a, 23, 0x76f988da);
    SHA256_STEP(a, b, c, d, e, f, g, h, 24, 0x983e5152);
    SHA256_STEP(h, a, b, c, d, e, f, g, 25, 0xa831c66d);
    SHA256_STEP(g, h, a, b, c, d, e, f, 26, 0xb00327c8);
    SHA256_STEP(f, g, h, a, b, c, d, e, 27, 0xbf597fc7);
    SHA256_STEP(e, f, g, h, a, b, c, d, 28, 0xc6e00bf3);
    SHA256_STEP(d, e, f, g, h, a, b, c, 29, 0xd5a79147);
    SHA256_STEP(c, d, e, f, g, h, a, b, 30, 0x06ca6351);
    SHA256_STEP(b, c, d, e, f, g, h, a, 31, 0x14292967);
    SHA256_STEP(a, b, c, d, e, f, g, h, 32, 0x27b70a85);
    SHA256_STEP(h, a, b, c, d, e, f, g, 33, 0x2e1b2138);
    SHA256_STEP(g, h, a, b, c, d, e, f, 34, 0x4d2c6dfc);
    SHA256_STEP(f, g, h, a, b, c, d, e, 35, 0x53380d13);
    SHA256_STEP(e, f, g, h, a, b, c, d, 36, 0x650a7354);
    SHA256_STEP(d, e, f, g, h, a, b, c, 37, 0x766a0abb);
    SHA256_STEP(c, d, e, f, g, h, a, b, 38, 0x81c2c92e);
    SHA256_STEP(b, c, d, e, f, g, h, a, 39, 0x92722c85);
    SHA256_STEP(a, b, c, d, e, f, g, h, 40, 0xa2bfe8a1);
    SHA256_STEP(h, a, b, c, d, e, f, g, 41, 0xa81a664b);
    SHA256_STEP(g, h, a, b, c, d, e, f, 42, 0xc24b8b70);
    SHA256_STEP(f, g, h, a, b, c, d, e, 43, 0xc76c51a3);
    SHA256_STEP(e, f, g, h, a, b, c, d, 44, 0xd192e819);
    SHA256_STEP(d, e, f, g, h, a, b, c, 45, 0xd6990624);
    SHA256_STEP(c, d, e, f, g, h, a, b, 46, 0xf40e3585);
    SHA256_STEP(b, c, d, e, f, g, h, a, 47, 0x106aa070);
    SHA256_STEP(a, b, c, d, e, f, g, h, 48, 0x19a4c116);
    SHA256_STEP(h, a, b, c, d, e, f, g, 49, 0x1e376c08);
    SHA256_STEP(g, h, a, b, c, d, e, f, 50, 0x2748774c);
    SHA256_STEP(f, g, h, a, b, c, d, e, 51, 0x34b0bcb5);
    SHA256_STEP(e, f, g, h, a, b, c, d, 52, 0x391c0cb3);
    SHA256_STEP(d, e, f, g, h, a, b, c, 53, 0x4ed8aa4a);
    SHA256_STEP(c, d, e, f, g, h, a, b, 54, 0x5b9cca4f);
    SHA256_STEP(b, c, d, e, f, g, h, a, 55, 0x682e6ff3);
    SHA256_STEP(a, b, c, d, e, f, g, h, 56, 0x748f82ee);
    SHA256_STEP(h, a, b, c, d, e, f, g, 57, 0x78a5636f);
    SHA256_STEP(g, h, a, b, c, d, e, f, 58, 0x84c87814);
    SHA256_STEP(f, g, h, a, b, c, d, e, 59, 0x8cc70208);
    SHA256_STEP(e, f, g, h, a, b, c, d, 60, 0x90befffa);
    SHA256_STEP(d, e, f, g, h, a, b, c, 61, 0xa4506ceb);
    SHA256_STEP(c, d, e, f, g, h, a, b, 62, 0xbef9a3f7);
    SHA256_STEP(b, c, d, e, f, g, h, a, 63, 0xc67178f2);
    v[0] = a;
    v[1] = b;
    v[2] = c;
    v[3] = d;
    v[4] = e;
    v[5] = f;
    v[6] = g;
    v[7] = h;
}

#undef SHA256_STEP

struct Sha256Constants
{
    uint32_t k[64];
};

// K0 to K63, collected from the steps above at compile time.
constexpr Sha256Constants kSha256Constants = [] {
    Sha256Constants constants {};
    uint32_t v[8] = {};
    Sha256Steps(v, [&](int t, uint32_t k) {
        constants.k[t] = k;
        return uint32_t(0);
    });
    return constants;
}();

} // namespace
} // namespace dcp
