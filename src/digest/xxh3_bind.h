#pragma once

// The library's streaming functions as the kernel table takes them, for a file that has set the
// library's macros as it wants them (linked, or inline for an instruction set) before this.

#include "xxh3_kernels.h"

#include <cstring>
#include <xxhash.h>

namespace dcp {
namespace {

static_assert(sizeof(XXH3_state_t) <= kXxh3StateBytes);
static_assert(alignof(XXH3_state_t) <= kXxh3StateAlignment);

inline XXH3_state_t* StateIn(void* room)
{
    return static_cast<XXH3_state_t*>(room);
}

inline const XXH3_state_t* StateIn(const void* room)
{
    return static_cast<const XXH3_state_t*>(room);
}

constexpr Xxh3Functions BoundXxh3Functions()
{
    return {
        [](void* state) { XXH3_64bits_reset(StateIn(state)); },
        [](void* state, const void* data, std::size_t size) {
            XXH3_64bits_update(StateIn(state), data, size);
        },
        [](const void* state, uint8_t digest[8]) {
            XXH64_canonical_t canonical;
            XXH64_canonicalFromHash(&canonical, XXH3_64bits_digest(StateIn(state)));
            std::memcpy(digest, canonical.digest, 8);
        },
        [](void* state) { XXH3_128bits_reset(StateIn(state)); },
        [](void* state, const void* data, std::size_t size) {
            XXH3_128bits_update(StateIn(state), data, size);
        },
        [](const void* state, uint8_t digest[16]) {
            XXH128_canonical_t canonical;
            XXH128_canonicalFromHash(&canonical, XXH3_128bits_digest(StateIn(state)));
            std::memcpy(digest, canonical.digest, 16);
        },
    };
}

} // namespace
} // namespace dcp
