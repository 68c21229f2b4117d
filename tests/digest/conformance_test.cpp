#include "conformance.h"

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
    for (const auto& [message, hex] : Case().knownAnswers)
        EXPECT_EQ(Digest(message), hex) << "message of " << message.size() << " bytes";
}

TEST_P(DigestConformance, EmptyMessageInEveryForm)
{
    const std::string expected = PatternDigest(0);
    EXPECT_EQ(Digest(""), expected);

    auto hash = Make();
    uint8_t digest[64] = {};
    hash->Initialize();
    hash->AddString("");
    hash->AddBytes(nullptr, 0);
    hash->Finalize(digest);
    EXPECT_EQ(HexOf(digest, Case().digestBytes), expected);
}

TEST_P(DigestConformance, BlockBoundaryLengthsWholeAndBytewise)
{
    const std::size_t b = Case().blockSize, l = b / 8;
    for (std::size_t length : {b - l - 1, b - l, b - 1, b, b + 1, 2 * b - l, 2 * b + 1})
        PatternDigest(length); // fails when the case lacks a boundary length
    for (const auto& [length, hex] : Case().patternDigests) {
        const std::string message = MessagePattern(length);
        EXPECT_EQ(Digest(message), hex) << "length " << length;

        auto hash = Make();
        uint8_t digest[64] = {};
        hash->Initialize();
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
    alignas(64) uint8_t input[512];
    alignas(64) uint8_t output[128];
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
    hash->SetId(id + 1);
    hash->SetAlgorithm("other");
    hash->SetHashSize(1);
    EXPECT_EQ(hash->Id(), id);
    EXPECT_EQ(hash->Algorithm(), Case().name);
    EXPECT_EQ(hash->HashSize(), int32_t(Case().digestBytes * 8));
}

// Whole runs of 1 to 5 blocks in one call reach the kernels' paths for block pairs and for a last
// single block; pieces of random length, at every alignment, reach the buffering around them.
TEST_P(DigestPathAgreement, AcceleratedAndPortablePathsAgree)
{
    const DigestCase& digestCase = GetParam();
    if (digestCase.acceleratedBy == nullptr)
        GTEST_SKIP() << digestCase.name << " has no accelerated path";
    if (!(dcp::DetectedCpuFeatures().*digestCase.acceleratedBy))
        GTEST_SKIP() << "this CPU lacks the instructions of the accelerated " << digestCase.name
                     << " path";
    if (!(dcp::ActiveCpuFeatures().*digestCase.acceleratedBy))
        GTEST_SKIP() << "ORVEX_PORTABLE_DIGESTS=1 forces the portable " << digestCase.name
                     << " path";

    std::mt19937_64 random(20240611);
    std::string message(8 * 1024 + 7, '\0');
    for (char& c : message)
        c = char(random());
    auto digestUnder = [&](bool portable, std::size_t offset, std::size_t length,
                           std::size_t piece) {
        dcp::ForcePortableDigests(portable);
        auto hash = digestCase.make();
        uint8_t digest[64];
        hash->Initialize();
        for (std::size_t at = offset; at < offset + length; at += piece)
            hash->AddBytes(message.data() + at, uint32_t(std::min(piece, offset + length - at)));
        hash->Finalize(digest);
        return HexOf(digest, digestCase.digestBytes);
    };
    const std::size_t b = digestCase.blockSize;
    for (std::size_t blocks = 1; blocks <= 5; ++blocks) {
        for (std::size_t offset : {std::size_t(0), std::size_t(1), std::size_t(7), b + 3}) {
            const std::size_t length = 7 * blocks * b + offset % 5;
            ASSERT_EQ(digestUnder(false, offset, length, blocks * b),
                digestUnder(true, offset, length, blocks * b))
                << "runs of " << blocks << " blocks at offset " << offset;
        }
    }
    for (std::size_t length = 0; length + 16 <= message.size(); length += 1 + length / 8) {
        const std::size_t piece = 1 + random() % 700, offset = random() % 16;
        ASSERT_EQ(
            digestUnder(false, offset, length, piece), digestUnder(true, offset, length, piece))
            << "length " << length << " at offset " << offset << ", pieces of " << piece;
    }
}
