#pragma once

// How every digest family offers its compression kernels: a table in `<alg>_kernels.h`, most
// preferred first, each kernel with the CPU feature it needs and the portable one last, from which
// ChooseKernel takes the first that the active features allow.

#include "CpuFeatures.h"

#include <cstddef>
#include <cstdint>

namespace dcp {

// Compresses `blocks` consecutive blocks of `input` into the chaining state `hash`, keeping the
// state in registers from block to block. `input` may be the block buffer of the state.
template<typename Word>
using BlockFunction = void (*)(Word* hash, const uint8_t* input, std::size_t blocks);

template<typename Word> struct DigestKernel
{
    const char* name; // as `digest_bench kernels` prints it: "shani", "avx2", "portable"
    bool CpuFeatures::*needs; // null for the portable kernel, which runs on every CPU
    BlockFunction<Word> compress;
};

// Takes any table of kernels that name the feature they need in `needs`, as DigestKernel does;
// families whose kernels are not block functions have tables of their own kind.
template<typename Kernel, std::size_t N>
const Kernel& ChooseKernel(const Kernel (&kernels)[N], const CpuFeatures& features)
{
    for (const Kernel& kernel : kernels)
        if (kernel.needs == nullptr || features.*kernel.needs)
            return kernel;
    return kernels[N - 1];
}

template<typename Kernel, std::size_t N> const Kernel& ChooseKernel(const Kernel (&kernels)[N])
{
    return ChooseKernel(kernels, ActiveCpuFeatures());
}

} // namespace dcp
