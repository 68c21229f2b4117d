/*
 * Describes SHA-384 and SHA-512 to the shared conformance tests, then checks the class they share,
 * TDCP_sha512base. Both digests work on 128-byte blocks and name the same kernel table; they
 * differ in class, digest length and expected values. The tests at the end show that the shared
 * base answers queries with empty values, refuses data even after Initialize and writes no digest,
 * and that SHA-384 does not give the first 48 bytes of SHA-512.
 */
#include "conformance.h"
#include "digest/DCPsha512.h"
#include "digest/sha512_kernels.h"

namespace {

// Gives every class the same factory signature, returning the base pointer. It also serves for
// TDCP_sha512base below, so that class has to stay constructible on its own.
template<typename T> std::unique_ptr<TDCP_hash> Make()
{
    return std::make_unique<T>();
}

// The two literals join into one message of 112 bytes. With the 0x80 byte and the 16-byte length
// field that makes 129, one more than a block holds, so the padding runs into a second block. Both
// known-answer tables use it.
const char* const kTwoBlockMessage
    = "abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklm"
      "noijklmnopjklmnopqklmnopqrlmnopqrsmnopqrstnopqrstu";

// Known answers: FIPS 180-2 appendices D.1, D.2 and D.3 (one million "a"); the empty message from
// python3 hashlib.
const KnownAnswer kSha384KnownAnswers[] = {
    {"abc", 1,
        "cb00753f45a35e8bb5a03d699ac65007272c32ab0eded1631a8b605a43ff5bed8086072ba1e7cc2358baec"
        "a1"
        "34c825a7"},
    {kTwoBlockMessage, 1,
        "09330c33f71147e83d192fc782cd1b4753111b173b3b05d22fa08086e3b0f712fcc7c71a557e2d"
        "b966c3e9fa91746039"},
    {"a", 1000000,
        "9d0e1809716474cb086e834e310a4a1ced149e9c00f248527972cec5704c2a5b07b8b3dc38"
        "ecc4ebae97ddd87f3d8985"},
    {"", 1,
        "38b060a751ac96384cd9327eb1b1e36a21fdb71114be07434c0cc7bf63f6e1da274edebfe76f65fbd51ad2"
        "f1"
        "4898b95b"},
};

// python3 hashlib.sha384 over MessagePattern(length).
const PatternAnswer kSha384PatternDigests[] = {
    {0,
        "38b060a751ac96384cd9327eb1b1e36a21fdb71114be07434c0cc7bf63f6e1da274edebfe76f65fbd51ad2"
        "f14898b95b"},
    {3,
        "ff8bb70d0dd61ada5c49f9e27132a70e0696be73d5f67c61d366aee3689d6052e5e1230fe89985cb542fb8"
        "da69524546"},
    {111,
        "ac3bd5606ba2d304c2f3e6e21efcaf4cf9a8d1a8812d41190e0f1a20d71ff9431bb0a7caeccebfc85e8854"
        "e9b90e49c2"},
    {112,
        "a3e142fab80e32a2584ea94c3b976d3010d521a90d59cd0cf8fdfc89f01519a98b497ba4dcf8097df073c6"
        "25ddfdfe43"},
    {127,
        "c76c630b9b18240c492c053ac457f7dbc5d54b66e7550261c96fe5ae7b85cd83a7f0100e37388ae2eda153"
        "6b3df163b0"},
    {128,
        "e8255a1641f505d1abf6c789adf361223d12e091fc76e2ba501002008249121f9dced50cbed9f83ed2d680"
        "d0e9ad8b63"},
    {129,
        "7fda30cc7355e6816c8237972c70e40854ce2857108d7d05d32ccfba3590ee04b0a88c2d54bf2148552a7c"
        "02c21dac7e"},
    {240,
        "4d4a669804c775359fea5a5b6d26088b2830cfa2670f782e8928408f4bd8eaa23f14a49788c571c0418e7b"
        "63ed9dde26"},
    {257,
        "970b09021e9cc418472d08e2917aa0cb3dddd43b095063ad48ffa6d5481cad758ac94e22e6eee385024c11"
        "2c6d142050"},
    {200,
        "ef12528eca05eb7736af4c02c3f00919ce8aebf43af088fe61a9c5eb96ef05e2ff5ba477313ff79a348377"
        "1e5bf59ac0"},
};

// Matched by position: 29 is the class id, 48 the digest length in bytes (96 hex digits) and 128
// the block size. The kernels are those of SHA-512, because the two algorithms share their
// compression function. Pattern length 111 is the last whose padding fits one block, since 111 + 1
// + 16 is 128; 112 needs a second.
const DigestCase kSha384 {
    "SHA384",
    29,
    TDCP_sha384::Class,
    &TDCP_sha384::ClassCheckKnownAnswers,
    &Make<TDCP_sha384>,
    48,
    128,
    kSha384KnownAnswers,
    kSha384PatternDigests,
    "4b631514998787c0a4b9ab56756f6a0ac1dc465b8c80da143a9bbb4981fb72ca2799e57788d6b274930ae5332e4fe5"
    "3f",
    &StateOf<TDCP_sha384>,
    &ExpectDestructionWipesState<TDCP_sha384>,
    KernelChoices(dcp::kSha512Kernels),
    &ChosenKernelName<dcp::kSha512Kernels>,
};

// Known answers: FIPS 180-2 appendices C.1, C.2 and C.3 (one million "a"); the empty message from
// python3 hashlib.
const KnownAnswer kSha512KnownAnswers[] = {
    {"abc", 1,
        "ddaf35a193617abacc417349ae20413112e6fa4e89a97ea20a9eeee64b55d39a2192992a274fc1a836ba3c"
        "2"
        "3a3feebbd454d4423643ce80e2a9ac94fa54ca49f"},
    {kTwoBlockMessage, 1,
        "8e959b75dae313da8cf4f72814fc143f8f7779c6eb9f7fa17299aeadb688901850"
        "1d289e4900f7e4331b99dec4b5433ac7d329eeb6dd26545e96e55b874be909"},
    {"a", 1000000,
        "e718483d0ce769644e2e42c7bc15b4638e1f98b13b2044285632a803afa973ebde0ff244877ea60a4cb043"
        "2ce577c31beb009c5c2c49aa2e4eadb217ad8cc09b"},
    {"", 1,
        "cf83e1357eefb8bdf1542850d66d8007d620e4050b5715dc83f4a921d36ce9ce47d0d13c5d85f2b0ff8318"
        "d2"
        "877eec2f63b931bd47417a81a538327af927da3e"},
};

// python3 hashlib.sha512 over MessagePattern(length).
const PatternAnswer kSha512PatternDigests[] = {
    {0,
        "cf83e1357eefb8bdf1542850d66d8007d620e4050b5715dc83f4a921d36ce9ce47d0d13c5d85f2b0ff8318"
        "d2877eec2f63b931bd47417a81a538327af927da3e"},
    {3,
        "141faa9a5c405bd6a06aab30ea1c62c6ef1be0ee18e021a3f590108802cb450b30cfd96eb0966fa64cc446"
        "b2415a7476ffd30dc3f0c124334835a705e71d4748"},
    {111,
        "72c2d5a9772b1473ff5865116426a3794d6cdd76331e67bf3cccf125bd1bfdd829904c3bf972e4ce8dc877"
        "67bc51cb06ef67a87b59205f0375b9710132c95914"},
    {112,
        "d058b2b14e3f3a9b8b914576250d7c1b2b92d5131af533368442b630a219c48a2c97dab22d3faf7554bcae"
        "58dc5249fa297bd7c258d6ec4e7158514f46962502"},
    {127,
        "d1b6418ae53af06b0ef85ee4b7f7b7ac6b300a4be2d2103ebf1662649de8f9c37eb66ca338fce74c1b60eb"
        "73c7dbf353c4826fbc08ca7d3d58d272f004094793"},
    {128,
        "73e456928289cc55e5cc09ae1544b43cb3cccba11f383e8d5191c556325fcda7d6c6bf9acdc750562d7fc0"
        "a1ee63b5d7376c14183e3392517270967a28b185e2"},
    {129,
        "7821a739e1b5dbf18964b2afe6470ace8d02264d1ba1ca845748bd82449dda3128e732145e83cbdcffb8bc"
        "1bfbc137153ed9baa6270c0376b4f8642bdcea808b"},
    {240,
        "b56b95ee996f3a4456eecb910dce749bf70395a6e80f719ee70fb7d0c5d0b12d1e8755039ce18d0770f01c"
        "cb9b3d1c23d4e762e6a29cfc70726de8b277eb5138"},
    {257,
        "adb75f8a5c25b6ab1944276845020ee3fa82285e20d83aeabeb10db33366671ddb47c9c98637d6254d6639"
        "eee09ded5ed703c753087fa236ae3804f7b5e1b254"},
    {200,
        "f696b5ae2948a424820c50c5fedf101db291cf7ebedad89e9009f6ea8e48a53dc8ed4d37d8abc3be4bfcd1"
        "8559a50dd30f0025071c8d631b3dbc02cc7aa8f1e3"},
};

// Differs from the SHA-384 case in its id, 30, its digest length of 64 bytes (128 hex digits), its
// class and its expected digests. Pattern length 240 needs a third block, as 240 + 17 is 257, and
// a message of 257 bytes is two full blocks and one byte.
const DigestCase kSha512 {
    "SHA512",
    30,
    TDCP_sha512::Class,
    &TDCP_sha512::ClassCheckKnownAnswers,
    &Make<TDCP_sha512>,
    64,
    128,
    kSha512KnownAnswers,
    kSha512PatternDigests,
    "df68d060d2adafc2c4794407118f8116d000715233b2550302115556380d1d5b018ebce1c7fa412a8bc5e01e097b33"
    "db64d1e9117b3f7bdd8925f09b6594590a",
    &StateOf<TDCP_sha512>,
    &ExpectDestructionWipesState<TDCP_sha512>,
    KernelChoices(dcp::kSha512Kernels),
    &ChosenKernelName<dcp::kSha512Kernels>,
};

} // namespace

// Takes the addresses of the two cases, which have static storage and so outlast the tests that
// use them.
INSTANTIATE_DIGEST_CONFORMANCE(Sha384Sha512, &kSha384, &kSha512);

// The shared base answers as TDCP_hash does, from the class and through an instance.
TEST(Sha384Sha512, TheSharedBaseAnswersAsTheContractBase)
{
    EXPECT_EQ(TDCP_sha512base::Class.Id, -1);
    // Class.Algorithm is a C string, so it is compared by content; EXPECT_EQ on two pointers would
    // compare addresses.
    EXPECT_STREQ(TDCP_sha512base::Class.Algorithm, "");
    EXPECT_EQ(TDCP_sha512base::Class.HashSize, -1);
    EXPECT_FALSE(TDCP_sha512base::ClassCheckKnownAnswers());
    // Held as TDCP_hash, so the queries below go through the base interface and must agree with
    // the class constants above.
    const std::unique_ptr<TDCP_hash> base = Make<TDCP_sha512base>();
    EXPECT_EQ(base->Id(), -1);
    EXPECT_EQ(base->Algorithm(), "");
    EXPECT_EQ(base->HashSize(), -1);
    EXPECT_FALSE(base->CheckKnownAnswers());
}

TEST(Sha384Sha512, TheSharedBaseNeverBecomesInitialized)
{
    TDCP_sha512base base;
    // Initialize may be called on the shared base but leaves it uninitialized, which is why both
    // ways of adding data below throw.
    base.Initialize();
    EXPECT_FALSE(base.Initialized());
    EXPECT_THROW(base.AddString("abc"), EDCP_hash);
    // Adding nothing is refused too, so the check for initialization must come before any early
    // return for empty input.
    EXPECT_THROW(base.AddBytes(nullptr, 0), EDCP_hash);

    uint8_t area[64];
    // Fills the area with a marker so that any byte Finalize writes shows up. The 64 bytes have
    // room for the longer of the two digests.
    std::memset(area, 0x5C, sizeof area);
    base.Finalize(area);
    for (uint8_t b : area)
        ASSERT_EQ(b, 0x5C);
    // After the refused calls and Finalize, the state fields must hold nothing but zeros.
    for (uint8_t b : StateOf<TDCP_sha512base>(base).fieldBytes)
        ASSERT_EQ(b, 0);
}

// SHA-384 starts from other initial values, so it is not SHA-512 cut short.
TEST(Sha384Sha512, Sha384IsNotAPrefixOfSha512)
{
    TDCP_sha384 sha384;
    TDCP_sha512 sha512;
    // The elements are all spelled as std::string because a braced list in a range-for needs a
    // single element type. The 200-byte pattern adds a message longer than one block.
    for (const std::string& message : {std::string(), std::string("abc"), MessagePattern(200)}) {
        const std::string digest512 = DigestOf(sha512, message, 64);
        // Digests are compared as hex text, two digits a byte, so the first 48 bytes of SHA-512
        // are 96 characters. For "abc" the two sides begin cb00753f and ddaf35a1.
        EXPECT_NE(DigestOf(sha384, message, 48), digest512.substr(0, 96))
            << "message of " << message.size() << " bytes";
    }
}
