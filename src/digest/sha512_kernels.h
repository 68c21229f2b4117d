#pragma once

// The SHA-512 compression, one function per instruction set. Each compresses `blocks` blocks of
// `input` into H0 to H7, copying every block into `blockBuffer` first and compressing it there;
// `input` may be `blockBuffer` itself.

#include <cstddef>
#include <cstdint>

namespace dcp {

void Sha512CompressPortable(
    uint64_t* hash, uint8_t* blockBuffer, const uint8_t* input, std::size_t blocks);
// Needs AVX2 and BMI2.
void Sha512CompressAvx2(
    uint64_t* hash, uint8_t* blockBuffer, const uint8_t* input, std::size_t blocks);

} // namespace dcp
