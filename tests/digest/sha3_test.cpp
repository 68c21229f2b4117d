/*
 * Checks the four SHA-3 digests against fixed answers, NIST's published files, hashlib and
 * OpenSSL. One template builds a DigestCase for each from its class constants and answer tables,
 * and the parameterized suites run these cases with the available kernels. A table of names, keyed
 * by the address of a case, leads from the case to its NIST files and its peer commands. The
 * remaining tests check class data, wiping on destruction and when a block is absorbed.
 */
#include "conformance.h"
#include "digest/DCPsha3.h"
#include "digest/keccak_kernels.h"
#include "peer_digests.h"
#include "published_vectors.h"

namespace {

// Known answers: NIST's SHA-3 examples (the empty message and "abc"); one million "a" from python3
// hashlib.
const KnownAnswer kSha3_224KnownAnswers[] = {
    {"", 1, "6b4e03423667dbb73b6e15454f0eb1abd4597f9a1b078e3f5b5a6bc7"},
    {"abc", 1, "e642824c3f8cf24ad09234ee7d3c766fc9a3a5168d0c94ad73b46fdf"},
    {"a", 1000000, "d69335b93325192e516a912e6d19a15cb51c6ed5c15243e7a7fd653c"},
};
// Each answer is 64 hex digits, 32 bytes; the middle value is how often the text is repeated, so
// the last row is one message of 1,000,000 bytes.
const KnownAnswer kSha3_256KnownAnswers[] = {
    {"", 1, "a7ffc6f8bf1ed76651c14756a061d662f580ff4de43b49fa82d80a4b80f8434a"},
    {"abc", 1, "3a985da74fe225b2045c172d6bd390bd855f086e3e9d525b46bfe24511431532"},
    {"a", 1000000, "5c8875ae474a3634ba4fd55ec85bffd661f32aca75c6d699d0cdcb6c115891c1"},
};
// Adjacent literals join into one string: 80 and 16 digits make the 96 of a 48-byte digest.
const KnownAnswer kSha3_384KnownAnswers[] = {
    {"", 1,
        "0c63a75b845e4f7d01107d852e4c2485c51a50aaaa94fc61995e71bbee983a2ac3713831264adb47"
        "fb6bd1e058d5f004"},
    {"abc", 1,
        "ec01498288516fc926459f58e2c6ad8df9b473cb0fc08c2596da7cf0e49be4b298d88cea927ac7f5"
        "39f1edf228376d25"},
    {"a", 1000000,
        "eee9e24d78c1855337983451df97c8ad9eedf256c6334f8e948d252d5e0e76847aa0774ddb90a842"
        "190d2c558b4b8340"},
};
// Here 80 and 48 digits join into the 128 of a 64-byte digest, the longest of the family.
const KnownAnswer kSha3_512KnownAnswers[] = {
    {"", 1,
        "a69f73cca23a9ac5c8b567dc185a756e97c982164fe25859e0d1dcc1475c80a615b2123af1f5f94c"
        "11e3e9402c3ac558f500199d95b6d3e301758586281dcd26"},
    {"abc", 1,
        "b751850b1a57168a5693cd924b6b096e08f621827444f70d884f5d0240d2712e10e116e9192af3c9"
        "1a7ec57647e3934057340b4cf408d5a56592f8274eec53f0"},
    {"a", 1000000,
        "3c3a876da14034ab60627c077bb98f7e120a2a5370212dffb3385a18d4f38859ed311d0a9d5141ce"
        "9cc5c66ee689b266a8aa18ace8282a0e0db596c90b0a7b87"},
};

// python3 hashlib over MessagePattern(length): the lengths the conformance table asks for (0, 3,
// B - B/8 - 1, B - B/8, B - 1, B, B + 1, 2B - B/8, 2B + 1 and 200 for the rate B).
const PatternAnswer kSha3_224PatternDigests[] = {
    {0, "6b4e03423667dbb73b6e15454f0eb1abd4597f9a1b078e3f5b5a6bc7"},
    {3, "e15204f6113bd3d4e3f61450495d3430dc0ddd0e673a5969474fd049"},
    {125, "4a32bb09acff0a0713de7870f7d17e29beaff6ed8fa24798ba41ea1f"},
    {126, "19fe73f765f30a0852d022e0a45af32d79214f066569d7f76b93defb"},
    {143, "dc076befcd472b7ce8ba2b375925c2e0cb0f57cd0288e29ebd7e4367"},
    {144, "90302c42bd7cf225ffce4c852e2b45b4b1a0816f0265d27c9e2d8f69"},
    {145, "f18beb18e6e9116b6520ac2c27ad02b51346a09ec14c761708c94b84"},
    {200, "988e7264cd15df98fa4d043f08a2c3950ca424ef7671d66e41402a06"},
    {270, "9cabf3d0819fd4d36b43affc20667b31f853194c50184db573bf7842"},
    {289, "96e6166638b6c57ca3f4a31e88550e1307dc7d3de806e937b9e7a899"},
};
// For B = 136, B/8 is 17, which gives 118 and 119 below the first boundary, 135 to 137 around it,
// 255 = 272 - 17 and 273 = 272 + 1.
const PatternAnswer kSha3_256PatternDigests[] = {
    {0, "a7ffc6f8bf1ed76651c14756a061d662f580ff4de43b49fa82d80a4b80f8434a"},
    {3, "78dbffa4c7c4730cbf5c0492b51d864b3aff3238bc7bdfcc9f31a23cc027eee1"},
    {118, "6634e59fb91d8711f7349053f651b04de6b51cd0572922117a77763e13317553"},
    {119, "72edc49570f1c0e335ab6d109a1fc2c7ea374b570c73b5098c9af72b7ce19e60"},
    {135, "8ffba2f5ead0112bd957428063b8708360d8f170bf3e3356271a6654492ef4b9"},
    {136, "8637968a097008c992af0ee4342d218de523a99eef03a4daf8359cccb473a432"},
    {137, "02d732fe199f4198f8fa57a5990dd8caa812d12b1d2c9fec47b678dc57d1829d"},
    {200, "61f368ff47a270da9ce8e0b4a92fb61bc5178869b9045417bec1d08335505cda"},
    {255, "b5e71282e35a1597d448a91c388a45c8f3e4e044a723312a44e207557bc04897"},
    {273, "16ec58ff091a8d6aace7a8c986edfcc8f477aa402a11b291dfd3dbb07afd2328"},
};
// For B = 104, B/8 is 13, hence 90, 91, 103 to 105, 195 = 208 - 13 and 209.
const PatternAnswer kSha3_384PatternDigests[] = {
    {0,
        "0c63a75b845e4f7d01107d852e4c2485c51a50aaaa94fc61995e71bbee983a2ac3713831264adb47"
        "fb6bd1e058d5f004"},
    {3,
        "438550b8f3e60649003b01342ed3340a41e23ce03489fc5f7b85237620e4e45c0930bbe5337140e3"
        "855ab9642d1c8b33"},
    {90,
        "9eab5c9f33c82145c07429a0d86cb7079f49ee9bbbcc1eb5fde09de46fddea15f1472717ba922b75"
        "39150212275f9ba5"},
    {91,
        "791af012ccb2d4fac7eaaf359ec1f7e3e3dbae2f148523c0bf91e2d31470915291d13b69246fdd7b"
        "5f6e5c9d1f7373c0"},
    {103,
        "1f53b7b4d9bab18eba78520dfb0cf7cb3044cb8791c1b94049d29fd4a1b21d29e1e011629a306ac6"
        "9666e75da9b315b2"},
    {104,
        "f5a0c2e9d315ccd0384d2bdf1b46f6744d5c0d991eb7f6d9901415f44157c29223fd6a2a84a10289"
        "ba75024ce9ba2bf9"},
    {105,
        "e4f7e0541268c2e62078b16ac26e512249b1992bcd4181067ccea3ef25084819a944110bd951d3bb"
        "4952e8ed77fbc491"},
    {195,
        "8f89d464a742424e716c730d04eb5f995e76d75d858b3b32a2bf5075ee445110a689ef90de091727"
        "b7624f9c99939cc6"},
    {200,
        "1346e822d1030d4e0d6d84111fa5d848419dbdd3982106897fa8195b6cccdd9e330277b9a4e42636"
        "67a19723b0443ddf"},
    {209,
        "7eed10bf609b6749fc886df0fcc56445c584a9844a88b47d0932fec1257fbd8624cfba33b9b4a62e"
        "2d554179316274ad"},
};
// For B = 72, B/8 is 9, hence 62, 63, 71 to 73, 135 = 144 - 9 and 145. The 200-byte message covers
// two whole blocks and 56 bytes more.
const PatternAnswer kSha3_512PatternDigests[] = {
    {0,
        "a69f73cca23a9ac5c8b567dc185a756e97c982164fe25859e0d1dcc1475c80a615b2123af1f5f94c"
        "11e3e9402c3ac558f500199d95b6d3e301758586281dcd26"},
    {3,
        "1b1741046aadea37a934c1ea3e6caef1c24c876c6973a4fedf904c06f97c1bec5f0e529deb0f32cb"
        "f3f85f15f73e36f926bdf8fba538166d4004e64490fa9779"},
    {62,
        "6a3f8d4167b4d199683a744224036ce74c266e448d7da8ddc5fb9e2b698cb7c00ce080b8a5fca47c"
        "91f11b2f7a4d1f596142d97445da5d669c3fcf981ee1f83a"},
    {63,
        "c08ad1509ac9c9b940d162006c1da87077a9b752f26f3a5bc68774ea08bd64dc455f442f055b473b"
        "860f66b7432bdd403ff3683be113df5077aec0edbbd49bf9"},
    {71,
        "6f7d12cb8335e56518b14ff8107392c4cb80c69539aa832f6f930dc8d18c560b887867e8797dea02"
        "cf07e92c3b1230f0371d0bb89f77dde55abdf3a808f6ce35"},
    {72,
        "9276684ee72b6e3e741cdf242f2a4955928959e42af669342456ccdb54a0dfeb2dea9ffa5c8e58d9"
        "ad5ac869f8c20ee91b88a45c0966f99c8f4325636a20f580"},
    {73,
        "94a15f9265b12d9e46fc2ca6e56df7eaf9b1d4af57bfd485bca09918cd164a5edeefc413d2cfab53"
        "3ca2fbd3d05969eb5d4aaa0a6dd2ccc5a9efbad1209d0c61"},
    {135,
        "406581acb0d162b26c62395a9e616b419df076ac67956b5cc4b6616ff00f8f60809b8d3df427ff53"
        "c6906075c5ab42e125b6a27acc3a3825d18b8cce9353e342"},
    {145,
        "6056cd7b14495ac98334df7ced18d6546e9691ca654434121b1b42ef8633ca6fb32df069e8108586"
        "4e9f54b64878f50b5f9cc65049daa7eb94ef043275a1ac18"},
    {200,
        "1f96f9af5e35db390ef695a4b7f431b89cdc3a7003736302d01c3d264d75a4e52c4d090425f5a219"
        "65000e6cddb621feffb98a5725c088341adf2653842afa13"},
};

// Builds the case for one digest class, so that the four differ only in the type and the two
// answer tables. The spans do not own their answers, so the arrays passed in must live as long as
// the case; here they are constants of the file.
template<typename T>
DigestCase Sha3Case(
    std::span<const KnownAnswer> knownAnswers, std::span<const PatternAnswer> patternDigests)
{
    // The values are positional and must follow the order of DigestCase's fields. Digest size,
    // block size and kernel list come from T, so they cannot drift apart from the class. The null
    // pointer leaves out the wipe check that takes this place for SHA-224; the wipe test further
    // down calls its own check for each class directly.
    return {
        T::Class.Algorithm,
        T::Class.Id,
        T::Class,
        &T::ClassCheckKnownAnswers,
        [] { return std::unique_ptr<TDCP_hash>(std::make_unique<T>()); },
        T::DigestBytes,
        T::Rate,
        knownAnswers,
        patternDigests,
        "", // no bit counter: the class tests of the Merkle-Damgard family do not apply
        &CounterlessStateOf<T>,
        nullptr,
        KernelChoices(dcp::kKeccakKernels<T::Rate>),
        &ChosenKernelName<dcp::kKeccakKernels<T::Rate>>,
    };
}

// The four cases are named constants, not temporaries, because the suites and the name table below
// keep their addresses.
const DigestCase kSha3_224
    = Sha3Case<TDCP_sha3_224>(kSha3_224KnownAnswers, kSha3_224PatternDigests);
const DigestCase kSha3_256
    = Sha3Case<TDCP_sha3_256>(kSha3_256KnownAnswers, kSha3_256PatternDigests);
const DigestCase kSha3_384
    = Sha3Case<TDCP_sha3_384>(kSha3_384KnownAnswers, kSha3_384PatternDigests);
const DigestCase kSha3_512
    = Sha3Case<TDCP_sha3_512>(kSha3_512KnownAnswers, kSha3_512PatternDigests);

// The file stem of each member's NIST vectors, and hashlib's and OpenSSL's names for it.
struct Sha3Names
{
    // The key of the row, compared by address and not by content.
    const DigestCase* digestCase;
    // Follows the SHA3 folder in the path and is itself followed by names such as ShortMsg.rsp.
    const char* vectors;
    // Spelled with an underscore, as hashlib.new expects.
    const char* hashlib;
    // Spelled with a hyphen and without the leading dash, which the caller adds to make the
    // option.
    const char* openssl;
};
const Sha3Names kSha3Names[] = {
    {&kSha3_224, "SHA3_224", "sha3_224", "sha3-224"},
    {&kSha3_256, "SHA3_256", "sha3_256", "sha3-256"},
    {&kSha3_384, "SHA3_384", "sha3_384", "sha3-384"},
    {&kSha3_512, "SHA3_512", "sha3_512", "sha3-512"},
};

// Finds the row whose pointer is this very object, so a copy of a case would not be found even
// with equal contents. A fifth case needs a row in the table before the NIST test can run with it.
const Sha3Names& NamesOf(const DigestCase& digestCase)
{
    for (const Sha3Names& names : kSha3Names)
        if (names.digestCase == &digestCase)
            return names;
    // Throwing makes a case without a row fail its test with a reason, where a default row would
    // read another digest's files.
    throw std::logic_error("no names");
}

// A separate fixture type, so that the NIST test is a suite of its own beside the shared ones.
class Sha3PublishedVectors : public KernelTest
{
};

} // namespace

INSTANTIATE_TEST_SUITE_P(Sha3, DigestConformance,
    ::testing::ValuesIn(EveryKernel({&kSha3_224, &kSha3_256, &kSha3_384, &kSha3_512})),
    KernelCaseName);
// The agreement suite takes only the accelerated kernels, while the other two instantiations take
// every kernel.
INSTANTIATE_TEST_SUITE_P(Sha3, DigestKernelAgreement,
    ::testing::ValuesIn(EveryAcceleratedKernel({&kSha3_224, &kSha3_256, &kSha3_384, &kSha3_512})),
    KernelCaseName);
INSTANTIATE_TEST_SUITE_P(Sha3, Sha3PublishedVectors,
    ::testing::ValuesIn(EveryKernel({&kSha3_224, &kSha3_256, &kSha3_384, &kSha3_512})),
    KernelCaseName);

// NIST's byte-oriented short and long messages, and the Monte Carlo chain: each checkpoint is
// the digest after 1,000 digests of the previous digest.
TEST_P(Sha3PublishedVectors, ReproducesNistVectors)
{
    // For kSha3_256 the stem ends in /SHA3/SHA3_256, and the first file is SHA3_256ShortMsg.rsp.
    const std::string stem = PublishedVectorFolder() + "/SHA3/" + NamesOf(Case()).vectors;
    // One object digests all the messages in turn, so a digest that left something behind for the
    // next would show up as a mismatch.
    auto hash = Case().make();
    for (const char* file : {"ShortMsg.rsp", "LongMsg.rsp"}) {
        const std::vector<PublishedVector> vectors = ReadPublishedVectors(stem + file);
        // Keeps the test from passing on a file that gave few entries or none.
        EXPECT_GE(vectors.size(), 50u) << file;
        for (const PublishedVector& vector : vectors)
            ASSERT_EQ(DigestOf(*hash, vector.message, Case().digestBytes), vector.digestHex)
                << file << ", message of " << vector.message.size() << " bytes";
    }
    const MonteCarloVectors monte = ReadMonteCarloVectors(stem + "Monte.rsp");
    // With no checkpoints the loop below would compare nothing.
    ASSERT_FALSE(monte.digestsHex.empty());
    // Holds the message and, after each round, its digest. It is declared outside both loops
    // because a checkpoint goes on from where the last one ended.
    std::string md = monte.seed;
    // Large enough for SHA3-512; the shorter digests fill only the front.
    uint8_t digest[64];
    for (const std::string& checkpoint : monte.digestsHex) {
        for (int i = 0; i < 1000; ++i) {
            hash->Initialize();
            hash->AddBytes(md.data(), uint32_t(md.size()));
            hash->Finalize(digest);
            // Copies only the digest's own length. For SHA3-224 the next message must be 28 bytes,
            // and the unused rest of the buffer would change it.
            md.assign(reinterpret_cast<const char*>(digest), Case().digestBytes);
        }
        // Stops at the first wrong checkpoint, since those after it are digests of the wrong
        // value.
        ASSERT_EQ(HexOf(md.data(), md.size()), checkpoint);
    }
}

// Around every rate boundary up to three blocks, fed whole and in pieces, against Python's
// hashlib and OpenSSL.
TEST(Sha3, AgreesWithHashlibAndOpensslAtEveryBlockBoundary)
{
    for (const Sha3Names& names : kSha3Names) {
        const DigestCase& digestCase = *names.digestCase;
        // The rate differs from one digest to the next, so each gets files of its own; for 136
        // they run 0, 1, 135, 136, 137, 271 and so on up to 409 bytes.
        const PatternFiles files(BoundaryLengths(digestCase.blockSize));
        // Each peer is started once with all the paths, not once per file.
        const std::vector<std::string> hashlib
            = PeerDigests(HashlibCommand(names.hashlib), files.Paths());
        const std::vector<std::string> openssl
            = PeerDigests(std::string("openssl dgst -r -") + names.openssl, files.Paths());
        // Both lists are indexed by file below, so a peer that failed or printed too little must
        // end the test here.
        ASSERT_EQ(hashlib.size(), files.Lengths().size());
        ASSERT_EQ(openssl.size(), files.Lengths().size());
        auto hash = digestCase.make();
        for (std::size_t i = 0; i < files.Lengths().size(); ++i) {
            const std::size_t length = files.Lengths()[i];
            // Fed in every way once per length; the one result is then compared with both peers,
            // so a mismatch with only one of them points to that peer or its command.
            const std::string ours = DigestFedEveryWay(
                *hash, MessagePattern(length), digestCase.blockSize, digestCase.digestBytes);
            EXPECT_EQ(ours, hashlib[i]) << digestCase.name << ", " << length << " bytes";
            EXPECT_EQ(ours, openssl[i]) << digestCase.name << ", " << length << " bytes";
        }
    }
}

// Compares the class data with numbers written out by hand. The cases copy theirs from the
// classes, so without these literals a changed id, name or rate would go unnoticed here.
TEST(Sha3, ClassQueriesAndSelfTest)
{
    struct Row
    {
        const DigestCase* digestCase;
        int32_t id;
        const char* algorithm;
        int32_t bits;
        std::size_t rate;
    };
    // The rate is the 200-byte Keccak state less twice the digest: 200 - 2 * 28 = 144 for 224 bits
    // and 200 - 2 * 64 = 72 for 512.
    const Row rows[] = {
        {&kSha3_224, 32, "SHA3-224", 224, 144},
        {&kSha3_256, 33, "SHA3-256", 256, 136},
        {&kSha3_384, 34, "SHA3-384", 384, 104},
        {&kSha3_512, 35, "SHA3-512", 512, 72},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(row.digestCase->classInfo.Id, row.id);
        EXPECT_STREQ(row.digestCase->classInfo.Algorithm, row.algorithm);
        // HashSize counts bits, unlike digestBytes, which counts bytes.
        EXPECT_EQ(row.digestCase->classInfo.HashSize, row.bits);
        EXPECT_EQ(row.digestCase->blockSize, row.rate);
        EXPECT_TRUE(row.digestCase->classCheckKnownAnswers()) << row.algorithm;
        // An object made through the case must report the same id as its class data.
        EXPECT_EQ(row.digestCase->make()->Id(), row.id);
    }
}

TEST(Sha3, DestructionInTheMiddleOfAMessageWipesTheState)
{
    // A rate and 3 bytes more, 147 here, leave one block absorbed in the lanes and 3 bytes waiting
    // in the buffer, so both parts hold data that the destructor has to wipe.
    ExpectDestructionWipesWholeState<TDCP_sha3_224>(TDCP_sha3_224::Rate + 3);
    ExpectDestructionWipesWholeState<TDCP_sha3_256>(TDCP_sha3_256::Rate + 3);
    ExpectDestructionWipesWholeState<TDCP_sha3_384>(TDCP_sha3_384::Rate + 3);
    ExpectDestructionWipesWholeState<TDCP_sha3_512>(TDCP_sha3_512::Rate + 3);
}

// A whole rate is absorbed at once: the lanes change and nothing waits in the buffer; fewer bytes
// wait and leave the lanes as they are.
TEST(Sha3, AWholeRateIsAbsorbedAtOnce)
{
    TDCP_sha3_256 hash;
    hash.Initialize();
    hash.AddString(MessagePattern(3));
    EXPECT_EQ(hash.State().Index, 3u);
    // The lanes start at zero and change only when a block is absorbed, so zeros show that the 3
    // bytes are still only in the buffer.
    for (uint64_t lane : hash.State().CurrentHash)
        ASSERT_EQ(lane, 0u);
    // Starts afresh; without this the 3 waiting bytes would count towards the block and 3 of the
    // 139 would be left over in the buffer.
    hash.Initialize();
    hash.AddString(MessagePattern(TDCP_sha3_256::Rate));
    // The index is back at 0 and not at 136, so the full block did not wait for more input or for
    // Finalize.
    EXPECT_EQ(hash.State().Index, 0u);
    EXPECT_NE(hash.State().CurrentHash[0], 0u);
}
