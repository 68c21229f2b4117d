/*
 * Tests what the components keep to besides their digest values: an inert base class, AddStream's
 * cutting of a size into reads, the carry of the bit counter and the ownership between components.
 * RecordingStream logs the counts asked of it and RecordingHash the sizes handed on, so what was
 * requested can be compared with what was digested. TDCP_md5 takes the recorder's place where a
 * real state or an exception matters.
 */
#include "conformance.h"
#include "digest/DCPmd5.h"

#include <algorithm>
#include <cstring>

namespace {

// Serves reads from a fixed byte string and records every request.
class RecordingStream : public TStream
{
public:
    explicit RecordingStream(std::string content)
        : fContent(std::move(content))
    {
    }
    uint32_t Read(void* buffer, uint32_t count) override
    {
        requests.push_back(count);
        // Clamped to what is left, so a request past the end is still recorded but returns 0. Of
        // 10000 bytes, the second request for 8192 yields 1808.
        const std::size_t take = std::min<std::size_t>(count, fContent.size() - fPosition);
        std::memcpy(buffer, fContent.data() + fPosition, take);
        fPosition += take;
        return uint32_t(take);
    }
    std::vector<uint32_t> requests;

private:
    std::string fContent;
    std::size_t fPosition = 0;
};

// A component that records the sizes AddBytes receives and does nothing else.
class RecordingHash : public TDCP_hash
{
public:
    void AddBytes(const void*, uint32_t size) override { sizes.push_back(size); }
    std::vector<uint32_t> sizes;
};

std::string Md5Of(std::string_view message)
{
    TDCP_md5 md5;
    return DigestOf(md5, message, 16);
}

} // namespace

TEST(DigestContract, BaseClassAcceptsEverythingAndDoesNothing)
{
    TDCP_hash hash;
    EXPECT_EQ(hash.Id(), -1);
    EXPECT_EQ(hash.Algorithm(), "");
    EXPECT_EQ(hash.HashSize(), -1);
    EXPECT_FALSE(hash.CheckKnownAnswers());
    EXPECT_FALSE(TDCP_hash::ClassCheckKnownAnswers());
    EXPECT_EQ(TDCP_hash::Class.Id, -1);

    uint8_t area[64];
    // A recognisable fill: a single byte written by either Finalize below would show in the check
    // at the end.
    std::memset(area, 0x3C, sizeof area);
    hash.AddBytes("abc", 3);
    hash.Finalize(area);
    hash.Initialize();
    hash.AddString("abc");
    hash.Finalize(area);
    hash.Wipe();
    EXPECT_FALSE(hash.Initialized());
    EXPECT_TRUE(std::all_of(std::begin(area), std::end(area), [](uint8_t b) { return b == 0x3C; }));

    hash.SetId(16);
    hash.SetAlgorithm("MD5");
    hash.SetHashSize(128);
    EXPECT_EQ(hash.Id(), -1);
    EXPECT_EQ(hash.Algorithm(), "");
    EXPECT_EQ(hash.HashSize(), -1);
}

TEST(DigestContract, AddStreamReadsBySizeAlone)
{
    struct Case
    {
        uint32_t size;
        std::vector<uint32_t> reads;
    };
    const Case cases[] = {
        {0, {}},
        {1, {1}},
        {8191, {8191}},
        {8192, {8192}},
        {8193, {8192, 1}},
        {16384, {8192, 8192}},
        {3 * 8192 + 100, {8192, 8192, 8192, 100}},
    };
    for (const Case& c : cases) {
        RecordingStream stream(MessagePattern(c.size));
        RecordingHash hash;
        hash.AddStream(stream, c.size);
        EXPECT_EQ(stream.requests, c.reads) << "size " << c.size;
        EXPECT_EQ(hash.sizes, c.reads) << "size " << c.size;
    }
}

TEST(DigestContract, AddStreamPassesShortReadsOnAndDigestsWhatWasRead)
{
    const std::string content = MessagePattern(10000);
    RecordingStream stream(content);
    RecordingHash recorder;
    recorder.AddStream(stream, 30000);
    // The remaining size drops by what was asked for, not by what arrived: 3 * 8192 + 5424 =
    // 30000, although the content ends within the second chunk. The two empty reads still reach
    // AddBytes, with size 0.
    EXPECT_EQ(stream.requests, (std::vector<uint32_t> {8192, 8192, 8192, 5424}));
    EXPECT_EQ(recorder.sizes, (std::vector<uint32_t> {8192, 1808, 0, 0}));

    RecordingStream again(content);
    TDCP_md5 md5;
    uint8_t digest[16];
    md5.Initialize();
    md5.AddStream(again, 30000);
    md5.Finalize(digest);
    EXPECT_EQ(HexOf(digest, 16), Md5Of(content));
}

TEST(DigestContract, AddStreamOnAnUninitialisedComponentReadsOneChunkThenRaises)
{
    TDCP_md5 md5;
    RecordingStream stream(MessagePattern(20000));
    EXPECT_THROW(md5.AddStream(stream, 20000), EDCP_hash);
    // The stream has already lost one chunk when the exception comes. A size of 0 causes no read,
    // and so no exception.
    EXPECT_EQ(stream.requests, std::vector<uint32_t> {8192});
    EXPECT_NO_THROW(md5.AddStream(stream, 0));
    EXPECT_EQ(stream.requests.size(), 1u);
}

TEST(DigestContract, BitCounterCarriesEveryBitOfTheSize)
{
    struct Case
    {
        uint32_t hi, lo, size, expectedHi, expectedLo;
    };
    // Sizes are bytes and the counter holds bits: 0xFFFFFFFF * 8 = 0x7FFFFFFF8 puts 7 in hi and
    // 0xFFFFFFF8 in lo. Starting from lo = 8, the low word overflows as well, which gives 8 and 0.
    const Case cases[] = {
        {0, 0, 3, 0, 24}, {0, 0xFFFFFFF8u, 1, 1, 0}, {0, 0, 0x20000000u, 1, 0},
        {0, 0, 0xFFFFFFFFu, 7, 0xFFFFFFF8u}, {0, 8, 0xFFFFFFFFu, 8, 0},
        {0xFFFFFFFFu, 0xFFFFFFF8u, 1, 0, 0}, // wraps modulo 2^64
    };
    for (const Case& c : cases) {
        uint32_t hi = c.hi, lo = c.lo;
        dcp::AddToBitCounter(hi, lo, c.size);
        EXPECT_EQ(hi, c.expectedHi) << "size " << c.size;
        EXPECT_EQ(lo, c.expectedLo) << "size " << c.size;
    }
}

TEST(DigestContract, OwnerDestroysItsComponentsAndAnEarlierDeleteUnlinks)
{
    auto owner = std::make_unique<TComponent>();
    auto* kept = new TDCP_md5(owner.get());
    auto* deletedFirst = new TDCP_md5(owner.get());
    EXPECT_EQ(kept->Owner(), owner.get());
    ASSERT_EQ(owner->Components().size(), 2u);
    // The deleted component must leave its owner's list, or the reset below would destroy it a
    // second time.
    delete deletedFirst;
    EXPECT_EQ(owner->Components(), std::vector<TComponent*> {kept});
    kept->Initialize();
    owner.reset(); // destroys `kept`; under ASan a double or missed delete shows here
}
