#pragma once

#include <cstdint>

// A byte stream of which the digest engine uses only the read operation.
class TStream
{
public:
    virtual ~TStream() = default;

    // Reads up to `count` bytes into `buffer` and returns how many were read; 0 at the end of the
    // stream, and also when the read failed (a file stream remembers the failure, see Failed()).
    virtual uint32_t Read(void* buffer, uint32_t count) = 0;
};
