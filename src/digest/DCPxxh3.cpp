/*
 * Computes XXH3 and XXH128 digests by passing the bytes to the library functions of a kernel
 * picked for the CPU. Initialize must come first, then any number of AddBytes calls, then
 * Finalize, which wipes the state, so the next message needs Initialize again. One flag, fWide,
 * selects the 64-bit or 128-bit function at each step.
 */
#include "DCPxxh3.h"

#include "xxh3_kernels.h"

TXxh3Component::TXxh3Component(TComponent* owner, bool wide)
    : TDCP_hash(owner)
    , fWide(wide)
{
    static_assert(
        sizeof fState.Room == dcp::kXxh3StateBytes && alignof(TState) == dcp::kXxh3StateAlignment);
}

const dcp::Xxh3Kernel& TXxh3Component::Kernel()
{
    return dcp::ChooseKernel(dcp::kXxh3Kernels);
}

TXxh3Component::~TXxh3Component()
{
    // After Finalize or Wipe the flag is false and the state already zeroed, so only an unfinished
    // message is wiped here.
    if (fInitialized)
        TXxh3Component::Wipe();
}

bool TDCP_xxh3::ClassCheckKnownAnswers()
{
    // xxhsum -H3 (Debian's xxhash 0.8.1) of "abc" and of 300 bytes "a", past the 240 bytes that
    // the library digests without its stripes.
    static const uint8_t abc[8] = {0x78, 0xaf, 0x5f, 0x94, 0x89, 0x2f, 0x39, 0x50};
    static const uint8_t stripes[8] = {0xc1, 0xd1, 0x75, 0x81, 0xd8, 0xeb, 0x7e, 0x21};
    return dcp::RunKnownAnswers<TDCP_xxh3>("abc", abc, std::string(300, 'a'), stripes);
}

bool TDCP_xxh128::ClassCheckKnownAnswers()
{
    // xxhsum -H2 of the same two messages.
    static const uint8_t abc[16] = {0x06, 0xb0, 0x5a, 0xb6, 0x73, 0x3a, 0x61, 0x85, 0x78, 0xaf,
        0x5f, 0x94, 0x89, 0x2f, 0x39, 0x50};
    // In both vectors the last eight bytes equal the XXH3 digest of the same message.
    static const uint8_t stripes[16] = {0x5e, 0x56, 0x3f, 0x2c, 0xb2, 0x8d, 0x20, 0x05, 0xc1, 0xd1,
        0x75, 0x81, 0xd8, 0xeb, 0x7e, 0x21};
    return dcp::RunKnownAnswers<TDCP_xxh128>("abc", abc, std::string(300, 'a'), stripes);
}

void TXxh3Component::Initialize()
{
    Wipe();
    // Chosen once per message: AddBytes and Finalize go through this pointer, so one kernel
    // handles the state from reset to digest.
    fFunctions = Kernel().functions;
    if (fWide)
        fFunctions->reset128(fState.Room);
    else
        fFunctions->reset64(fState.Room);
    fInitialized = true;
}

void TXxh3Component::AddBytes(const void* buffer, uint32_t size)
{
    if (!fInitialized)
        throw EDCP_hash();
    if (fWide)
        fFunctions->update128(fState.Room, buffer, size);
    else
        fFunctions->update64(fState.Room, buffer, size);
}

void TXxh3Component::Finalize(void* digest)
{
    if (!fInitialized)
        throw EDCP_hash();
    if (fWide)
        fFunctions->digest128(fState.Room, static_cast<uint8_t*>(digest));
    else
        fFunctions->digest64(fState.Room, static_cast<uint8_t*>(digest));
    Wipe();
}

void TXxh3Component::Wipe()
{
    dcp::SecureZero(&fState, sizeof fState);
    fFunctions = nullptr;
    fInitialized = false;
}
