/*
 * Checks SHA-224 against fixed answers, NIST's published files and three independent programs. The
 * fixed answers and the class's entry points are gathered in one DigestCase, which the shared
 * conformance suite and the NIST test run with every kernel. The comparison with the peer programs
 * is a plain test that runs once, over files whose lengths lie around the block boundaries.
 */
#include "conformance.h"
#include "digest/DCPsha256.h"
#include "digest/sha256_kernels.h"
#include "peer_digests.h"
#include "published_vectors.h"

namespace {

// NIST's SHA-224 examples (one block, two blocks, one million "a"); the empty message from python3
// hashlib.
const KnownAnswer kKnownAnswers[] = {
    {"abc", 1, "23097d223405d8228642a477bda255b32aadbce4bda0b3f7e36c9da7"},
    {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq", 1,
        "75388b16512776cc5dba5da1fd890150b0c6455cb4f58b1952522525"},
    {"a", 1000000, "20794655980c91d8bbb4c1ea97618a4bf03f42581948b2ee4ee7ad67"},
    {"", 1, "d14a028c2a3a2bc9476102bb288234c415a2b01f828ea62ac5b3e42f"},
};

// python3 hashlib.sha224 over MessagePattern(length).
const PatternAnswer kPatternDigests[] = {
    {0, "d14a028c2a3a2bc9476102bb288234c415a2b01f828ea62ac5b3e42f"},
    {3, "fc12f93883402550f359c6d358388594c88c4e909e98c5438580fee2"},
    {55, "8e5a4c9d32e4841c0b27dd21cee041bd6dfcbe7af8bf129fcc9415d2"},
    {56, "0c93234e3a1f8da2b77491f3a1a6ed5750d516eaf82154f1cad0ed81"},
    {63, "60af6a494a81be4cfd57d55f3933317e9b0d41f09659bda2f0c1cd8e"},
    {64, "84b8118153d68316739f41c787a2df425ce65edc39af0647252f1c3e"},
    {65, "77baa4a4f205c6bc42042bda3191e15205daea08acef604a2ffce3cd"},
    {120, "734caea746bb8f35ca097c9e8be6467c7b81d599aa19f593a3aa6cc9"},
    {129, "b165ba66b52809621b1657c903c8fbeaab5b647b37bc06f89a350c23"},
    {200, "71eeec38ff1798b4b9ab058b8984670f8f524a8f4aed9fe61cf5d0bb"},
};

// The initializers are positional, so their order must follow DigestCase's fields. The digest is
// 28 bytes, the 56 hex digits of the answers above, and the block 64 bytes.
const DigestCase kSha224 {
    "SHA224",
    31,
    TDCP_sha224::Class,
    &TDCP_sha224::ClassCheckKnownAnswers,
    [] { return std::unique_ptr<TDCP_hash>(std::make_unique<TDCP_sha224>()); },
    28,
    64,
    kKnownAnswers,
    kPatternDigests,
    "51c5558279b342c054a1cca5b5d026fd5c504999cfa4d4a7dea3f474",
    &StateOf<TDCP_sha224>,
    &ExpectDestructionWipesState<TDCP_sha224>,
    KernelChoices(dcp::kSha256Kernels),
    &ChosenKernelName<dcp::kSha256Kernels>,
};

// A fixture type of its own gives the NIST test its own suite name, so it can be instantiated
// apart from the conformance suite.
class Sha224PublishedVectors : public KernelTest
{
};

} // namespace

INSTANTIATE_DIGEST_CONFORMANCE(Sha224, &kSha224);
// The parameter is a kernel paired with the case, so the published vectors are repeated for each
// kernel EveryKernel lists.
INSTANTIATE_TEST_SUITE_P(
    Sha224, Sha224PublishedVectors, ::testing::ValuesIn(EveryKernel({&kSha224})), KernelCaseName);

// NIST's byte-oriented short and long messages, and the SHA-2 Monte Carlo chain: each checkpoint
// digests 1,000 messages, each the last three digests one after the other.
TEST_P(Sha224PublishedVectors, ReproducesNistVectors)
{
    // The file names are joined straight onto this stem, giving SHA224ShortMsg.rsp,
    // SHA224LongMsg.rsp and SHA224Monte.rsp.
    const std::string stem = PublishedVectorFolder() + "/SHA2/SHA224";
    TDCP_sha224 hash;
    for (const char* file : {"ShortMsg.rsp", "LongMsg.rsp"}) {
        const std::vector<PublishedVector> vectors = ReadPublishedVectors(stem + file);
        // Without a minimum count, a file that yields no entries would pass with nothing compared.
        EXPECT_GE(vectors.size(), 50u) << file;
        for (const PublishedVector& vector : vectors)
            ASSERT_EQ(DigestOf(hash, vector.message, 28), vector.digestHex)
                << file << ", message of " << vector.message.size() << " bytes";
    }
    const MonteCarloVectors monte = ReadMonteCarloVectors(stem + "Monte.rsp");
    // An empty list would skip the loop below and let the test pass unchecked.
    ASSERT_FALSE(monte.digestsHex.empty());
    std::string seed = monte.seed;
    uint8_t digest[28];
    for (const std::string& checkpoint : monte.digestsHex) {
        // The chain starts with three copies of the seed, so the first message is the 28-byte seed
        // three times over, 84 bytes, which already spans two blocks.
        std::string md[3] = {seed, seed, seed};
        for (int i = 0; i < 1000; ++i) {
            const std::string message = md[0] + md[1] + md[2];
            hash.Initialize();
            hash.AddBytes(message.data(), uint32_t(message.size()));
            hash.Finalize(digest);
            // Slides the window: the oldest digest drops out and the new one goes in last, after
            // the message has been built from the old three.
            md[0] = md[1];
            md[1] = md[2];
            md[2].assign(reinterpret_cast<const char*>(digest), sizeof digest);
        }
        // The last digest is both the value to check and the seed of the next checkpoint, so one
        // wrong digest spoils all that follow; the assertion stops at the first.
        seed = md[2];
        ASSERT_EQ(HexOf(seed.data(), seed.size()), checkpoint);
    }
}

// Around every block boundary up to three blocks, fed whole and in pieces, against coreutils'
// sha224sum, OpenSSL and Python's hashlib.
TEST(Sha224, AgreesWithSha224sumOpensslAndHashlibAtEveryBlockBoundary)
{
    // Eleven files, from 0 to 193 bytes, which must outlive the peer commands that read them.
    const PatternFiles files(BoundaryLengths(64));
    // The -r option makes openssl print the digest before the file name, which is where
    // PeerDigests looks for it.
    for (const std::string& command : {std::string("sha224sum"),
             std::string("openssl dgst -r -sha224"), HashlibCommand("sha224")}) {
        const std::vector<std::string> expected = PeerDigests(command, files.Paths());
        // Guards the indexing of `expected` below when a command printed too few lines.
        ASSERT_EQ(expected.size(), files.Lengths().size());
        TDCP_sha224 hash;
        for (std::size_t i = 0; i < files.Lengths().size(); ++i) {
            const std::size_t length = files.Lengths()[i];
            EXPECT_EQ(DigestFedEveryWay(hash, MessagePattern(length), 64, 28), expected[i])
                << command << ", " << length << " bytes";
        }
    }
}
