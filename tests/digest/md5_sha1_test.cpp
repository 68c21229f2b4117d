/*
 * Describes MD5 and SHA-1 to the shared conformance tests, with one table of properties and
 * expected digests for each. Tests of its own then look at the class constants, the wiping of
 * state on destruction, and how input moves through the 64-byte block buffer. The tables hold a
 * factory instead of an object, so instances are made from them as TDCP_hash.
 */
#include "conformance.h"
#include "digest/DCPmd5.h"
#include "digest/DCPsha1.h"

namespace {

// Returns the digest as a pointer to its base, so that every instantiation has the same signature
// and its address fits the same table field. Deleting through that pointer relies on TDCP_hash
// having a virtual destructor.
template<typename T> std::unique_ptr<TDCP_hash> Make()
{
    return std::make_unique<T>();
}

// Has to stay above kMd5 and kSha1, which use it: objects at namespace scope are initialized in
// the order of their definitions. The length is exactly 15625 blocks of 64 bytes, so the padding
// falls in a block of its own.
const std::string kMillionA(1000000, 'a');

// Known answers: RFC 1321 appendix A.5; one million "a" from python3 hashlib.
const DigestCase kMd5 {
    "MD5",
    &Make<TDCP_md5>,
    16,
    64,
    {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
            "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
            "57edf4a22be3c955ac49da2e2107b67a"},
        {kMillionA, "7707d6ae4e027c70eea2a935c2296f21"},
    },
    // python3 hashlib.md5 over MessagePattern(length).
    {
        {0, "d41d8cd98f00b204e9800998ecf8427e"},
        {55, "63f2b43e0234f014ba086687f7ec7e4d"},
        {56, "129a7df2069f6dcc689cbeed82142a42"},
        {63, "95ae047ff945b6702ed7bd87e7ccd08d"},
        {64, "0741d4196478884c19bf239ab5442e2f"},
        {65, "913e0b1e4763382ffb6125227bb42e56"},
        {120, "75084d12b3187adcd38eea577ba05cdd"},
        {129, "be04c254e90b4c572685a02d1a10db90"},
        {200, "f68674f3c396bf12dbb87682c1cd9a07"},
        {1000, "be17587f292003c2aeeed83ed66ea738"},
    },
    &StateFieldBytes<TDCP_md5>,
};

// Known answers: FIPS 180-1 appendices A, B and C ("abc", the 56-byte message, one million "a");
// the others from python3 hashlib.
const DigestCase kSha1 {
    "SHA1",
    &Make<TDCP_sha1>,
    20,
    64,
    {
        {"abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
            "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
        {kMillionA, "34aa973cd4c4daa4f61eeb2bdbad27316534016f"},
        {"", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
        {"message digest", "c12252ceda8be8994d5fa0290a47231c1d16aae3"},
    },
    // python3 hashlib.sha1 over MessagePattern(length).
    {
        {0, "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
        {55, "f223d32a2821747cda0c953869fd4e80cca94476"},
        {56, "a4e4673ac7e9635f02f2290c408782276f2b74f3"},
        {63, "a2659af75500214170228bc208373a7fa71187db"},
        {64, "03876d2bfc87786e413d3db303deb59e5eb0e44a"},
        {65, "cc2db95e81ddadc0da1832c505d12f06b2a81582"},
        {120, "04e6fb9a58832afb30aaa51a8e30ee17316de414"},
        {129, "e6f246cf931fda6987bd840cf4c98fe93b950714"},
        {200, "5226efcec2c9809bbd4e422a1a0e940306246169"},
        {1000, "3cb67fa2c5861a03918148ce4ee9707d5180bc26"},
    },
    &StateFieldBytes<TDCP_sha1>,
    &dcp::CpuFeatures::sha,
};

} // namespace

INSTANTIATE_DIGEST_CONFORMANCE(Md5Sha1, kMd5, kSha1);

TEST(Md5Sha1, ClassQueriesFromClassAndInstance)
{
    TDCP_md5 md5;
    TDCP_sha1 sha1;
    const TDCP_hash& md5Base = md5;
    const TDCP_hash& sha1Base = sha1;
    EXPECT_EQ(TDCP_md5::Class.Id, 16);
    EXPECT_STREQ(TDCP_md5::Class.Algorithm, "MD5");
    // HashSize counts bits, while the table above gives the digest length in bytes: 128 here
    // against 16 there.
    EXPECT_EQ(TDCP_md5::Class.HashSize, 128);
    EXPECT_EQ(md5Base.Id(), 16);
    EXPECT_EQ(TDCP_sha1::Class.Id, 2);
    EXPECT_STREQ(TDCP_sha1::Class.Algorithm, "SHA1");
    EXPECT_EQ(TDCP_sha1::Class.HashSize, 160);
    EXPECT_EQ(sha1Base.Id(), 2);
    EXPECT_TRUE(TDCP_md5::ClassCheckKnownAnswers());
    EXPECT_TRUE(TDCP_sha1::ClassCheckKnownAnswers());
}

TEST(Md5Sha1, DestructionInTheMiddleOfAMessageWipesTheState)
{
    ExpectDestructionWipesState<TDCP_md5>();
    ExpectDestructionWipesState<TDCP_sha1>();
}

// Looks at the state before any Finalize, so what it sees comes from the adding of data alone.
// LenLo counts bits: 64 bytes give 512. Index is the fill of the block buffer, back at 0 once the
// block is used up, and the first chaining word has left MD5's initial value.
TEST(Md5Sha1, AFullBlockIsCompressedAtOnceAndCounted)
{
    const std::string block = MessagePattern(64);
    TDCP_md5 md5;
    md5.Initialize();
    md5.AddString(block);
    EXPECT_EQ(md5.State().Index, 0u);
    EXPECT_EQ(md5.State().LenLo, 512u);
    EXPECT_NE(md5.State().CurrentHash[0], 0x67452301u);

    TDCP_sha1 sha1;
    sha1.Initialize();
    // The opposite case: three bytes, or 24 bits, do not fill a block. They wait in the buffer
    // with Index at 3, and the last chaining word is still SHA-1's initial value.
    sha1.AddString(block.substr(0, 3));
    EXPECT_EQ(sha1.State().Index, 3u);
    EXPECT_EQ(sha1.State().LenLo, 24u);
    EXPECT_EQ(sha1.State().CurrentHash[4], 0xC3D2E1F0u);
}
