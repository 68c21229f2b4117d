/*
 * Hashes inputs four at a time in SSE registers and leaves the last one to three, if any, to the
 * portable code.
 */
#include "blake3_lanes.h"

namespace dcp {

void Blake3HashManySse41(const uint8_t* input, std::size_t stride, std::size_t count,
    std::size_t blocks, const uint32_t key[8], uint64_t counter, bool incrementCounter,
    uint8_t flags, uint8_t flagsStart, uint8_t flagsEnd, uint32_t* out)
{
    HashManyIn<Lanes4>(input, stride, count, blocks, key, counter, incrementCounter, flags,
        flagsStart, flagsEnd, out);
}

} // namespace dcp
