#pragma once

// The SHA-1 compression kernels (BlockFunction<uint32_t>), most preferred first.

#include "DigestKernel.h"

namespace dcp {

void Sha1CompressPortable(uint32_t* hash, const uint8_t* input, std::size_t blocks);
// Needs the SHA extensions with SSE4.1 and SSSE3.
void Sha1CompressShani(uint32_t* hash, const uint8_t* input, std::size_t blocks);
// Needs AVX2, BMI1 and BMI2; written in assembly (sha1_avx2.S).
void Sha1CompressAvx2(uint32_t* hash, const uint8_t* input, std::size_t blocks);

inline constexpr DigestKernel<uint32_t> kSha1Kernels[] = {
    {"shani", &CpuFeatures::sha, Sha1CompressShani},
    {"avx2", &CpuFeatures::avx2, Sha1CompressAvx2},
    {"portable", nullptr, Sha1CompressPortable},
};

} // namespace dcp
