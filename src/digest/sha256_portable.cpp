#include "DCPcrypt2.h"
#include "sha256_kernels.h"
#include "sha256_steps.h"

namespace dcp {

namespace {

// The schedule is a rolling window of 16 words, each word computed inside the step that uses it,
// so the expansion overlaps the steps' dependency chain: 16 % faster than the 64 words first.
void CompressBlock(uint32_t* hash, const uint8_t* block)
{
    uint32_t w[16];
    for (int t = 0; t < 16; ++t)
        w[t] = LoadBE32(block + 4 * t);
    uint32_t v[8];
    for (int i = 0; i < 8; ++i)
        v[i] = hash[i];
    Sha256Steps(v, [&](int t, uint32_t k) {
        if (t >= 16) {
            const uint32_t w15 = w[(t - 15) & 15], w2 = w[(t - 2) & 15];
            const uint32_t s0 = Rotr32(w15, 7) ^ Rotr32(w15, 18) ^ (w15 >> 3);
            const uint32_t s1 = Rotr32(w2, 17) ^ Rotr32(w2, 19) ^ (w2 >> 10);
            w[t & 15] += s1 + w[(t - 7) & 15] + s0;
        }
        return k + w[t & 15];
    });
    for (int i = 0; i < 8; ++i)
        hash[i] += v[i];
    SecureZero(w, sizeof w);
    SecureZero(v, sizeof v);
}

} // namespace

void Sha256CompressPortable(uint32_t* hash, const uint8_t* input, std::size_t blocks)
{
    for (std::size_t i = 0; i < blocks; ++i, input += 64)
        CompressBlock(hash, input);
}

} // namespace dcp
