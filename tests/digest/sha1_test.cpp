/*
 * Describes SHA-1 to the shared conformance tests, pairing expected digests with the class, its
 * factory, its state access and its kernels. The 56-byte known answer is the shortest length whose
 * padding needs a second block.
 */
#include "conformance.h"
#include "digest/DCPsha1.h"
#include "digest/sha1_kernels.h"

namespace {

// FIPS 180-1 appendices A, B and C ("abc", the 56-byte message, one million "a"); the others from
// python3 hashlib.
const KnownAnswer kKnownAnswers[] = {
    {"abc", 1, "a9993e364706816aba3e25717850c26c9cd0d89d"},
    {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq", 1,
        "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
    {"a", 1000000, "34aa973cd4c4daa4f61eeb2bdbad27316534016f"},
    {"", 1, "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
    {"message digest", 1, "c12252ceda8be8994d5fa0290a47231c1d16aae3"},
};

// python3 hashlib.sha1 over MessagePattern(length).
const PatternAnswer kPatternDigests[] = {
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
};

// Matched by position: 2 is the class id, 20 the digest length in bytes (40 hex digits) and 64 the
// block size. The kernel list and the name lookup at the end both take dcp::kSha1Kernels and have
// to stay on the same table.
const DigestCase kSha1 {
    "SHA1",
    2,
    TDCP_sha1::Class,
    &TDCP_sha1::ClassCheckKnownAnswers,
    [] { return std::unique_ptr<TDCP_hash>(std::make_unique<TDCP_sha1>()); },
    20,
    64,
    kKnownAnswers,
    kPatternDigests,
    "5b088492c9f4778f409b7ae61477dec124c99033",
    &StateOf<TDCP_sha1>,
    &ExpectDestructionWipesState<TDCP_sha1>,
    KernelChoices(dcp::kSha1Kernels),
    &ChosenKernelName<dcp::kSha1Kernels>,
};

} // namespace

INSTANTIATE_DIGEST_CONFORMANCE(Sha1, &kSha1);
