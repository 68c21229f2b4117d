#include "conformance.h"
#include "digest/DCPsha256.h"
#include "sha2_zero_pages.h"

namespace {

std::unique_ptr<TDCP_hash> MakeSha256()
{
    return std::make_unique<TDCP_sha256>();
}

// Known answers: FIPS 180-2 appendices B.1, B.2 and B.3 (one million "a"); the empty message from
// python3 hashlib.
const DigestCase kSha256 {
    "SHA256",
    &MakeSha256,
    32,
    64,
    {
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
            "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {std::string(1000000, 'a'),
            "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
    },
    // python3 hashlib.sha256 over MessagePattern(length).
    {
        {0, "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {3, "13c425a746ac9e72be4760dd13b156260d7ad6ea6b8750fbf1c7b0d5a484b852"},
        {55, "b2ca0adc388a66d3a5a7f6541239331d5a867eede554e11262241271faaf36c5"},
        {56, "3768eff44f1df02704a832cf708935fbed9bb74d0714fbe75454c266c4e12856"},
        {63, "dc06ea9e456da9f9fc2276564018231c36196ff7745bf505fd7f503aec5c67fd"},
        {64, "b68fe543b0b5a544e32eb08712e697bfcd3a3cb491563c3b1cba112d378f4bdb"},
        {65, "587cdb9ad9be371721f2f84a84eb09f2b698ec19bbe2d7c222179996547a04a6"},
        {120, "00c666e960132985e9c99dc98bf25782df791138d0f1252b69781694ed97d693"},
        {129, "2c0b373b4a62770395098399a7d08ca18fce440e3b6c35a22e5910eaf515b72c"},
        {200, "db057a75ef112511a720d3e712bc7299cc1a3037fc53cd8fe11197fc6df0c6dc"},
    },
    &StateFieldBytes<TDCP_sha256>,
    &dcp::CpuFeatures::sha,
};

} // namespace

INSTANTIATE_DIGEST_CONFORMANCE(Sha256, kSha256);

TEST(Sha256, ClassQueriesFromClassAndInstance)
{
    TDCP_sha256 sha256;
    const TDCP_hash& base = sha256;
    EXPECT_EQ(TDCP_sha256::Class.Id, 28);
    EXPECT_STREQ(TDCP_sha256::Class.Algorithm, "SHA256");
    EXPECT_EQ(TDCP_sha256::Class.HashSize, 256);
    EXPECT_EQ(base.Id(), 28);
    EXPECT_TRUE(TDCP_sha256::ClassCheckKnownAnswers());
}

TEST(Sha256, DestructionInTheMiddleOfAMessageWipesTheState)
{
    ExpectDestructionWipesState<TDCP_sha256>();
}

// 2^29 bytes are 2^32 bits: the count leaves the low word of the counter. Fed in one call, the
// bits come from `size` shifted right by 29; fed as 2^29 - 1 bytes and 1 byte, from the carry out
// of the low word. The digest then shows that the high word sits in bytes 56 to 59 of the length
// field (the known answers show the low word in bytes 60 to 63).
TEST(Sha256, BitCounterCarriesIntoTheHighWord)
{
    constexpr uint32_t size = uint32_t(1) << 29;
    const ZeroPages zeros(size);
    // python3: hashlib.sha256(bytes(2**29)).hexdigest()
    const std::string expected = "9acca8e8c22201155389f65abbf6bc9723edc7384ead80503839f49dcc56d767";
    for (const uint32_t firstPiece : {size, size - 1}) {
        TDCP_sha256 sha256;
        sha256.Initialize();
        sha256.AddBytes(zeros.Data(), firstPiece);
        sha256.AddBytes(zeros.Data(), size - firstPiece);
        EXPECT_EQ(sha256.State().LenHi, 1u) << "first piece " << firstPiece;
        EXPECT_EQ(sha256.State().LenLo, 0u) << "first piece " << firstPiece;
        uint8_t digest[32];
        sha256.Finalize(digest);
        EXPECT_EQ(HexOf(digest, sizeof digest), expected) << "first piece " << firstPiece;
    }
}
