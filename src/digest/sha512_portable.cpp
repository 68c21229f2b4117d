/*
 * Compresses 128-byte blocks into the eight-word SHA-512 state with scalar 64-bit arithmetic, each
 * block starting from the state the one before left.
 */
#include "DCPcrypt2.h"
#include "sha512_kernels.h"
#include "sha512_steps.h"

namespace dcp {

namespace {

void CompressBlock(uint64_t* hash, const uint8_t* block)
{
    uint64_t w[80];
    for (int t = 0; t < 16; ++t)
        w[t] = LoadBE64(block + 8 * t);
    // For t = 16 this reads words 14, 9, 1 and 0.
    for (int t = 16; t < 80; ++t) {
        const uint64_t s0 = Rotr64(w[t - 15], 1) ^ Rotr64(w[t - 15], 8) ^ (w[t - 15] >> 7);
        const uint64_t s1 = Rotr64(w[t - 2], 19) ^ Rotr64(w[t - 2], 61) ^ (w[t - 2] >> 6);
        w[t] = s1 + w[t - 7] + s0 + w[t - 16];
    }
    uint64_t v[8];
    for (int i = 0; i < 8; ++i)
        v[i] = hash[i];
    Sha512Steps(v, [&](int t, uint64_t k) { return k + w[t]; });
    for (int i = 0; i < 8; ++i)
        hash[i] += v[i];
    // Both hold data derived from the message, so neither is left on the stack.
    SecureZero(w, sizeof w);
    SecureZero(v, sizeof v);
}

} // namespace

void Sha512CompressPortable(uint64_t* hash, const uint8_t* input, std::size_t blocks)
{
    for (std::size_t i = 0; i < blocks; ++i, input += 128)
        CompressBlock(hash, input);
}

} // namespace dcp
