#pragma once

// The Keccak-f[1600] absorbing kernels of SHA-3 (BlockFunction<uint64_t>), most preferred first.
// A kernel takes the 25 lanes of the state, XORs each block of `Rate` bytes into the first lanes
// and permutes, block after block; the tables differ only in the rate.

#include "DigestKernel.h"

namespace dcp {

// Rates in bytes: 144 (SHA3-224), 136 (SHA3-256), 104 (SHA3-384), 72 (SHA3-512).
template<std::size_t Rate>
void KeccakAbsorbPortable(uint64_t* lanes, const uint8_t* input, std::size_t blocks);
// The same rounds compiled with BMI1 and BMI2 (ANDN and RORX), present on every AVX2 CPU.
template<std::size_t Rate>
void KeccakAbsorbBmi(uint64_t* lanes, const uint8_t* input, std::size_t blocks);

template<std::size_t Rate>
inline constexpr DigestKernel<uint64_t> kKeccakKernels[] = {
    {"bmi", &CpuFeatures::avx2, KeccakAbsorbBmi<Rate>},
    {"portable", nullptr, KeccakAbsorbPortable<Rate>},
};

} // namespace dcp
