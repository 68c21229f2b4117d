#pragma once

// The BLAKE3 compression: one block into a chaining value, and the kernels that hash many inputs
// side by side (chunks of one message, or parent nodes of one level of its tree), one input per
// vector lane, most preferred first.

#include "DigestKernel.h"

#include <cstddef>
#include <cstdint>

namespace dcp {

inline constexpr std::size_t kBlake3BlockBytes = 64;
inline constexpr std::size_t kBlake3ChunkBytes = 1024;
inline constexpr std::size_t kBlake3BlocksPerChunk = kBlake3ChunkBytes / kBlake3BlockBytes;

// The domain flags of a compression.
enum : uint8_t {
    kBlake3ChunkStart = 1,
    kBlake3ChunkEnd = 2,
    kBlake3Parent = 4,
    kBlake3Root = 8,
};

inline constexpr uint32_t kBlake3Iv[8] = {
    0x6A09E667, 0xBB67AE85, 0x3C6EF372, 0xA54FF53A, 0x510E527F, 0x9B05688C, 0x1F83D9AB, 0x5BE0CD19};

// The word order of the message in each of the seven rounds: round 0 takes the words as they are,
// each later round the permutation 2, 6, 3, 10, 7, 0, 4, 13, 1, 11, 12, 5, 9, 14, 15, 8 of the
// order before.
inline constexpr uint8_t kBlake3Schedule[7][16] = {
    {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15},
    {2, 6, 3, 10, 7, 0, 4, 13, 1, 11, 12, 5, 9, 14, 15, 8},
    {3, 4, 10, 12, 13, 2, 7, 14, 6, 5, 9, 0, 11, 15, 8, 1},
    {10, 7, 12, 9, 14, 3, 13, 15, 4, 0, 11, 2, 5, 8, 1, 6},
    {12, 13, 9, 11, 15, 10, 14, 8, 7, 2, 5, 3, 0, 1, 6, 4},
    {9, 14, 11, 5, 8, 12, 15, 1, 13, 3, 0, 10, 2, 6, 4, 7},
    {11, 15, 5, 0, 1, 9, 8, 6, 14, 10, 2, 12, 3, 4, 7, 13},
};

// Compresses one block (`blockBytes` of it used, the rest zero) into the chaining value `cv`,
// in place: the first eight words of the compression's output.
void Blake3CompressInPlace(
    uint32_t cv[8], const uint8_t block[64], uint32_t blockBytes, uint64_t counter, uint8_t flags);

// Hashes `count` inputs that lie `stride` bytes apart from `input` on, each of `blocks` whole
// blocks, from the chaining value `key`. Input i counts `counter + i` when `incrementCounter`,
// else `counter`; every block has `flags`, the first also `flagsStart` and the last `flagsEnd`.
// Writes the eight words of input i's chaining value to out[8 * i]. Chunks are 16 blocks with
// the chunk's start and end flags; parent nodes one block of two chaining values, flag kParent.
// `out` may be the input of parent nodes (stride 64): every input is read before it is written.
using Blake3HashManyFunction = void (*)(const uint8_t* input, std::size_t stride, std::size_t count,
    std::size_t blocks, const uint32_t key[8], uint64_t counter, bool incrementCounter,
    uint8_t flags, uint8_t flagsStart, uint8_t flagsEnd, uint32_t* out);

struct Blake3Kernel
{
    const char* name; // as `digest_bench kernels` prints it
    bool CpuFeatures::*needs; // null for the portable kernel
    Blake3HashManyFunction hashMany;
    std::size_t lanes; // inputs it hashes side by side at its widest
};

void Blake3HashManyPortable(const uint8_t* input, std::size_t stride, std::size_t count,
    std::size_t blocks, const uint32_t key[8], uint64_t counter, bool incrementCounter,
    uint8_t flags, uint8_t flagsStart, uint8_t flagsEnd, uint32_t* out);
// Four inputs at a time in SSE registers.
void Blake3HashManySse41(const uint8_t* input, std::size_t stride, std::size_t count,
    std::size_t blocks, const uint32_t key[8], uint64_t counter, bool incrementCounter,
    uint8_t flags, uint8_t flagsStart, uint8_t flagsEnd, uint32_t* out);
// Eight at a time in AVX2 registers, the rest as the SSE4.1 kernel does.
void Blake3HashManyAvx2(const uint8_t* input, std::size_t stride, std::size_t count,
    std::size_t blocks, const uint32_t key[8], uint64_t counter, bool incrementCounter,
    uint8_t flags, uint8_t flagsStart, uint8_t flagsEnd, uint32_t* out);
// Sixteen at a time in AVX-512 registers, then eight and four with AVX-512's rotations.
void Blake3HashManyAvx512(const uint8_t* input, std::size_t stride, std::size_t count,
    std::size_t blocks, const uint32_t key[8], uint64_t counter, bool incrementCounter,
    uint8_t flags, uint8_t flagsStart, uint8_t flagsEnd, uint32_t* out);

inline constexpr Blake3Kernel kBlake3Kernels[] = {
    {"avx512", &CpuFeatures::avx512, Blake3HashManyAvx512, 16},
    {"avx2", &CpuFeatures::avx2, Blake3HashManyAvx2, 8},
    {"sse41", &CpuFeatures::sse41, Blake3HashManySse41, 4},
    {"portable", nullptr, Blake3HashManyPortable, 1},
};

} // namespace dcp
