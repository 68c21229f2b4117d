/*
 * Describes SHA-256 to the shared conformance tests, pairing expected digests with the class, its
 * factory, its state access and its kernels. The pattern lengths sit around block and padding
 * edges: 120 + 1 + 8 is 129, one byte too many for two blocks, and a message of 129 bytes is two
 * full blocks and one byte.
 */
#include "conformance.h"
#include "digest/DCPsha256.h"
#include "digest/sha256_kernels.h"

namespace {

// FIPS 180-2 appendices B.1, B.2 and B.3 (one million "a"); the empty message from python3 hashlib.
const KnownAnswer kKnownAnswers[] = {
    {"abc", 1, "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
    {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq", 1,
        "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
    {"a", 1000000, "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    {"", 1, "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
};

// python3 hashlib.sha256 over MessagePattern(length).
const PatternAnswer kPatternDigests[] = {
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
};

// Matched by position: 28 is the class id, 32 the digest length in bytes and 64 the block size.
// The lambda names std::unique_ptr<TDCP_hash> because its return type is deduced and would
// otherwise be a pointer to the derived class.
const DigestCase kSha256 {
    "SHA256",
    28,
    TDCP_sha256::Class,
    &TDCP_sha256::ClassCheckKnownAnswers,
    [] { return std::unique_ptr<TDCP_hash>(std::make_unique<TDCP_sha256>()); },
    32,
    64,
    kKnownAnswers,
    kPatternDigests,
    "9acca8e8c22201155389f65abbf6bc9723edc7384ead80503839f49dcc56d767",
    &StateOf<TDCP_sha256>,
    &ExpectDestructionWipesState<TDCP_sha256>,
    KernelChoices(dcp::kSha256Kernels),
    &ChosenKernelName<dcp::kSha256Kernels>,
};

} // namespace

INSTANTIATE_DIGEST_CONFORMANCE(Sha256, &kSha256);
