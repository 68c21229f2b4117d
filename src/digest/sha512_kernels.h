#pragma once

// The SHA-512 compression of one 128-byte block into H0 to H7, one function per instruction set.

#include <cstdint>

namespace dcp {

void Sha512CompressPortable(uint64_t* hash, const uint8_t* block);
// Needs AVX2 and BMI2.
void Sha512CompressAvx2(uint64_t* hash, const uint8_t* block);

} // namespace dcp
