/*
 * Computes SHA-1 over a message fed in pieces, with a compression kernel picked from a table by
 * the active CPU features. Initialize must precede AddBytes and Finalize, which otherwise throw,
 * and Finalize leaves the object uninitialised again.
 */
#include "DCPsha1.h"

#include "sha1_kernels.h"

namespace {

const dcp::DigestKernel<uint32_t>& Kernel()
{
    return dcp::ChooseKernel(dcp::kSha1Kernels);
}

} // namespace

TDCP_sha1::~TDCP_sha1()
{
    if (fInitialized)
        TDCP_sha1::Wipe();
}

bool TDCP_sha1::ClassCheckKnownAnswers()
{
    // FIPS 180-1, appendices A and B.
    static const uint8_t abc[20] = {0xa9, 0x99, 0x3e, 0x36, 0x47, 0x06, 0x81, 0x6a, 0xba, 0x3e,
        0x25, 0x71, 0x78, 0x50, 0xc2, 0x6c, 0x9c, 0xd0, 0xd8, 0x9d};
    static const uint8_t twoBlocks[20] = {0x84, 0x98, 0x3e, 0x44, 0x1c, 0x3b, 0xd2, 0x6e, 0xba,
        0xae, 0x4a, 0xa1, 0xf9, 0x51, 0x29, 0xe5, 0xe5, 0x46, 0x70, 0xf1};
    // The second message has 56 bytes. With the marker at index 56 there is no room for the 8-byte
    // length, so this also exercises padding that spills into a second block.
    return dcp::RunKnownAnswers<TDCP_sha1>(
        "abc", abc, "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq", twoBlocks);
}

void TDCP_sha1::Initialize()
{
    Wipe();
    fState.CurrentHash[0] = 0x67452301;
    fState.CurrentHash[1] = 0xEFCDAB89;
    fState.CurrentHash[2] = 0x98BADCFE;
    fState.CurrentHash[3] = 0x10325476;
    fState.CurrentHash[4] = 0xC3D2E1F0;
    fInitialized = true;
}

void TDCP_sha1::AddBytes(const void* buffer, uint32_t size)
{
    if (!fInitialized)
        throw EDCP_hash();
    dcp::AddToBitCounter(fState.LenHi, fState.LenLo, size);
    dcp::BufferBlockRuns(fState, static_cast<const uint8_t*>(buffer), size, Kernel().compress);
}

void TDCP_sha1::Finalize(void* digest)
{
    if (!fInitialized)
        throw EDCP_hash();
    const auto compress = Kernel().compress;
    dcp::PadAndCompressLast(
        fState, 8, [&] { dcp::CompressBlockBuffer(fState, compress); },
        [this](uint8_t* field) {
            // Big-endian with the high word first: "abc" (24 bits) gives seven zero bytes, then
            // 18.
            dcp::StoreBE32(field, fState.LenHi);
            dcp::StoreBE32(field + 4, fState.LenLo);
        });
    auto* out = static_cast<uint8_t*>(digest);
    // Writes 20 bytes, which the caller's buffer must hold.
    for (int i = 0; i < 5; ++i)
        dcp::StoreBE32(out + 4 * i, fState.CurrentHash[i]);
    Wipe();
}

void TDCP_sha1::Wipe()
{
    dcp::WipeState(fState);
    fInitialized = false;
}
