/*
 * Computes MD5 over a message fed in pieces: Initialize, then AddBytes any number of times, then
 * Finalize, which writes 16 bytes. Finalize also wipes the state, so the next message needs
 * Initialize again.
 */
#include "DCPmd5.h"

#include "md5_kernels.h"

namespace {

const dcp::DigestKernel<uint32_t>& Kernel()
{
    // Looked up on each call, so a change through AllowCpuFeatures takes effect at the next
    // AddBytes or Finalize.
    return dcp::ChooseKernel(dcp::kMd5Kernels);
}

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
    dcp::BufferBlockRuns(fState, static_cast<const uint8_t*>(buffer), size, Kernel().compress);
}

void TDCP_md5::Finalize(void* digest)
{
    if (!fInitialized)
        throw EDCP_hash();
    const auto compress = Kernel().compress;
    dcp::PadAndCompressLast(
        fState, 8, [&] { dcp::CompressBlockBuffer(fState, compress); },
        [this](uint8_t* field) {
            // MD5 stores the bit count little-endian, low word first: after "abc" (24 bits) the
            // field is 18 followed by seven zero bytes.
            dcp::StoreLE32(field, fState.LenLo);
            dcp::StoreLE32(field + 4, fState.LenHi);
        });
    auto* out = static_cast<uint8_t*>(digest);
    for (int i = 0; i < 4; ++i)
        dcp::StoreLE32(out + 4 * i, fState.CurrentHash[i]);
    // Must follow the copy above, because it zeroes CurrentHash.
    Wipe();
}

void TDCP_md5::Wipe()
{
    dcp::WipeState(fState);
    fInitialized = false;
}
