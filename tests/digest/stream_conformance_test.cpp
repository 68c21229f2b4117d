/*
 * Runs the same checks on each pairing of a digest case with one of its kernels, after the fixture
 * has narrowed the CPU features to that kernel. The bodies know the component only through the
 * TDCP_hash interface and the values and function pointers of its case, so they name no concrete
 * class. Most of them drive Initialize, AddBytes or AddString, and Finalize, in that order, and
 * compare the result with the case's table. The others look at the raw state bytes, the refusals
 * and the class queries.
 */
#include "stream_conformance.h"

#include <algorithm>
#include <functional>
#include <new>

namespace {

bool AllZero(std::span<const uint8_t> bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](uint8_t b) { return b == 0; });
}

// Passes only if the call raises EDCP_hash with this exact message. An exception of another type
// leaves the helper and fails the test in GoogleTest.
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

// Whole, in pieces that end inside and on the kernels' block and lane boundaries, byte by byte
// where that stays quick, and from an address off the natural alignment.
TEST_P(StreamConformance, PeerValuesWholeAndInPieces)
{
    for (const auto& [length, hex] : Case().patternDigests) {
        const std::string message = MessagePattern(length);
        for (const std::size_t piece : {0, 1, 7, 64, 1000, 8192, 65536}) {
            // Single bytes are fed only up to 4096, so a message of 100003 bytes does not cost as
            // many calls.
            if (piece == 1 && length > 4096)
                continue;
            EXPECT_EQ(DigestInPieces(message, piece), hex)
                << "length " << length << " in pieces of " << piece;
        }
        // The view starts three bytes into the string's buffer. Taking substr of the view rather
        // than of the string matters, since the string's own substr would copy the text to a new
        // buffer and lose the offset.
        const std::string shifted = "abc" + message;
        EXPECT_EQ(DigestInPieces(std::string_view(shifted).substr(3), 0), hex)
            << "length " << length << " at an odd address";
    }
}

TEST_P(StreamConformance, ThreePiecesAtEverySplitGiveTheSameDigest)
{
    const std::string message = MessagePattern(kSplitLength);
    const std::string expected = PatternDigest(kSplitLength);
    auto hash = Make();
    uint8_t digest[64];
    // For 300 bytes this gives 301 * 302 / 2 = 45451 splits, including those with an empty first,
    // middle or last piece. The one object is reused, so each Initialize must also start clean
    // after a Finalize.
    for (std::size_t i = 0; i <= message.size(); ++i)
        for (std::size_t j = i; j <= message.size(); ++j) {
            hash->Initialize();
            hash->AddBytes(message.data(), uint32_t(i));
            hash->AddBytes(message.data() + i, uint32_t(j - i));
            hash->AddBytes(message.data() + j, uint32_t(message.size() - j));
            hash->Finalize(digest);
            ASSERT_EQ(HexOf(digest, Case().digestBytes), expected) << "split at " << i << ", " << j;
        }
}

TEST_P(StreamConformance, EmptyPiecesAddNothing)
{
    auto hash = Make();
    uint8_t digest[64];
    hash->Initialize();
    hash->AddString("");
    hash->AddBytes(nullptr, 0);
    hash->Finalize(digest);
    EXPECT_EQ(HexOf(digest, Case().digestBytes), PatternDigest(0));

    // The same empty piece again, now with 100 bytes already taken in, where it must not disturb
    // the message in progress.
    const std::string message = MessagePattern(kSplitLength);
    hash->Initialize();
    hash->AddBytes(message.data(), 100);
    hash->AddBytes(nullptr, 0);
    hash->AddBytes(message.data() + 100, uint32_t(message.size() - 100));
    hash->Finalize(digest);
    EXPECT_EQ(HexOf(digest, Case().digestBytes), PatternDigest(kSplitLength));
}

TEST_P(StreamConformance, RefusesWorkWhenNotInitializedAndWipesWhenDone)
{
    auto hash = Make();
    EXPECT_TRUE(AllZero(Case().state(*hash)));
    const std::string message = MessagePattern(kSplitLength);
    // The fill value shows whether a refused Finalize has touched the caller's buffer.
    uint8_t area[64];
    std::memset(area, 0x5C, sizeof area);
    ExpectNotInitializedError([&] { hash->AddBytes(message.data(), 10); });
    // A length of 0 is refused as well, so the initialised check cannot be skipped for empty
    // input.
    ExpectNotInitializedError([&] { hash->AddBytes(message.data(), 0); });
    ExpectNotInitializedError([&] { hash->Finalize(area); });
    for (uint8_t b : area)
        ASSERT_EQ(b, 0x5C);

    hash->Initialize();
    hash->AddBytes(message.data(), uint32_t(message.size()));
    // The state must be non-zero here, or the zero check after Finalize would prove nothing.
    EXPECT_FALSE(AllZero(Case().state(*hash)));
    hash->Finalize(area);
    EXPECT_FALSE(hash->Initialized());
    EXPECT_TRUE(AllZero(Case().state(*hash)));
    const std::string first = HexOf(area, Case().digestBytes);
    // A second Finalize must raise and leave the first digest in the buffer as it was.
    ExpectNotInitializedError([&] { hash->Finalize(area); });
    ExpectNotInitializedError([&] { hash->AddString("d"); });
    EXPECT_EQ(HexOf(area, Case().digestBytes), first);

    hash->Initialize();
    hash->AddBytes(message.data(), uint32_t(message.size()));
    hash->Wipe();
    EXPECT_FALSE(hash->Initialized());
    EXPECT_TRUE(AllZero(Case().state(*hash)));
}

TEST_P(StreamConformance, FinalizeWritesExactlyTheDigestBytes)
{
    // One byte longer than the 64-byte buffers used elsewhere. For an 8-byte digest, bytes 8 to 64
    // must keep the fill value.
    uint8_t area[65];
    std::memset(area, 0xEE, sizeof area);
    auto hash = Make();
    hash->Initialize();
    hash->AddString("abc");
    hash->Finalize(area);
    for (std::size_t i = Case().digestBytes; i < sizeof area; ++i)
        ASSERT_EQ(area[i], 0xEE) << "byte " << i << " written";
}

TEST_P(StreamConformance, InitializeAgainDiscardsTheMessageInProgress)
{
    const std::string message = MessagePattern(kSplitLength);
    auto hash = Make();
    uint8_t digest[64];
    hash->Initialize();
    hash->AddString(std::string(2000, 'x'));
    hash->Initialize();
    hash->AddString(message);
    hash->Finalize(digest);
    EXPECT_EQ(HexOf(digest, Case().digestBytes), PatternDigest(kSplitLength));
}

TEST_P(StreamConformance, SelfTestAndClassQueries)
{
    EXPECT_TRUE(Case().classCheckKnownAnswers());
    EXPECT_STREQ(Case().classInfo.Algorithm, Case().name);
    // HashSize counts bits, so a digest of 8 bytes reports 64.
    EXPECT_EQ(Case().classInfo.HashSize, int32_t(Case().digestBytes * 8));
    auto hash = Make();
    EXPECT_TRUE(hash->CheckKnownAnswers());
    EXPECT_EQ(hash->Id(), Case().classInfo.Id);
    EXPECT_EQ(hash->Algorithm(), Case().name);
    EXPECT_EQ(hash->HashSize(), Case().classInfo.HashSize);
    // The setters are called with other values, yet Id and Algorithm must go on reporting those of
    // the class.
    hash->SetId(hash->Id() + 1);
    hash->SetAlgorithm("other");
    hash->SetHashSize(1);
    EXPECT_EQ(hash->Id(), Case().classInfo.Id);
    EXPECT_EQ(hash->Algorithm(), Case().name);
}

TEST_P(StreamConformance, DestructionInTheMiddleOfAMessageWipesTheState)
{
    // The check goes through a function pointer because it builds the object in its own storage,
    // which needs the concrete type.
    Case().expectDestructionWipesState();
}
