#pragma once

// The MD5 compression kernels (BlockFunction<uint32_t>). MD5's steps form one chain with no
// independent work to run beside it, so no instruction set gives it a faster kernel than the
// portable one.

#include "DigestKernel.h"

namespace dcp {

void Md5CompressPortable(uint32_t* hash, const uint8_t* input, std::size_t blocks);

inline constexpr DigestKernel<uint32_t> kMd5Kernels[] = {
    {"portable", nullptr, Md5CompressPortable},
};

} // namespace dcp
