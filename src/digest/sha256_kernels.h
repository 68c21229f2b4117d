#pragma once

// The SHA-256 compression of one 64-byte block into H0 to H7, one function per instruction set.

#include <cstdint>

namespace dcp {

void Sha256CompressPortable(uint32_t* hash, const uint8_t* block);
// Needs the SHA extensions with SSE4.1 and SSSE3.
void Sha256CompressShani(uint32_t* hash, const uint8_t* block);

} // namespace dcp
