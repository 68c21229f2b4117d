/*
 * Checks digest classes against tabulated digests, against their own portable kernel and against
 * the rules for their state. The DigestConformance tests run under the one kernel SetUp has
 * selected, DigestKernelAgreement switches between two kernels inside a test, and DigestClass
 * leaves the choice of kernel alone. A message follows the order Initialize, any number of Add
 * calls, Finalize; several tests break that order on purpose and expect an error and an untouched
 * state.
 */
#include "conformance.h"
#include "sha2_zero_pages.h"

#include <algorithm>
#include <functional>
#include <random>

namespace {

bool AllZero(const std::vector<uint8_t>& bytes)
{
    for (uint8_t b : bytes)
        if (b != 0)
            return false;
    return true;
}

// Any other exception type passes through and fails the test in gtest. A missing error is recorded
// without ending the test, so the calls after it are still checked.
void ExpectNotInitializedError(const std::function<void()>& call)
{
    try {
        call();
        ADD_FAILURE() << "no EDCP_hash raised";
    } catch (const EDCP_hash& e) {
        EXPECT_EQ(e.Message(), "Hash not initialized");
    }
}

} // namespace

TEST_P(DigestConformance, ReproducesKnownAnswers)
{
    for (const KnownAnswer& answer : Case().knownAnswers) {
        const std::string message = answer.Message();
        EXPECT_EQ(Digest(message), answer.hex) << "message of " << message.size() << " bytes";
    }
}

TEST_P(DigestConformance, EmptyMessageInEveryForm)
{
    const std::string expected = PatternDigest(0);
    EXPECT_EQ(Digest(""), expected);

    auto hash = Make();
    uint8_t digest[64] = {};
    hash->Initialize();
    hash->AddString("");
    // A null pointer is valid input as long as the size is 0, and neither empty call may change
    // the digest.
    hash->AddBytes(nullptr, 0);
    hash->Finalize(digest);
    EXPECT_EQ(HexOf(digest, Case().digestBytes), expected);
}

TEST_P(DigestConformance, BlockBoundaryLengthsWholeAndBytewise)
{
    // For 64-byte blocks l is 8 and the lengths are 55, 56, 63, 64, 65, 120 and 129. Padding needs
    // one marker byte and the l-byte length field: 55 + 1 + 8 just fills a block, while 56 pushes
    // the length field into a second one.
    const std::size_t b = Case().blockSize, l = b / 8;
    for (std::size_t length : {b - l - 1, b - l, b - 1, b, b + 1, 2 * b - l, 2 * b + 1})
        PatternDigest(length); // fails when the case lacks a boundary length
    for (const auto& [length, hex] : Case().patternDigests) {
        const std::string message = MessagePattern(length);
        EXPECT_EQ(Digest(message), hex) << "length " << length;

        auto hash = Make();
        uint8_t digest[64] = {};
        hash->Initialize();
        // Single bytes make every block pass through the buffer, where the one-call digest above
        // can take whole blocks from the message itself.
        for (char c : message)
            hash->AddBytes(&c, 1);
        hash->Finalize(digest);
        EXPECT_EQ(HexOf(digest, Case().digestBytes), hex) << "bytewise, length " << length;
    }
}

TEST_P(DigestConformance, ThreePiecesAtEverySplitGiveTheSameDigest)
{
    const std::string message = MessagePattern(200);
    const std::string expected = PatternDigest(200);
    auto hash = Make();
    uint8_t digest[64];
    for (std::size_t i = 0; i <= message.size(); ++i) {
        // Starting j at i includes empty pieces: i = j = 0 leaves everything to the third call, i
        // = j = 200 to the first. The 201 * 202 / 2 = 20301 splits share one object, so each
        // Initialize must also restart cleanly after a Finalize.
        for (std::size_t j = i; j <= message.size(); ++j) {
            hash->Initialize();
            hash->AddBytes(message.data(), uint32_t(i));
            hash->AddBytes(message.data() + i, uint32_t(j - i));
            hash->AddBytes(message.data() + j, uint32_t(message.size() - j));
            hash->Finalize(digest);
            ASSERT_EQ(HexOf(digest, Case().digestBytes), expected) << "split at " << i << ", " << j;
        }
    }
}

TEST_P(DigestConformance, MisalignedInputAndOutput)
{
    const std::string message = MessagePattern(2 * Case().blockSize + 1);
    const std::string expected = Digest(message);
    // The buffers must hold the largest offset as well: with 128-byte blocks the input ends at 15
    // + 257 = 272, and a 64-byte digest ends at 15 + 64 = 79.
    alignas(64) uint8_t input[512];
    alignas(64) uint8_t output[128];
    // Offsets 1 to 15 from a 64-byte aligned base are never 16-byte aligned, so an aligned vector
    // load or store in a kernel would show up here.
    for (std::size_t offset = 1; offset < 16; ++offset) {
        std::memcpy(input + offset, message.data(), message.size());
        auto hash = Make();
        hash->Initialize();
        hash->AddBytes(input + offset, uint32_t(message.size()));
        hash->Finalize(output + offset);
        EXPECT_EQ(HexOf(output + offset, Case().digestBytes), expected) << "offset " << offset;
    }
}

TEST_P(DigestConformance, FinalizeWritesExactlyTheDigestBytes)
{
    // One byte more than the longest digest of 64 bytes, so even that leaves a guard byte. A
    // 20-byte digest must leave bytes 20 to 64 at 0xEE.
    uint8_t area[65];
    std::memset(area, 0xEE, sizeof area);
    auto hash = Make();
    hash->Initialize();
    hash->AddString("abc");
    hash->Finalize(area);
    for (std::size_t i = Case().digestBytes; i < sizeof area; ++i)
        ASSERT_EQ(area[i], 0xEE) << "byte " << i << " written";
}

TEST_P(DigestConformance, StateIsZeroWhenNewAfterFinalizeAndAfterWipe)
{
    auto hash = Make();
    EXPECT_TRUE(AllZero(StateBytes(*hash)));
    EXPECT_FALSE(hash->Initialized());

    // The 3 bytes past the block stay in the buffer, so buffer, counter and chaining state all
    // have something to clear; the check before Finalize proves the state was not zero anyway.
    const std::string message = MessagePattern(Case().blockSize + 3);
    uint8_t digest[64];
    hash->Initialize();
    hash->AddBytes(message.data(), uint32_t(message.size()));
    EXPECT_FALSE(AllZero(StateBytes(*hash)));
    hash->Finalize(digest);
    EXPECT_TRUE(AllZero(StateBytes(*hash)));
    EXPECT_FALSE(hash->Initialized());

    hash->Initialize();
    hash->AddBytes(message.data(), uint32_t(message.size()));
    hash->Wipe();
    EXPECT_TRUE(AllZero(StateBytes(*hash)));
    EXPECT_FALSE(hash->Initialized());
}

TEST_P(DigestConformance, RefusesWorkWhenNotInitialized)
{
    auto hash = Make();
    const std::string message = MessagePattern(10);
    uint8_t area[64];
    std::memset(area, 0x5C, sizeof area);

    ExpectNotInitializedError([&] { hash->AddBytes(message.data(), uint32_t(message.size())); });
    // Adding nothing is refused as well: the check for initialization may not be bypassed by a
    // zero size.
    ExpectNotInitializedError([&] { hash->AddBytes(message.data(), 0); });
    ExpectNotInitializedError([&] { hash->AddString("abc"); });
    ExpectNotInitializedError([&] { hash->Finalize(area); });
    EXPECT_TRUE(AllZero(StateBytes(*hash)));
    for (uint8_t b : area)
        ASSERT_EQ(b, 0x5C);

    // A finished message refuses more bytes and a second Finalize, and the area of the first
    // digest is not touched by the refused one.
    hash->Initialize();
    hash->AddString("abc");
    hash->Finalize(area);
    const std::string first = HexOf(area, Case().digestBytes);
    ExpectNotInitializedError([&] { hash->Finalize(area); });
    ExpectNotInitializedError([&] { hash->AddString("d"); });
    EXPECT_EQ(HexOf(area, Case().digestBytes), first);
    EXPECT_TRUE(AllZero(StateBytes(*hash)));
}

TEST_P(DigestConformance, InitializeAgainDiscardsTheMessageInProgress)
{
    // PatternDigest can answer for this length because B + 1 is one of the lengths each case must
    // hold. The abandoned input is longer than a block, so Initialize has to reset a changed
    // chaining state and not just the buffer and the counter.
    const std::string message = MessagePattern(Case().blockSize + 1);
    auto hash = Make();
    uint8_t digest[64];
    hash->Initialize();
    hash->AddString("bytes that must not count, more than a block of them........................");
    hash->AddString(message);
    hash->Initialize();
    hash->AddString(message);
    hash->Finalize(digest);
    EXPECT_EQ(HexOf(digest, Case().digestBytes), PatternDigest(message.size()));
}

TEST_P(DigestConformance, SelfTestAndClassQueries)
{
    auto hash = Make();
    EXPECT_TRUE(hash->CheckKnownAnswers());
    EXPECT_EQ(hash->Algorithm(), Case().name);
    EXPECT_EQ(hash->HashSize(), int32_t(Case().digestBytes * 8));

    const int32_t id = hash->Id();
    // The setters are called with values that differ from the real ones and must have no effect.
    hash->SetId(id + 1);
    hash->SetAlgorithm("other");
    hash->SetHashSize(1);
    EXPECT_EQ(hash->Id(), id);
    EXPECT_EQ(hash->Algorithm(), Case().name);
    EXPECT_EQ(hash->HashSize(), int32_t(Case().digestBytes * 8));
}

// Whole runs of 1 to 5 blocks in one call reach the kernels' paths for block pairs and for a last
// single block; pieces of random length, at every alignment, reach the buffering around them.
TEST_P(DigestKernelAgreement, AcceleratedAndPortableKernelsAgree)
{
    const KernelChoice& accelerated = *GetParam().kernel;
    // Relies on the portable kernel being the last entry of the family's list.
    const KernelChoice& portable = Case().kernels.back();
    // The fixed seed gives the same message, pieces and offsets on every run, so a failure can be
    // repeated.
    std::mt19937_64 random(20240611);
    std::string message(8 * 1024 + 7, '\0');
    for (char& c : message)
        c = char(random());
    auto digestUnder = [&](const KernelChoice& kernel, std::size_t offset, std::size_t length,
                           std::size_t piece) {
        // Selected before the object is made, so the whole message is hashed with only this
        // kernel's features allowed. This replaces the choice made in SetUp.
        UseKernel(kernel);
        auto hash = Case().make();
        uint8_t digest[64];
        hash->Initialize();
        for (std::size_t at = offset; at < offset + length; at += piece)
            hash->AddBytes(message.data() + at, uint32_t(std::min(piece, offset + length - at)));
        hash->Finalize(digest);
        return HexOf(digest, Case().digestBytes);
    };
    const std::size_t b = Case().blockSize;
    for (std::size_t blocks = 1; blocks <= 5; ++blocks) {
        for (std::size_t offset : {std::size_t(0), std::size_t(1), std::size_t(7), b + 3}) {
            // Seven full runs and a tail of up to 2 bytes. The largest case, 5 blocks of 128 bytes
            // at offset 131, ends at 131 + 4481 = 4612, inside the 8199-byte message.
            const std::size_t length = 7 * blocks * b + offset % 5;
            ASSERT_EQ(digestUnder(accelerated, offset, length, blocks * b),
                digestUnder(portable, offset, length, blocks * b))
                << "runs of " << blocks << " blocks at offset " << offset;
        }
    }
    // Lengths go 0, 1, 2 up to 8, then 10, 12, 14, 16, 19 and on in steps of about an eighth:
    // dense where padding matters, sparse later. The 16 spare bytes leave room for offsets up to
    // 15.
    for (std::size_t length = 0; length + 16 <= message.size(); length += 1 + length / 8) {
        const std::size_t piece = 1 + random() % 700, offset = random() % 16;
        ASSERT_EQ(digestUnder(accelerated, offset, length, piece),
            digestUnder(portable, offset, length, piece))
            << "length " << length << " at offset " << offset << ", pieces of " << piece;
    }
}

// What the class answers without an instance, and through the base.
TEST_P(DigestClass, ClassQueriesFromClassAndInstance)
{
    EXPECT_EQ(Case().classInfo.Id, Case().id);
    EXPECT_STREQ(Case().classInfo.Algorithm, Case().name);
    EXPECT_EQ(Case().classInfo.HashSize, int32_t(Case().digestBytes * 8));
    EXPECT_TRUE(Case().classCheckKnownAnswers());
    const std::unique_ptr<TDCP_hash> hash = Case().make();
    EXPECT_EQ(hash->Id(), Case().id);
}

TEST_P(DigestClass, DestructionInTheMiddleOfAMessageWipesTheState)
{
    Case().expectDestructionWipesState();
}

TEST_P(DigestClass, AFullBlockIsCompressedAtOnceAndCounted)
{
    const std::size_t b = Case().blockSize;
    const std::string block = MessagePattern(b);
    auto hash = Case().make();
    hash->Initialize();
    const std::vector<uint8_t> initialChain = Case().state(*hash).chain;
    hash->AddString(block.substr(0, 3));
    DigestStateView state = Case().state(*hash);
    // Three bytes only wait in the buffer: they count as 24 bits at once, but the chaining state
    // must not move yet.
    EXPECT_EQ(state.index, 3u);
    EXPECT_TRUE(state.bitCount == 24);
    EXPECT_EQ(state.chain, initialChain);

    hash->Initialize();
    hash->AddString(block);
    state = Case().state(*hash);
    // The block may not wait for the next call or for Finalize: the buffer is empty again and, for
    // 64-byte blocks, the count is 512.
    EXPECT_EQ(state.index, 0u);
    EXPECT_TRUE(state.bitCount == 8 * b);
    EXPECT_NE(state.chain, initialChain);
}

// 2^29 bytes are 2^32 bits: the count leaves a 32-bit word. Fed in one call, the bits come from
// `size` shifted right by 29 (or, with 64-bit words, from the full product); fed as 2^29 - 1 bytes
// and 1 byte, from the carry out of the low word. The digest then shows where the high part sits
// in the length field.
TEST_P(DigestClass, BitCounterCountsPast32Bits)
{
    constexpr uint32_t size = uint32_t(1) << 29;
    const ZeroPages zeros(size);
    // In the first round the second call adds 0 bytes and must not change the count. In the
    // second, a 32-bit low word holds 2^32 - 8 and the last byte's 8 bits wrap it to 0 with a
    // carry of 1.
    for (const uint32_t firstPiece : {size, size - 1}) {
        auto hash = Case().make();
        hash->Initialize();
        hash->AddBytes(zeros.Data(), firstPiece);
        hash->AddBytes(zeros.Data(), size - firstPiece);
        // Read before Finalize, which clears the counter.
        EXPECT_TRUE(Case().state(*hash).bitCount == (static_cast<unsigned __int128>(1) << 32))
            << "first piece " << firstPiece;
        uint8_t digest[64];
        hash->Finalize(digest);
        EXPECT_EQ(HexOf(digest, Case().digestBytes), Case().zeroPagesDigest)
            << "first piece " << firstPiece;
    }
}
