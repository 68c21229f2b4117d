#pragma once

// The SHA-512 compression, one function per instruction set. Each compresses `blocks` blocks of
// `input` into H0 to H7 and leaves the last block in `blockBuffer` (the portable one copies every
// block there and compresses it there; the AVX2 one reads the input and copies only the last
// block, which is all a caller can see); `input` may be `blockBuffer` itself.

#include <cstddef>
#include <cstdint>

namespace dcp {

void Sha512CompressPortable(
    uint64_t* hash, uint8_t* blockBuffer, const uint8_t* input, std::size_t blocks);
// Needs AVX2, BMI1 and BMI2; written in assembly (sha512_avx2.S).
void Sha512CompressAvx2(
    uint64_t* hash, uint8_t* blockBuffer, const uint8_t* input, std::size_t blocks);

} // namespace dcp
