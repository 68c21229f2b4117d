#pragma once

// The SHA-512 compression kernels (BlockFunction<uint64_t>) of SHA-384 and SHA-512, most preferred
// first.

#include "DigestKernel.h"

namespace dcp {

void Sha512CompressPortable(uint64_t* hash, const uint8_t* input, std::size_t blocks);
// Needs AVX2, BMI1 and BMI2; written in assembly (sha512_avx2.S).
void Sha512CompressAvx2(uint64_t* hash, const uint8_t* input, std::size_t blocks);

inline constexpr DigestKernel<uint64_t> kSha512Kernels[] = {
    {"avx2", &CpuFeatures::avx2, Sha512CompressAvx2},
    {"portable", nullptr, Sha512CompressPortable},
};

} // namespace dcp
