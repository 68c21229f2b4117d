#pragma once

// The SHA-256 compression, one function per instruction set. Each compresses `blocks` blocks of
// `input` into H0 to H7, copying every block into `blockBuffer` first and compressing it there;
// `input` may be `blockBuffer` itself.

#include <cstddef>
#include <cstdint>

namespace dcp {

void Sha256CompressPortable(uint32_t* hash, uint8_t* blockBuffer, const uint8_t* input,
                            std::size_t blocks);
// Needs the SHA extensions with SSE4.1 and SSSE3.
void Sha256CompressShani(uint32_t* hash, uint8_t* blockBuffer, const uint8_t* input,
                         std::size_t blocks);

} // namespace dcp
