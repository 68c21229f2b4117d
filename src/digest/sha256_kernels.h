#pragma once

// The SHA-256 compression kernels (BlockFunction<uint32_t>), most preferred first.

#include "DigestKernel.h"

namespace dcp {

void Sha256CompressPortable(uint32_t* hash, const uint8_t* input, std::size_t blocks);
// Needs the SHA extensions with SSE4.1 and SSSE3.
void Sha256CompressShani(uint32_t* hash, const uint8_t* input, std::size_t blocks);
// Needs AVX2, BMI1 and BMI2; written in assembly (sha256_avx2.S).
void Sha256CompressAvx2(uint32_t* hash, const uint8_t* input, std::size_t blocks);

inline constexpr DigestKernel<uint32_t> kSha256Kernels[] = {
    {"shani", &CpuFeatures::sha, Sha256CompressShani},
    {"avx2", &CpuFeatures::avx2, Sha256CompressAvx2},
    {"portable", nullptr, Sha256CompressPortable},
};

} // namespace dcp
