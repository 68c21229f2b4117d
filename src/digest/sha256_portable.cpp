#include "DCPcrypt2.h"
#include "sha256_kernels.h"
#include "sha256_steps.h"

namespace dcp {

namespace {

void CompressBlock(uint32_t* hash, const uint8_t* block)
{
    uint32_t w[64];
    for (int t = 0; t < 16; ++t)
        w[t] = LoadBE32(block + 4 * t);
    for (int t = 16; t < 64; ++t) {
        const uint32_t s0 = Rotr32(w[t - 15], 7) ^ Rotr32(w[t - 15], 18) ^ (w[t - 15] >> 3);
        const uint32_t s1 = Rotr32(w[t - 2], 17) ^ Rotr32(w[t - 2], 19) ^ (w[t - 2] >> 10);
        w[t] = s1 + w[t - 7] + s0 + w[t - 16];
    }
    uint32_t v[8];
    for (int i = 0; i < 8; ++i)
        v[i] = hash[i];
    Sha256Steps(v, [&](int t, uint32_t k) { return k + w[t]; });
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
