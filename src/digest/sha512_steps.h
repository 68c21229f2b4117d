#pragma once

// The 80 steps of SHA-512 (FIPS 180-2, section 6.3.2), written out with their constants inline.
//
// Everything here has internal linkage on purpose: this header is compiled into translation units
// built for different instruction sets, and each must keep its own copy rather than share one that
// the linker might take from a unit the CPU cannot run.

#include <cstdint>

namespace dcp {
namespace {

constexpr uint64_t Rotr64(uint64_t x, int n)
{
    return (x >> n) | (x << (64 - n));
}

// One step on the working variables, rotated by the caller. T1 is summed once and added to d; Maj(a,
// b, c) = ((a ^ b) & (b ^ c)) ^ b, where b ^ c is the previous step's a ^ b, carried in `bc`.
// Adding T1's parts to d and h separately shortens e's dependency chain but costs two additions
// more, and measured slower here.
#define SHA512_STEP(a, b, c, d, e, f, g, h, t, k)                                                  \
    do {                                                                                           \
        h += kw(t, k) + (((f ^ g) & e) ^ g) + (Rotr64(e, 14) ^ Rotr64(e, 18) ^ Rotr64(e, 41));     \
        d += h;                                                                                    \
        const uint64_t ab = a ^ b;                                                                 \
        h += (Rotr64(a, 28) ^ Rotr64(a, 34) ^ Rotr64(a, 39)) + ((ab & bc) ^ b);                    \
        bc = ab;                                                                                   \
    } while (0)

// Runs the 80 steps on v = a..h; `kw(t, k)` returns k + W[t], where k is the step's constant.
template<typename KPlusW>
[[gnu::always_inline]] constexpr void Sha512Steps(uint64_t (&v)[8], KPlusW&& kw)
{
    uint64_t a = v[0], b = v[1], c = v[2], d = v[3], e = v[4], f = v[5], g = v[6], h = v[7];
    uint64_t bc = b ^ c;
    SHA512_STEP(a, b, c, d, e, f, g, h, 0, 0x428a2f98d728ae22);
    SHA512_STEP(h, a, b, c, d, e, f, g, 1, 0x7137449123ef65cd);
    SHA512_STEP(g, h, a, b, c, d, e, f, 2, 0xb5c0fbcfec4d3b2f);
    SHA512_STEP(f, g, h, a, b, c, d, e, 3, 0xe9b5dba58189dbbc);
    SHA512_STEP(e, f, g, h, a, b, c, d, 4, 0x3956c25bf348b538);
    SHA512_STEP(d, e, f, g, h, a, b, c, 5, 0x59f111f1b605d019);
    SHA512_STEP(c, d, e, f, g, h, a, b, 6, 0x923f82a4af194f9b);
    SHA512_STEP(b, c, d, e, f, g, h, a, 7, 0xab1c5ed5da6d8118);
    SHA512_STEP(a, b, c, d, e, f, g, h, 8, 0xd807aa98a3030242);
    SHA512_STEP(h, a, b, c, d, e, f, g, 9, 0x12835b0145706fbe);
    SHA512_STEP(g, h, a, b, c, d, e, f, 10, 0x243185be4ee4b28c);
    SHA512_STEP(f, g, h, a, b, c, d, e, 11, 0x550c7dc3d5ffb4e2);
    SHA512_STEP(e, f, g, h, a, b, c, d, 12, 0x72be5d74f27b896f);
    SHA512_STEP(d, e, f, g, h, a, b, c, 13, 0x80deb1fe3b1696b1);
    SHA512_STEP(c, d, e, f, g, h, a, b, 14, 0x9bdc06a725c71235);
    SHA512_STEP(b, c, d, e, f, g, h, a, 15, 0xc19bf174cf692694);
    SHA512_STEP(a, b, c, d, e, f, g, h, 16, 0xe49b69c19ef14ad2);
    SHA512_STEP(h, a, b, c, d, e, f, g, 17, 0xefbe4786384f25e3);
    SHA512_STEP(g, h, a, b, c, d, e, f, 18, 0x0fc19dc68b8cd5b5);
    SHA512_STEP(f, g, h, a, b, c, d, e, 19, 0x240ca1cc77ac9c65);
    SHA512_STEP(e, f, g, h, a, b, c, d, 20, 0x2de92c6f592b0275);
    SHA512_STEP(d, e, f, g, h, a, b, c, 21, 0x4a7484aa6ea6e483);
    SHA512_STEP(c, d, e, f, g, h, a, b, 22, 0x5cb0a9dcbd41fbd4);
    SHA512_STEP(b, c, d, e, f, g, h, a, 23, 0x76f988da831153b5);
    SHA512_STEP(a, b, c, d, e, f, g, h, 24, 0x983e5152ee66dfab);
    SHA512_STEP(h, a, b, c, d, e, f, g, 25, 0xa831c66d2db43210);
    SHA512_STEP(g, h, a, b, c, d, e, f, 26, 0xb00327c898fb213f);
    SHA512_STEP(f, g, h, a, b, c, d, e, 27, 0xbf597fc7beef0ee4);
    SHA512_STEP(e, f, g, h, a, b, c, d, 28, 0xc6e00bf33da88fc2);
    SHA512_STEP(d, e, f, g, h, a, b, c, 29, 0xd5a79147930aa725);
    SHA512_STEP(c, d, e, f, g, h, a, b, 30, 0x06ca6351e003826f);
    SHA512_STEP(b, c, d, e, f, g, h, a, 31, 0x142929670a0e6e70);
    SHA512_STEP(a, b, c, d, e, f, g, h, 32, 0x27b70a8546d22ffc);
    SHA512_STEP(h, a, b, c, d, e, f, g, 33, 0x2e1b21385c26c926);
    SHA512_STEP(g, h, a, b, c, d, e, f, 34, 0x4d2c6dfc5ac42aed);
    SHA512_STEP(f, g, h, a, b, c, d, e, 35, 0x53380d139d95b3df);
    SHA512_STEP(e, f, g, h, a, b, c, d, 36, 0x650a73548baf63de);
    SHA512_STEP(d, e, f, g, h, a, b, c, 37, 0x766a0abb3c77b2a8);
    SHA512_STEP(c, d, e, f, g, h, a, b, 38, 0x81c2c92e47edaee6);
    SHA512_STEP(b, c, d, e, f, g, h, a, 39, 0x92722c851482353b);
    SHA512_STEP(a, b, c, d, e, f, g, h, 40, 0xa2bfe8a14cf10364);
    SHA512_STEP(h, a, b, c, d, e, f, g, 41, 0xa81a664bbc423001);
    SHA512_STEP(g, h, a, b, c, d, e, f, 42, 0xc24b8b70d0f89791);
    SHA512_STEP(f, g, h, a, b, c, d, e, 43, 0xc76c51a30654be30);
    SHA512_STEP(e, f, g, h, a, b, c, d, 44, 0xd192e819d6ef5218);
    SHA512_STEP(d, e, f, g, h, a, b, c, 45, 0xd69906245565a910);
    SHA512_STEP(c, d, e, f, g, h, a, b, 46, 0xf40e35855771202a);
    SHA512_STEP(b, c, d, e, f, g, h, a, 47, 0x106aa07032bbd1b8);
    SHA512_STEP(a, b, c, d, e, f, g, h, 48, 0x19a4c116b8d2d0c8);
    SHA512_STEP(h, a, b, c, d, e, f, g, 49, 0x1e376c085141ab53);
    SHA512_STEP(g, h, a, b, c, d, e, f, 50, 0x2748774cdf8eeb99);
    SHA512_STEP(f, g, h, a, b, c, d, e, 51, 0x34b0bcb5e19b48a8);
    SHA512_STEP(e, f, g, h, a, b, c, d, 52, 0x391c0cb3c5c95a63);
    SHA512_STEP(d, e, f, g, h, a, b, c, 53, 0x4ed8aa4ae3418acb);
    SHA512_STEP(c, d, e, f, g, h, a, b, 54, 0x5b9cca4f7763e373);
    SHA512_STEP(b, c, d, e, f, g, h, a, 55, 0x682e6ff3d6b2b8a3);
    SHA512_STEP(a, b, c, d, e, f, g, h, 56, 0x748f82ee5defb2fc);
    SHA512_STEP(h, a, b, c, d, e, f, g, 57, 0x78a5636f43172f60);
    SHA512_STEP(g, h, a, b, c, d, e, f, 58, 0x84c87814a1f0ab72);
    SHA512_STEP(f, g, h, a, b, c, d, e, 59, 0x8cc702081a6439ec);
    SHA512_STEP(e, f, g, h, a, b, c, d, 60, 0x90befffa23631e28);
    SHA512_STEP(d, e, f, g, h, a, b, c, 61, 0xa4506cebde82bde9);
    SHA512_STEP(c, d, e, f, g, h, a, b, 62, 0xbef9a3f7b2c67915);
    SHA512_STEP(b, c, d, e, f, g, h, a, 63, 0xc67178f2e372532b);
    SHA512_STEP(a, b, c, d, e, f, g, h, 64, 0xca273eceea26619c);
    SHA512_STEP(h, a, b, c, d, e, f, g, 65, 0xd186b8c721c0c207);
    SHA512_STEP(g, h, a, b, c, d, e, f, 66, 0xeada7dd6cde0eb1e);
    SHA512_STEP(f, g, h, a, b, c, d, e, 67, 0xf57d4f7fee6ed178);
    SHA512_STEP(e, f, g, h, a, b, c, d, 68, 0x06f067aa72176fba);
    SHA512_STEP(d, e, f, g, h, a, b, c, 69, 0x0a637dc5a2c898a6);
    SHA512_STEP(c, d, e, f, g, h, a, b, 70, 0x113f9804bef90dae);
    SHA512_STEP(b, c, d, e, f, g, h, a, 71, 0x1b710b35131c471b);
    SHA512_STEP(a, b, c, d, e, f, g, h, 72, 0x28db77f523047d84);
    SHA512_STEP(h, a, b, c, d, e, f, g, 73, 0x32caab7b40c72493);
    SHA512_STEP(g, h, a, b, c, d, e, f, 74, 0x3c9ebe0a15c9bebc);
    SHA512_STEP(f, g, h, a, b, c, d, e, 75, 0x431d67c49c100d4c);
    SHA512_STEP(e, f, g, h, a, b, c, d, 76, 0x4cc5d4becb3e42b6);
    SHA512_STEP(d, e, f, g, h, a, b, c, 77, 0x597f299cfc657e2a);
    SHA512_STEP(c, d, e, f, g, h, a, b, 78, 0x5fcb6fab3ad6faec);
    SHA512_STEP(b, c, d, e, f, g, h, a, 79, 0x6c44198c4a475817);
    v[0] = a;
    v[1] = b;
    v[2] = c;
    v[3] = d;
    v[4] = e;
    v[5] = f;
    v[6] = g;
    v[7] = h;
}

#undef SHA512_STEP

} // namespace
} // namespace dcp
