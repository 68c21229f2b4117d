#pragma once

#include <cstdint>

namespace dcp {

// One SHA-1 compression of a 64-byte block into h[0..4] with the x86 SHA extensions. Only to be
// called when ActiveCpuFeatures().sha is set.
void Sha1CompressShaNi(uint32_t h[5], const uint8_t block[64]);

} // namespace dcp
