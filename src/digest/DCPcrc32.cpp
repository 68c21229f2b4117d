/*
 * Computes a CRC-32 by carrying one 32-bit register from Initialize through successive AddBytes
 * calls to Finalize, looking the kernel up anew for each AddBytes.
 */
#include "DCPcrc32.h"

#include "MerkleDamgard.h"
#include "crc32_kernels.h"

const dcp::Crc32Kernel& TDCP_crc32::Kernel()
{
    return dcp::ChooseKernel(dcp::kCrc32Kernels);
}

TDCP_crc32::~TDCP_crc32()
{
    if (fInitialized)
        TDCP_crc32::Wipe();
}

bool TDCP_crc32::ClassCheckKnownAnswers()
{
    // The check value of the CRC catalogues ("123456789"), and Python's zlib.crc32 of "abc".
    static const uint8_t check[4] = {0xcb, 0xf4, 0x39, 0x26};
    static const uint8_t abc[4] = {0x35, 0x24, 0x41, 0xc2};
    return dcp::RunKnownAnswers<TDCP_crc32>("123456789", check, "abc", abc);
}

void TDCP_crc32::Initialize()
{
    Wipe();
    // From a zero register, leading zero bytes would leave no trace in the CRC; all ones makes
    // them count.
    fState.Register = 0xFFFFFFFF;
    fInitialized = true;
}

void TDCP_crc32::AddBytes(const void* buffer, uint32_t size)
{
    if (!fInitialized)
        throw EDCP_hash();
    fState.Register = Kernel().update(fState.Register, static_cast<const uint8_t*>(buffer), size);
}

void TDCP_crc32::Finalize(void* digest)
{
    if (!fInitialized)
        throw EDCP_hash();
    // With no bytes added, ~0xFFFFFFFF gives the digest 00 00 00 00.
    dcp::StoreWord(dcp::TByteOrder::Big, static_cast<uint8_t*>(digest), ~fState.Register);
    // Also drops the initialised flag, so AddBytes throws until Initialize runs again.
    Wipe();
}

void TDCP_crc32::Wipe()
{
    dcp::SecureZero(&fState, sizeof fState);
    fInitialized = false;
}
