#pragma once

// BLAKE2b's compression of one block on 64-bit words, the rounds unrolled with the message
// schedule as constants; included by the kernels that compile it with their own instruction
// sets.

#include "DCPcrypt2.h"
#include "blake2b_steps.h"

#include <utility>

namespace dcp::blake2b {

template<int N> inline uint64_t Rotr(uint64_t v)
{
    return (v >> N) | (v << (64 - N));
}

inline __attribute__((always_inline)) void G(
    uint64_t& a, uint64_t& b, uint64_t& c, uint64_t& d, uint64_t x, uint64_t y)
{
    a = a + x + b;
    d = Rotr<32>(d ^ a);
    c = c + d;
    b = Rotr<24>(b ^ c);
    a = a + y + b;
    d = Rotr<16>(d ^ a);
    c = c + d;
    b = Rotr<63>(b ^ c);
}

// The message words are read where the block lies, each when a G step takes it.
template<int R> inline __attribute__((always_inline)) void Round(uint64_t* v, const uint8_t* block)
{
    constexpr const uint8_t* s = kSigma[R];
    const auto m = [block](int i) { return LoadLE64(block + 8 * i); };
    G(v[0], v[4], v[8], v[12], m(s[0]), m(s[1]));
    G(v[1], v[5], v[9], v[13], m(s[2]), m(s[3]));
    G(v[2], v[6], v[10], v[14], m(s[4]), m(s[5]));
    G(v[3], v[7], v[11], v[15], m(s[6]), m(s[7]));
    G(v[0], v[5], v[10], v[15], m(s[8]), m(s[9]));
    G(v[1], v[6], v[11], v[12], m(s[10]), m(s[11]));
    G(v[2], v[7], v[8], v[13], m(s[12]), m(s[13]));
    G(v[3], v[4], v[9], v[14], m(s[14]), m(s[15]));
}

template<std::size_t... R>
inline __attribute__((always_inline)) void Rounds(
    uint64_t* v, const uint8_t* block, std::index_sequence<R...>)
{
    (Round<int(R)>(v, block), ...);
}

// Compresses `blocks` blocks, counting each (blake2b_kernels.h), and wipes the working state.
inline __attribute__((always_inline)) void Compress(
    uint64_t* chain, const uint8_t* input, std::size_t blocks)
{
    uint64_t v[16];
    for (std::size_t block = 0; block < blocks; ++block, input += 128) {
        CountBlock(chain);
        for (int i = 0; i < 8; ++i) {
            v[i] = chain[i];
            v[i + 8] = kIV[i];
        }
        v[12] ^= chain[8];
        v[13] ^= chain[9];
        v[14] ^= chain[10];
        v[15] ^= chain[11];
        Rounds(v, input, std::make_index_sequence<12>());
        for (int i = 0; i < 8; ++i)
            chain[i] ^= v[i] ^ v[i + 8];
    }
    SecureZero(v, sizeof v);
}

} // namespace dcp::blake2b
