#include "DCPmd5.h"

namespace {

inline uint32_t RotateLeft(uint32_t x, int count)
{
    return (x << count) | (x >> (32 - count));
}

// The four step kinds of RFC 1321. The terms that do not depend on b, the previous step's result,
// are summed first, so each step's chain from b is as short as it can be; F and I are in the
// forms with the fewest operations after b. In G the two terms have no common bit, so adding them
// separately equals or-ing them and lets the term without b start early.
#define MD5_F(a, b, c, d, x, s, t) a = RotateLeft(a + x + t + (((c ^ d) & b) ^ d), s) + b
#define MD5_G(a, b, c, d, x, s, t) a = RotateLeft(a + x + t + (~d & c) + (d & b), s) + b
#define MD5_H(a, b, c, d, x, s, t) a = RotateLeft(a + x + t + (b ^ c ^ d), s) + b
#define MD5_I(a, b, c, d, x, s, t) a = RotateLeft(a + x + t + ((b | ~d) ^ c), s) + b

} // namespace

TDCP_md5::~TDCP_md5()
{
    if (fInitialized)
        TDCP_md5::Wipe();
}

bool TDCP_md5::ClassCheckKnownAnswers()
{
    // RFC 1321, appendix A.5.
    static const uint8_t abc[16] = {0x90, 0x01, 0x50, 0x98, 0x3c, 0xd2, 0x4f, 0xb0, 0xd6, 0x96,
        0x3f, 0x7d, 0x28, 0xe1, 0x7f, 0x72};
    static const uint8_t alphabet[16] = {0xc3, 0xfc, 0xd3, 0xd7, 0x61, 0x92, 0xe4, 0x00, 0x7d, 0xfb,
        0x49, 0x6c, 0xca, 0x67, 0xe1, 0x3b};
    return dcp::RunKnownAnswers<TDCP_md5>("abc", abc, "abcdefghijklmnopqrstuvwxyz", alphabet);
}

void TDCP_md5::Initialize()
{
    Wipe();
    fState.CurrentHash[0] = 0x67452301;
    fState.CurrentHash[1] = 0xEFCDAB89;
    fState.CurrentHash[2] = 0x98BADCFE;
    fState.CurrentHash[3] = 0x10325476;
    fInitialized = true;
}

void TDCP_md5::AddBytes(const void* buffer, uint32_t size)
{
    if (!fInitialized)
        throw EDCP_hash();
    dcp::AddToBitCounter(fState.LenHi, fState.LenLo, size);
    dcp::BufferBytes(fState, static_cast<const uint8_t*>(buffer), size, [this] { Compress(); });
}

void TDCP_md5::Finalize(void* digest)
{
    if (!fInitialized)
        throw EDCP_hash();
    dcp::PadAndCompressLast(
        fState, 8, [this] { Compress(); },
        [this](uint8_t* field) {
            dcp::StoreLE32(field, fState.LenLo);
            dcp::StoreLE32(field + 4, fState.LenHi);
        });
    auto* out = static_cast<uint8_t*>(digest);
    for (int i = 0; i < 4; ++i)
        dcp::StoreLE32(out + 4 * i, fState.CurrentHash[i]);
    Wipe();
}

void TDCP_md5::Wipe()
{
    dcp::WipeState(fState);
    fInitialized = false;
}

void TDCP_md5::Compress()
{
    uint32_t x[16];
    for (int i = 0; i < 16; ++i)
        x[i] = dcp::LoadLE32(fState.HashBuffer + 4 * i);
    uint32_t a = fState.CurrentHash[0];
    uint32_t b = fState.CurrentHash[1];
    uint32_t c = fState.CurrentHash[2];
    uint32_t d = fState.CurrentHash[3];

    // Round 1
    MD5_F(a, b, c, d, x[0], 7, 0xd76aa478);
    MD5_F(d, a, b, c, x[1], 12, 0xe8c7b756);
    MD5_F(c, d, a, b, x[2], 17, 0x242070db);
    MD5_F(b, c, d, a, x[3], 22, 0xc1bdceee);
    MD5_F(a, b, c, d, x[4], 7, 0xf57c0faf);
    MD5_F(d, a, b, c, x[5], 12, 0x4787c62a);
    MD5_F(c, d, a, b, x[6], 17, 0xa8304613);
    MD5_F(b, c, d, a, x[7], 22, 0xfd469501);
    MD5_F(a, b, c, d, x[8], 7, 0x698098d8);
    MD5_F(d, a, b, c, x[9], 12, 0x8b44f7af);
    MD5_F(c, d, a, b, x[10], 17, 0xffff5bb1);
    MD5_F(b, c, d, a, x[11], 22, 0x895cd7be);
    MD5_F(a, b, c, d, x[12], 7, 0x6b901122);
    MD5_F(d, a, b, c, x[13], 12, 0xfd987193);
    MD5_F(c, d, a, b, x[14], 17, 0xa679438e);
    MD5_F(b, c, d, a, x[15], 22, 0x49b40821);
    // Round 2
    MD5_G(a, b, c, d, x[1], 5, 0xf61e2562);
    MD5_G(d, a, b, c, x[6], 9, 0xc040b340);
    MD5_G(c, d, a, b, x[11], 14, 0x265e5a51);
    MD5_G(b, c, d, a, x[0], 20, 0xe9b6c7aa);
    MD5_G(a, b, c, d, x[5], 5, 0xd62f105d);
    MD5_G(d, a, b, c, x[10], 9, 0x02441453);
    MD5_G(c, d, a, b, x[15], 14, 0xd8a1e681);
    MD5_G(b, c, d, a, x[4], 20, 0xe7d3fbc8);
    MD5_G(a, b, c, d, x[9], 5, 0x21e1cde6);
    MD5_G(d, a, b, c, x[14], 9, 0xc33707d6);
    MD5_G(c, d, a, b, x[3], 14, 0xf4d50d87);
    MD5_G(b, c, d, a, x[8], 20, 0x455a14ed);
    MD5_G(a, b, c, d, x[13], 5, 0xa9e3e905);
    MD5_G(d, a, b, c, x[2], 9, 0xfcefa3f8);
    MD5_G(c, d, a, b, x[7], 14, 0x676f02d9);
    MD5_G(b, c, d, a, x[12], 20, 0x8d2a4c8a);
    // Round 3
    MD5_H(a, b, c, d, x[5], 4, 0xfffa3942);
    MD5_H(d, a, b, c, x[8], 11, 0x8771f681);
    MD5_H(c, d, a, b, x[11], 16, 0x6d9d6122);
    MD5_H(b, c, d, a, x[14], 23, 0xfde5380c);
    MD5_H(a, b, c, d, x[1], 4, 0xa4beea44);
    MD5_H(d, a, b, c, x[4], 11, 0x4bdecfa9);
    MD5_H(c, d, a, b, x[7], 16, 0xf6bb4b60);
    MD5_H(b, c, d, a, x[10], 23, 0xbebfbc70);
    MD5_H(a, b, c, d, x[13], 4, 0x289b7ec6);
    MD5_H(d, a, b, c, x[0], 11, 0xeaa127fa);
    MD5_H(c, d, a, b, x[3], 16, 0xd4ef3085);
    MD5_H(b, c, d, a, x[6], 23, 0x04881d05);
    MD5_H(a, b, c, d, x[9], 4, 0xd9d4d039);
    MD5_H(d, a, b, c, x[12], 11, 0xe6db99e5);
    MD5_H(c, d, a, b, x[15], 16, 0x1fa27cf8);
    MD5_H(b, c, d, a, x[2], 23, 0xc4ac5665);
    // Round 4
    MD5_I(a, b, c, d, x[0], 6, 0xf4292244);
    MD5_I(d, a, b, c, x[7], 10, 0x432aff97);
    MD5_I(c, d, a, b, x[14], 15, 0xab9423a7);
    MD5_I(b, c, d, a, x[5], 21, 0xfc93a039);
    MD5_I(a, b, c, d, x[12], 6, 0x655b59c3);
    MD5_I(d, a, b, c, x[3], 10, 0x8f0ccc92);
    MD5_I(c, d, a, b, x[10], 15, 0xffeff47d);
    MD5_I(b, c, d, a, x[1], 21, 0x85845dd1);
    MD5_I(a, b, c, d, x[8], 6, 0x6fa87e4f);
    MD5_I(d, a, b, c, x[15], 10, 0xfe2ce6e0);
    MD5_I(c, d, a, b, x[6], 15, 0xa3014314);
    MD5_I(b, c, d, a, x[13], 21, 0x4e0811a1);
    MD5_I(a, b, c, d, x[4], 6, 0xf7537e82);
    MD5_I(d, a, b, c, x[11], 10, 0xbd3af235);
    MD5_I(c, d, a, b, x[2], 15, 0x2ad7d2bb);
    MD5_I(b, c, d, a, x[9], 21, 0xeb86d391);

    fState.CurrentHash[0] += a;
    fState.CurrentHash[1] += b;
    fState.CurrentHash[2] += c;
    fState.CurrentHash[3] += d;
    fState.Index = 0;
    dcp::SecureZero(fState.HashBuffer, sizeof fState.HashBuffer);
}
