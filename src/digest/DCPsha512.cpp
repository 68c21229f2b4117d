/*
 * Computes SHA-384 and SHA-512 with one shared engine over 128-byte blocks. The two classes differ
 * in the initial hash value they pass to Start and in the number of words they ask of Finish: six
 * or eight. Between those calls AddBytes counts bits and feeds blocks to a compression function
 * chosen by the active CPU features. Finish wipes the state, so every message begins with
 * Initialize.
 */
#include "DCPsha512.h"

#include "CpuFeatures.h"
#include "sha512_kernels.h"

namespace {

// The two messages of the self-test of both classes.
constexpr const char* kOneBlockMessage = "abc";
// These 112 bytes put the marker at index 112, which leaves no room for the 16-byte length field,
// so the padding takes a second block.
constexpr const char* kTwoBlockMessage = "abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnh"
                                         "ijklmnoijklmnopjklmnopqklmnopqrlmnopq"
                                         "rsmnopqrstnopqrstu";

} // namespace

void TDCP_sha512base::Wipe()
{
    dcp::WipeState(fState);
    fInitialized = false;
}

void TDCP_sha512base::AddBytes(const void* buffer, uint32_t size)
{
    if (!fInitialized)
        throw EDCP_hash();
    dcp::AddToBitCounter(fState.LenHi, fState.LenLo, size);
    // Held for the whole call, so all blocks of this input go through the same function.
    const BlockFunction compressBlocks = ChosenBlockFunction();
    dcp::BufferBlockRuns(
        fState, static_cast<const uint8_t*>(buffer), size, [&] { Compress(compressBlocks); },
        [&](const uint8_t* input, uint32_t blocks) {
            // Whole blocks are read from the caller's memory without a copy; HashBuffer goes along
            // as a separate argument.
            compressBlocks(fState.CurrentHash, fState.HashBuffer, input, blocks);
        });
}

TDCP_sha512base::BlockFunction TDCP_sha512base::ChosenBlockFunction()
{
    // The avx2 flag also covers BMI1, BMI2 and the OS support for YMM registers, so no further
    // test is needed here.
    return dcp::ActiveCpuFeatures().avx2 ? dcp::Sha512CompressAvx2 : dcp::Sha512CompressPortable;
}

void TDCP_sha512base::Compress(BlockFunction compressBlocks)
{
    // Here the block buffer is itself the input, as a single block.
    compressBlocks(fState.CurrentHash, fState.HashBuffer, fState.HashBuffer, 1);
    fState.Index = 0;
    // PadAndCompressLast does not write the zero padding itself, so stale bytes left here would
    // end up in the last block and change the digest.
    dcp::SecureZero(fState.HashBuffer, sizeof fState.HashBuffer);
}

void TDCP_sha512base::Start(const uint64_t (&initialHash)[8])
{
    // Clears what an unfinished message left behind. It also resets the flag, which is why that is
    // set last.
    Wipe();
    for (int i = 0; i < 8; ++i)
        fState.CurrentHash[i] = initialHash[i];
    fInitialized = true;
}

void TDCP_sha512base::Finish(void* digest, int outputWords)
{
    const BlockFunction compressBlocks = ChosenBlockFunction();
    dcp::PadAndCompressLast(
        fState, 16, [&] { Compress(compressBlocks); },
        [this](uint8_t* field) {
            // A 128-bit big-endian count, high word first: "abc" gives fifteen zero bytes, then
            // 18.
            dcp::StoreBE64(field, fState.LenHi);
            dcp::StoreBE64(field + 8, fState.LenLo);
        });
    auto* out = static_cast<uint8_t*>(digest);
    // Six words make 48 bytes and eight make 64. For SHA-384 the last two chaining words are
    // computed but not written.
    for (int i = 0; i < outputWords; ++i)
        dcp::StoreBE64(out + 8 * i, fState.CurrentHash[i]);
    Wipe();
}

TDCP_sha384::~TDCP_sha384()
{
    // Finalize has already wiped a finished message, so this catches one that was started and
    // abandoned.
    if (fInitialized)
        TDCP_sha384::Wipe();
}

bool TDCP_sha384::ClassCheckKnownAnswers()
{
    // FIPS 180-2, appendices D.1 and D.2.
    static const uint8_t abc[48] = {0xcb, 0x00, 0x75, 0x3f, 0x45, 0xa3, 0x5e, 0x8b, 0xb5, 0xa0,
        0x3d, 0x69, 0x9a, 0xc6, 0x50, 0x07, 0x27, 0x2c, 0x32, 0xab, 0x0e, 0xde, 0xd1, 0x63, 0x1a,
        0x8b, 0x60, 0x5a, 0x43, 0xff, 0x5b, 0xed, 0x80, 0x86, 0x07, 0x2b, 0xa1, 0xe7, 0xcc, 0x23,
        0x58, 0xba, 0xec, 0xa1, 0x34, 0xc8, 0x25, 0xa7};
    static const uint8_t twoBlocks[48] = {0x09, 0x33, 0x0c, 0x33, 0xf7, 0x11, 0x47, 0xe8, 0x3d,
        0x19, 0x2f, 0xc7, 0x82, 0xcd, 0x1b, 0x47, 0x53, 0x11, 0x1b, 0x17, 0x3b, 0x3b, 0x05, 0xd2,
        0x2f, 0xa0, 0x80, 0x86, 0xe3, 0xb0, 0xf7, 0x12, 0xfc, 0xc7, 0xc7, 0x1a, 0x55, 0x7e, 0x2d,
        0xb9, 0x66, 0xc3, 0xe9, 0xfa, 0x91, 0x74, 0x60, 0x39};
    return dcp::RunKnownAnswers<TDCP_sha384>(kOneBlockMessage, abc, kTwoBlockMessage, twoBlocks);
}

void TDCP_sha384::Initialize()
{
    // FIPS 180-2, section 5.3.3.
    static const uint64_t initialHash[8]
        = {0xcbbb9d5dc1059ed8, 0x629a292a367cd507, 0x9159015a3070dd17, 0x152fecd8f70e5939,
            0x67332667ffc00b31, 0x8eb44a8768581511, 0xdb0c2e0d64f98fa7, 0x47b5481dbefa4fa4};
    Start(initialHash);
}

void TDCP_sha384::Finalize(void* digest)
{
    // Finish does not check the flag itself, so each Finalize must do so before calling it.
    if (!fInitialized)
        throw EDCP_hash();
    Finish(digest, 6);
}

TDCP_sha512::~TDCP_sha512()
{
    if (fInitialized)
        TDCP_sha512::Wipe();
}

bool TDCP_sha512::ClassCheckKnownAnswers()
{
    // FIPS 180-2, appendices C.1 and C.2.
    static const uint8_t abc[64] = {0xdd, 0xaf, 0x35, 0xa1, 0x93, 0x61, 0x7a, 0xba, 0xcc, 0x41,
        0x73, 0x49, 0xae, 0x20, 0x41, 0x31, 0x12, 0xe6, 0xfa, 0x4e, 0x89, 0xa9, 0x7e, 0xa2, 0x0a,
        0x9e, 0xee, 0xe6, 0x4b, 0x55, 0xd3, 0x9a, 0x21, 0x92, 0x99, 0x2a, 0x27, 0x4f, 0xc1, 0xa8,
        0x36, 0xba, 0x3c, 0x23, 0xa3, 0xfe, 0xeb, 0xbd, 0x45, 0x4d, 0x44, 0x23, 0x64, 0x3c, 0xe8,
        0x0e, 0x2a, 0x9a, 0xc9, 0x4f, 0xa5, 0x4c, 0xa4, 0x9f};
    static const uint8_t twoBlocks[64] = {0x8e, 0x95, 0x9b, 0x75, 0xda, 0xe3, 0x13, 0xda, 0x8c,
        0xf4, 0xf7, 0x28, 0x14, 0xfc, 0x14, 0x3f, 0x8f, 0x77, 0x79, 0xc6, 0xeb, 0x9f, 0x7f, 0xa1,
        0x72, 0x99, 0xae, 0xad, 0xb6, 0x88, 0x90, 0x18, 0x50, 0x1d, 0x28, 0x9e, 0x49, 0x00, 0xf7,
        0xe4, 0x33, 0x1b, 0x99, 0xde, 0xc4, 0xb5, 0x43, 0x3a, 0xc7, 0xd3, 0x29, 0xee, 0xb6, 0xdd,
        0x26, 0x54, 0x5e, 0x96, 0xe5, 0x5b, 0x87, 0x4b, 0xe9, 0x09};
    return dcp::RunKnownAnswers<TDCP_sha512>(kOneBlockMessage, abc, kTwoBlockMessage, twoBlocks);
}

void TDCP_sha512::Initialize()
{
    // FIPS 180-2, section 5.3.4.
    static const uint64_t initialHash[8]
        = {0x6a09e667f3bcc908, 0xbb67ae8584caa73b, 0x3c6ef372fe94f82b, 0xa54ff53a5f1d36f1,
            0x510e527fade682d1, 0x9b05688c2b3e6c1f, 0x1f83d9abfb41bd6b, 0x5be0cd19137e2179};
    // Start copies the table into the state, so the static constant stays unchanged for the next
    // message.
    Start(initialHash);
}

void TDCP_sha512::Finalize(void* digest)
{
    if (!fInitialized)
        throw EDCP_hash();
    Finish(digest, 8);
}
