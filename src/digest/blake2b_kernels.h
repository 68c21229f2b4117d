#pragma once

// The BLAKE2b compression kernels (BlockFunction<uint64_t>), most preferred first. The chaining
// words a kernel takes are twelve: h0 to h7, the byte counter t0 (low word) and t1, and the final
// flags f0 and f1. For each block the kernel adds 128 to the counter and compresses the block with
// the counter and the flags as they then are, so the caller of the last block lowers the counter
// first by the bytes that block lacks and sets f0.

#include "DigestKernel.h"

namespace dcp {

inline constexpr std::size_t kBlake2bChainWords = 12;

void Blake2bCompressPortable(uint64_t* chain, const uint8_t* input, std::size_t blocks);
// The same rounds compiled with BMI1 and BMI2 (RORX), present on every AVX2 CPU.
void Blake2bCompressBmi(uint64_t* chain, const uint8_t* input, std::size_t blocks);

inline constexpr DigestKernel<uint64_t> kBlake2bKernels[] = {
    {"bmi", &CpuFeatures::avx2, Blake2bCompressBmi},
    {"portable", nullptr, Blake2bCompressPortable},
};

} // namespace dcp
