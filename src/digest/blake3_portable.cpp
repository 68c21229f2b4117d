/*
 * Hashes BLAKE3 blocks one at a time in plain 32-bit arithmetic. Blake3CompressInPlace mixes one
 * block into a chaining value, and Blake3HashManyPortable chains it over the blocks of each input,
 * starting every input from the key and writing eight words for it.
 */
#include "DCPcrypt2.h"
#include "blake3_kernels.h"

namespace dcp {
namespace {

// Valid for n from 1 to 31; zero would shift by 32, which is undefined.
inline uint32_t RotateRight(uint32_t x, int n)
{
    return (x >> n) | (x << (32 - n));
}

inline void Mix(uint32_t* v, int a, int b, int c, int d, uint32_t x, uint32_t y)
{
    v[a] += v[b] + x;
    v[d] = RotateRight(v[d] ^ v[a], 16);
    v[c] += v[d];
    v[b] = RotateRight(v[b] ^ v[c], 12);
    v[a] += v[b] + y;
    v[d] = RotateRight(v[d] ^ v[a], 8);
    v[c] += v[d];
    v[b] = RotateRight(v[b] ^ v[c], 7);
}

} // namespace

// Uses cv as both input and result. All 64 bytes of the block are read whatever blockBytes says,
// so a short block must arrive padded.
void Blake3CompressInPlace(
    uint32_t cv[8], const uint8_t block[64], uint32_t blockBytes, uint64_t counter, uint8_t flags)
{
    uint32_t m[16];
    for (int i = 0; i < 16; ++i)
        m[i] = LoadLE32(block + 4 * i);
    uint32_t v[16] = {cv[0], cv[1], cv[2], cv[3], cv[4], cv[5], cv[6], cv[7], kBlake3Iv[0],
        kBlake3Iv[1], kBlake3Iv[2], kBlake3Iv[3], uint32_t(counter), uint32_t(counter >> 32),
        blockBytes, flags};
    // Each row of the schedule is one round's order of the message words.
    for (const auto& s : kBlake3Schedule) {
        // The columns, then the diagonals.
        Mix(v, 0, 4, 8, 12, m[s[0]], m[s[1]]);
        Mix(v, 1, 5, 9, 13, m[s[2]], m[s[3]]);
        Mix(v, 2, 6, 10, 14, m[s[4]], m[s[5]]);
        Mix(v, 3, 7, 11, 15, m[s[6]], m[s[7]]);
        Mix(v, 0, 5, 10, 15, m[s[8]], m[s[9]]);
        Mix(v, 1, 6, 11, 12, m[s[10]], m[s[11]]);
        Mix(v, 2, 7, 8, 13, m[s[12]], m[s[13]]);
        Mix(v, 3, 4, 9, 14, m[s[14]], m[s[15]]);
    }
    // The old cv is already copied into v, so it can be overwritten here.
    for (int i = 0; i < 8; ++i)
        cv[i] = v[i] ^ v[i + 8];
    SecureZero(m, sizeof m);
    SecureZero(v, sizeof v);
}

void Blake3HashManyPortable(const uint8_t* input, std::size_t stride, std::size_t count,
    std::size_t blocks, const uint32_t key[8], uint64_t counter, bool incrementCounter,
    uint8_t flags, uint8_t flagsStart, uint8_t flagsEnd, uint32_t* out)
{
    for (std::size_t i = 0; i < count; ++i) {
        uint32_t cv[8];
        for (int j = 0; j < 8; ++j)
            cv[j] = key[j];
        const uint8_t* at = input + i * stride;
        for (std::size_t b = 0; b < blocks; ++b) {
            const uint8_t blockFlags
                = uint8_t(flags | (b == 0 ? flagsStart : 0) | (b + 1 == blocks ? flagsEnd : 0));
            // The counter depends on the input's index i and not on b, so all blocks of one input
            // share it.
            Blake3CompressInPlace(cv, at + b * kBlake3BlockBytes, uint32_t(kBlake3BlockBytes),
                counter + (incrementCounter ? i : 0), blockFlags);
        }
        for (int j = 0; j < 8; ++j)
            out[8 * i + j] = cv[j];
        SecureZero(cv, sizeof cv);
    }
}

} // namespace dcp
