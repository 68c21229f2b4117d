#include "conformance.h"
#include "digest/DCPblake2b.h"
#include "digest/blake2b_kernels.h"
#include "peer_digests.h"
#include "published_vectors.h"

#include <algorithm>

namespace {

// RFC 7693 appendix A ("abc"); the empty message and one million "a" from python3 hashlib.
const KnownAnswer kKnownAnswers[] = {
    {"abc", 1,
        "ba80a53f981c4d0d6a2797b69f12f6e94c212f14685ac4b74b12bb6fdbffa2d17d87c5392aab792d"
        "c252d5de4533cc9518d38aa8dbf1925ab92386edd4009923"},
    {"", 1,
        "786a02f742015903c6c6fd852552d272912f4740e15847618a86e217f71f5419d25e1031afee5853"
        "13896444934eb04b903a685b1448b755d56f701afe9be2ce"},
    {"a", 1000000,
        "98fb3efb7206fd19ebf69b6f312cf7b64e3b94dbe1a17107913975a793f177e1d077609d7fba363c"
        "bba00d05f7aa4e4fa8715d6428104c0a75643b0ff3fd3eaf"},
};

// python3 hashlib.blake2b over MessagePattern(length).
const PatternAnswer kPatternDigests[] = {
    {0,
        "786a02f742015903c6c6fd852552d272912f4740e15847618a86e217f71f5419d25e1031afee5853"
        "13896444934eb04b903a685b1448b755d56f701afe9be2ce"},
    {3,
        "f159e5d41943d3ae450fa02b7d45e04421f7ceedf6ce663223a8624604fdfe277ae072f1e42c1871"
        "45597f04f7c240f6e0812ba0334ade61be06b32ee9ed45c5"},
    {111,
        "e757c79efd4aef5791c1afb4c428eb38d83e25fc73450166585475b6bba0a32cd707620a97a3e8b8"
        "d71acca00030dea756f9f5c926fdff2ddd722f1c57ec9e08"},
    {112,
        "1813cd77e6d2e9c12bfbc6f450942bbca137ca2a7b31b0b4eb55894c4f8b915a91fd46722cea04ab"
        "972aa1f653fa950ecb52d517dbd0a90717effdf066484b2e"},
    {127,
        "2a2bf0c7eb6c5f7bbb923a1236894af3bb435ffe0d43d14e310055ef0c3848ba4ef64e625c08d6e8"
        "4dcee4ee1b89a73d306c23e809abc76d075956f325b5519d"},
    {128,
        "cfd60fd01809f22c0c1ae01f4f73227373273470eba2bd875e66c9127ade1c2f91aa3164aa5a0fd4"
        "92bb7813e1a8c705ab3b5bf6a317ce7ce4d4308f693753b2"},
    {129,
        "05a880ec1f4512c1136fe0cda87c6e2c2af4958b28979c932a3596190f4cb1a12be2c11f5d1d8f17"
        "e69c702e22fb7fb2dbeb071060c9566108809152ea14b5c3"},
    {200,
        "fd550e08ff6d0ac6349242cb64d5869146e1e6de6eaab14420678f509e479b0c61cf9447e22dd718"
        "e323b2a70fe8b4a1d4fc1a0bf82f38b5b754ddf1d8dca6f2"},
    {240,
        "f43928dc2d7323d63b6a68187ade47d5db58b0bdd303918b045aa274946eb389c9bac1ce5909d722"
        "0f7053aee7494279ecb08a2a21f799b9a25aba4fe6b2f567"},
    {257,
        "7e6c3d1ffaa832b69fdc84fcbf719766fc4552966c11a403bd98a9153d102dc6a583097157622315"
        "be349ac15641bcad392cdc06af3675f084ee0def511398fb"},
};

const DigestCase kBlake2b {
    "BLAKE2b",
    36,
    TDCP_blake2b::Class,
    &TDCP_blake2b::ClassCheckKnownAnswers,
    [] { return std::unique_ptr<TDCP_hash>(std::make_unique<TDCP_blake2b>()); },
    64,
    128,
    kKnownAnswers,
    kPatternDigests,
    "", // the byte counter lives in the chaining words: the Merkle-Damgard class tests do not apply
    &CounterlessStateOf<TDCP_blake2b>,
    nullptr,
    KernelChoices(dcp::kBlake2bKernels),
    &ChosenKernelName<dcp::kBlake2bKernels>,
};

class Blake2bPublishedVectors : public KernelTest
{
};

std::string Blake2bOf(int32_t bits, const std::string& message)
{
    TDCP_blake2b hash;
    EXPECT_TRUE(hash.SetDigestBits(bits));
    return DigestOf(hash, message, std::size_t(bits) / 8);
}

} // namespace

INSTANTIATE_TEST_SUITE_P(
    Blake2b, DigestConformance, ::testing::ValuesIn(EveryKernel({&kBlake2b})), KernelCaseName);
INSTANTIATE_TEST_SUITE_P(Blake2b, DigestKernelAgreement,
    ::testing::ValuesIn(EveryAcceleratedKernel({&kBlake2b})), KernelCaseName);
INSTANTIATE_TEST_SUITE_P(Blake2b, Blake2bPublishedVectors,
    ::testing::ValuesIn(EveryKernel({&kBlake2b})), KernelCaseName);

TEST_P(Blake2bPublishedVectors, ReproducesThePublishedVectors)
{
    const std::vector<PublishedVector> vectors
        = ReadPublishedVectors(PublishedVectorFolder() + "/blake2/blake2b.txt");
    EXPECT_FALSE(vectors.empty());
    TDCP_blake2b hash;
    for (const PublishedVector& vector : vectors)
        EXPECT_EQ(DigestOf(hash, vector.message, 64), vector.digestHex)
            << "message of " << vector.message.size() << " bytes";
}

// Around every block boundary up to three blocks, fed whole and in pieces, against coreutils'
// b2sum, OpenSSL and Python's hashlib; the shorter lengths against `b2sum -l` and hashlib's
// digest_size.
TEST(Blake2b, AgreesWithB2sumOpensslAndHashlibAtEveryBlockBoundary)
{
    const PatternFiles files(BoundaryLengths(128));
    struct Peer
    {
        int32_t bits;
        std::string command;
    };
    const Peer peers[] = {
        {512, "b2sum"},
        {512, "openssl dgst -r -blake2b512"},
        {512, HashlibCommand("blake2b")},
        {8, "b2sum -l 8"},
        {8, HashlibCommand("blake2b", "digest_size=1")},
        {160, "b2sum -l 160"},
        {256, "b2sum -l 256"},
        {256, HashlibCommand("blake2b", "digest_size=32")},
        {384, "b2sum -l 384"},
        {504, HashlibCommand("blake2b", "digest_size=63")},
    };
    for (const Peer& peer : peers) {
        const std::vector<std::string> expected = PeerDigests(peer.command, files.Paths());
        ASSERT_EQ(expected.size(), files.Lengths().size());
        TDCP_blake2b hash;
        ASSERT_TRUE(hash.SetDigestBits(peer.bits));
        for (std::size_t i = 0; i < files.Lengths().size(); ++i) {
            const std::size_t length = files.Lengths()[i];
            EXPECT_EQ(
                DigestFedEveryWay(hash, MessagePattern(length), 128, std::size_t(peer.bits) / 8),
                expected[i])
                << peer.command << ", " << length << " bytes";
        }
    }
}

// The length is a parameter of the hash: the digest of 256 bits is not the first half of the
// 512-bit one; lengths outside 8 to 512 or not whole bytes are refused and change nothing.
TEST(Blake2b, DigestLengthsAndTheirNames)
{
    struct Row
    {
        int32_t bits;
        bool valid;
        const char* algorithm; // after the call
        int32_t hashSize; // after the call
    };
    const Row rows[] = {
        {512, true, "BLAKE2b", 512},
        {256, true, "BLAKE2b-256", 256},
        {8, true, "BLAKE2b-8", 8},
        {504, true, "BLAKE2b-504", 504},
        {0, false, "BLAKE2b", 512},
        {7, false, "BLAKE2b", 512},
        {260, false, "BLAKE2b", 512},
        {520, false, "BLAKE2b", 512},
        {-8, false, "BLAKE2b", 512},
    };
    for (const Row& row : rows) {
        TDCP_blake2b hash;
        EXPECT_EQ(hash.SetDigestBits(row.bits), row.valid) << row.bits;
        EXPECT_EQ(TDCP_blake2b::ValidDigestBits(row.bits), row.valid) << row.bits;
        EXPECT_EQ(hash.Algorithm(), row.algorithm) << row.bits;
        EXPECT_EQ(hash.HashSize(), row.hashSize) << row.bits;
        EXPECT_EQ(hash.Id(), 36);
    }
    EXPECT_EQ(
        Blake2bOf(256, "abc"), "bddd813c634239723171ef3fee98579b94964e3bb1cb3e427262c8c068d52319");
    EXPECT_NE(Blake2bOf(512, "abc").substr(0, 64), Blake2bOf(256, "abc"));
}

// A length chosen in the middle of a message ends that message; the length stays for the
// messages that follow, across Finalize and Wipe; Finalize writes exactly its bytes.
TEST(Blake2b, ALengthHoldsForTheMessagesThatFollow)
{
    TDCP_blake2b hash;
    hash.Initialize();
    hash.AddString("abc");
    ASSERT_TRUE(hash.SetDigestBits(160));
    EXPECT_FALSE(hash.Initialized());
    EXPECT_THROW(hash.AddString("d"), EDCP_hash);

    uint8_t area[64];
    for (int message = 0; message < 2; ++message) {
        std::fill(std::begin(area), std::end(area), uint8_t(0xEE));
        hash.Initialize();
        hash.AddString("abc");
        hash.Finalize(area);
        EXPECT_EQ(HexOf(area, 20), Blake2bOf(160, "abc"));
        EXPECT_TRUE(std::all_of(area + 20, std::end(area), [](uint8_t b) { return b == 0xEE; }));
        hash.Wipe();
    }
    EXPECT_EQ(hash.HashSize(), 160);
}

// A full block waits in the buffer until a byte beyond it comes: until then it may be the last,
// which is compressed with the final flag.
TEST(Blake2b, AFullBlockWaitsForTheNextByte)
{
    const std::string message = MessagePattern(129);
    TDCP_blake2b hash;
    hash.Initialize();
    const std::vector<uint8_t> initialChain = CounterlessStateOf<TDCP_blake2b>(hash).chain;
    hash.AddString(message.substr(0, 128));
    EXPECT_EQ(hash.State().Index, 128u);
    EXPECT_EQ(CounterlessStateOf<TDCP_blake2b>(hash).chain, initialChain);
    hash.AddString(message.substr(128));
    EXPECT_EQ(hash.State().Index, 1u);
    EXPECT_EQ(hash.State().CurrentHash[8], 128u);
    EXPECT_NE(CounterlessStateOf<TDCP_blake2b>(hash).chain, initialChain);
}

TEST(Blake2b, ClassQueriesAndDestructionWipe)
{
    EXPECT_EQ(TDCP_blake2b::Class.Id, 36);
    EXPECT_STREQ(TDCP_blake2b::Class.Algorithm, "BLAKE2b");
    EXPECT_EQ(TDCP_blake2b::Class.HashSize, 512);
    EXPECT_TRUE(TDCP_blake2b::ClassCheckKnownAnswers());
    ExpectDestructionWipesWholeState<TDCP_blake2b>(200);
}
