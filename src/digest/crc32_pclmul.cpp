#include "crc32_fold.h"

namespace dcp {

uint32_t Crc32UpdatePclmul(uint32_t crc, const uint8_t* data, std::size_t size)
{
    if (size < 64)
        return Crc32UpdatePortable(crc, data, size);
    // The register enters as if it were the first four bytes of the message, on a zero register.
    __m128i x0 = _mm_xor_si128(Crc32Load(data), _mm_cvtsi32_si128(int(crc)));
    __m128i x1 = Crc32Load(data + 16), x2 = Crc32Load(data + 32), x3 = Crc32Load(data + 48);
    data += 64;
    size -= 64;
    const __m128i by512 = Crc32FoldPair<512>();
    for (; size >= 64; data += 64, size -= 64) {
        x0 = Crc32Fold(x0, by512, Crc32Load(data));
        x1 = Crc32Fold(x1, by512, Crc32Load(data + 16));
        x2 = Crc32Fold(x2, by512, Crc32Load(data + 32));
        x3 = Crc32Fold(x3, by512, Crc32Load(data + 48));
    }
    const __m128i by128 = Crc32FoldPair<128>();
    const __m128i x = Crc32Fold(Crc32Fold(Crc32Fold(x0, by128, x1), by128, x2), by128, x3);
    return Crc32FinishFolding(x, data, size);
}

} // namespace dcp
