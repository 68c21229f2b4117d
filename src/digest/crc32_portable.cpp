/*
 * Updates a CRC-32 register eight bytes per step, XORing one lookup from each of eight tables
 * built at compile time; the last few bytes go singly through table 0. Inverting the register is
 * left to the caller.
 */
#include "DCPcrypt2.h"
#include "crc32_kernels.h"

#include <array>

namespace dcp {
namespace {

// Table k gives the register's change from a byte that k more bytes follow.
using TSliceTables = std::array<std::array<uint32_t, 256>, 8>;

constexpr TSliceTables MakeSliceTables()
{
    TSliceTables tables {};
    for (uint32_t b = 0; b < 256; ++b) {
        uint32_t c = b;
        // The mask 0 - (c & 1) is all ones when the low bit is set, so the polynomial is applied
        // without a branch.
        for (int i = 0; i < 8; ++i)
            c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1)));
        tables[0][b] = c;
    }
    for (std::size_t k = 1; k < 8; ++k)
        for (uint32_t b = 0; b < 256; ++b) {
            // Runs one more zero byte through the register.
            const uint32_t before = tables[k - 1][b];
            tables[k][b] = (before >> 8) ^ tables[0][before & 0xFF];
        }
    return tables;
}

constexpr TSliceTables kSliceTables = MakeSliceTables();

} // namespace

uint32_t Crc32UpdatePortable(uint32_t crc, const uint8_t* data, std::size_t size)
{
    const TSliceTables& t = kSliceTables;
    for (; size >= 8; data += 8, size -= 8) {
        uint64_t word;
        std::memcpy(&word, data, 8);
        word ^= crc;
        // The first byte has seven after it, hence table 7.
        crc = t[7][word & 0xFF] ^ t[6][(word >> 8) & 0xFF] ^ t[5][(word >> 16) & 0xFF]
            ^ t[4][(word >> 24) & 0xFF] ^ t[3][(word >> 32) & 0xFF] ^ t[2][(word >> 40) & 0xFF]
            ^ t[1][(word >> 48) & 0xFF] ^ t[0][word >> 56];
    }
    for (; size > 0; ++data, --size)
        crc = (crc >> 8) ^ t[0][(crc ^ *data) & 0xFF];
    return crc;
}

} // namespace dcp
