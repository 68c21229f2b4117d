#pragma once

#include <cstddef>
#include <cstdint>

namespace dcp {

// SHA-1 compressions of `blocks` consecutive 64-byte blocks of `input` into h[0..4] with the x86
// SHA extensions, each block copied into the 64-byte block buffer first; the chaining state stays
// in registers from block to block. Only to be called when ActiveCpuFeatures().sha is set.
void Sha1CompressShaNi(uint32_t* h, uint8_t* blockBuffer, const uint8_t* input, std::size_t blocks);

} // namespace dcp
