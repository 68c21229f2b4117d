/*
 * Computes SHA-256 over a message fed in pieces. AddBytes counts the bits and compresses whole
 * blocks, Finalize pads, writes 32 bytes and wipes, and both throw unless Initialize has run since
 * the last wipe.
 */
#include "DCPsha256.h"

#include "sha256_kernels.h"

namespace {

const dcp::DigestKernel<uint32_t>& Kernel()
{
    return dcp::ChooseKernel(dcp::kSha256Kernels);
}

} // namespace

TDCP_sha256::~TDCP_sha256()
{
    if (fInitialized)
        TDCP_sha256::Wipe();
}

bool TDCP_sha256::ClassCheckKnownAnswers()
{
    // FIPS 180-2, appendices B.1 and B.2.
    static const uint8_t abc[32] = {0xba, 0x78, 0x16, 0xbf, 0x8f, 0x01, 0xcf, 0xea, 0x41, 0x41,
        0x40, 0xde, 0x5d, 0xae, 0x22, 0x23, 0xb0, 0x03, 0x61, 0xa3, 0x96, 0x17, 0x7a, 0x9c, 0xb4,
        0x10, 0xff, 0x61, 0xf2, 0x00, 0x15, 0xad};
    static const uint8_t twoBlocks[32] = {0x24, 0x8d, 0x6a, 0x61, 0xd2, 0x06, 0x38, 0xb8, 0xe5,
        0xc0, 0x26, 0x93, 0x0c, 0x3e, 0x60, 0x39, 0xa3, 0x3c, 0xe4, 0x59, 0x64, 0xff, 0x21, 0x67,
        0xf6, 0xec, 0xed, 0xd4, 0x19, 0xdb, 0x06, 0xc1};
    return dcp::RunKnownAnswers<TDCP_sha256>(
        "abc", abc, "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq", twoBlocks);
}

void TDCP_sha256::Initialize()
{
    // Drops the counter and waiting bytes of a message that was never finalised. It also clears
    // the flag, so the flag is set last.
    Wipe();
    fState.CurrentHash[0] = 0x6a09e667;
    fState.CurrentHash[1] = 0xbb67ae85;
    fState.CurrentHash[2] = 0x3c6ef372;
    fState.CurrentHash[3] = 0xa54ff53a;
    fState.CurrentHash[4] = 0x510e527f;
    fState.CurrentHash[5] = 0x9b05688c;
    fState.CurrentHash[6] = 0x1f83d9ab;
    fState.CurrentHash[7] = 0x5be0cd19;
    fInitialized = true;
}

void TDCP_sha256::AddBytes(const void* buffer, uint32_t size)
{
    if (!fInitialized)
        throw EDCP_hash();
    // Counts the message bytes here only; the padding added by Finalize bypasses AddBytes and so
    // stays out of the length.
    dcp::AddToBitCounter(fState.LenHi, fState.LenLo, size);
    dcp::BufferBlockRuns(fState, static_cast<const uint8_t*>(buffer), size, Kernel().compress);
}

void TDCP_sha256::Finalize(void* digest)
{
    if (!fInitialized)
        throw EDCP_hash();
    // Chosen once, so both blocks use the same kernel when the padding needs a second one.
    const auto compress = Kernel().compress;
    dcp::PadAndCompressLast(
        fState, 8, [&] { dcp::CompressBlockBuffer(fState, compress); },
        [this](uint8_t* field) {
            dcp::StoreBE32(field, fState.LenHi);
            dcp::StoreBE32(field + 4, fState.LenLo);
        });
    auto* out = static_cast<uint8_t*>(digest);
    // StoreBE32 fixes the byte order; copying the words directly would reverse each one on x86-64.
    for (int i = 0; i < 8; ++i)
        dcp::StoreBE32(out + 4 * i, fState.CurrentHash[i]);
    Wipe();
}

void TDCP_sha256::Wipe()
{
    dcp::WipeState(fState);
    fInitialized = false;
}
