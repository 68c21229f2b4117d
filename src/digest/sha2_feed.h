#pragma once

#include "DCPcrypt2.h"

#include <algorithm>

namespace dcp {

// The buffering of AddBytes for kernels that take a run of whole blocks. Bytes that complete a
// partly filled block buffer go through BufferBytes; then one call of `compressRun(input, blocks)`
// copies each whole block of the input into the block buffer and compresses it there, keeping the
// chaining state in registers from block to block; the rest waits in the buffer. As every block of
// a run overwrites the whole buffer, the buffer is zeroed once after the run rather than after
// each block.
template<typename State, typename CompressOne, typename CompressRun>
inline void BufferBlockRuns(State& s, const uint8_t* input, uint32_t size,
    CompressOne&& compressOne, CompressRun&& compressRun)
{
    constexpr uint32_t b = uint32_t(State::B);
    if (s.Index > 0) {
        const uint32_t head = std::min(size, b - s.Index);
        BufferBytes(s, input, head, compressOne);
        input += head;
        size -= head;
    }
    if (const uint32_t blocks = size / b; blocks > 0) {
        compressRun(input, blocks);
        SecureZero(s.HashBuffer, sizeof s.HashBuffer);
        input += blocks * b;
        size -= blocks * b;
    }
    BufferBytes(s, input, size, compressOne);
}

} // namespace dcp
