#pragma once

// XXH3 and XXH128 come from the xxHash reference library (libxxhash-dev). The library as Debian
// builds it is compiled for SSE2; its header also compiles the functions inline, which the
// kernel files do for AVX2 and AVX-512. Every kernel keeps the library's one state layout, so
// the state means the same to each.

#include "DigestKernel.h"

#include <cstddef>
#include <cstdint>

namespace dcp {

// Room for the library's XXH3_state_t, which each kernel file checks.
inline constexpr std::size_t kXxh3StateBytes = 1024;
inline constexpr std::size_t kXxh3StateAlignment = 64;

// The library's streaming functions on a state in that room; the digests in the library's
// canonical byte order (most significant first), as xxhsum prints them.
struct Xxh3Functions
{
    void (*reset64)(void* state);
    void (*update64)(void* state, const void* data, std::size_t size);
    void (*digest64)(const void* state, uint8_t digest[8]);
    void (*reset128)(void* state);
    void (*update128)(void* state, const void* data, std::size_t size);
    void (*digest128)(const void* state, uint8_t digest[16]);
};

struct Xxh3Kernel
{
    const char* name; // as `digest_bench kernels` prints it
    bool CpuFeatures::*needs; // null for the library as linked
    const Xxh3Functions* functions;
};

extern const Xxh3Functions kXxh3Avx512Functions;
extern const Xxh3Functions kXxh3Avx2Functions;
extern const Xxh3Functions kXxh3LibraryFunctions;

inline constexpr Xxh3Kernel kXxh3Kernels[] = {
    {"avx512", &CpuFeatures::avx512, &kXxh3Avx512Functions},
    {"avx2", &CpuFeatures::avx2, &kXxh3Avx2Functions},
    {"library", nullptr, &kXxh3LibraryFunctions},
};

} // namespace dcp
