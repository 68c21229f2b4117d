/*
 * Describes MD5 to the shared conformance tests: expected digests, class queries, a factory, state
 * access and the list of kernels. A known answer carries a repeat count, so "1234567890" taken 8
 * times is the 80-digit message.
 */
#include "conformance.h"
#include "digest/DCPmd5.h"
#include "digest/md5_kernels.h"

namespace {

// RFC 1321 appendix A.5; one million "a" from python3 hashlib.
const KnownAnswer kKnownAnswers[] = {
    {"", 1, "d41d8cd98f00b204e9800998ecf8427e"},
    {"a", 1, "0cc175b9c0f1b6a831c399e269772661"},
    {"abc", 1, "900150983cd24fb0d6963f7d28e17f72"},
    {"message digest", 1, "f96b697d7cb7938d525a2f31aaf161d0"},
    {"abcdefghijklmnopqrstuvwxyz", 1, "c3fcd3d76192e4007dfb496cca67e13b"},
    {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", 1,
        "d174ab98d277d9f5a5611c2c9f419d9f"},
    {"1234567890", 8, "57edf4a22be3c955ac49da2e2107b67a"},
    {"a", 1000000, "7707d6ae4e027c70eea2a935c2296f21"},
};

// python3 hashlib.md5 over MessagePattern(length).
const PatternAnswer kPatternDigests[] = {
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
};

// The fields are matched by position, so their order must follow DigestCase. The first 16 is the
// class id and the second the digest length in bytes. Pattern lengths 55 and 56 lie on either side
// of a padding edge: 55 + 1 + 8 fills one 64-byte block, 56 needs a second.
const DigestCase kMd5 {
    "MD5",
    16,
    TDCP_md5::Class,
    &TDCP_md5::ClassCheckKnownAnswers,
    [] { return std::unique_ptr<TDCP_hash>(std::make_unique<TDCP_md5>()); },
    16,
    64,
    kKnownAnswers,
    kPatternDigests,
    "aa559b4e3523a6c931f08f4df52d58f2",
    &StateOf<TDCP_md5>,
    &ExpectDestructionWipesState<TDCP_md5>,
    KernelChoices(dcp::kMd5Kernels),
    &ChosenKernelName<dcp::kMd5Kernels>,
};

} // namespace

INSTANTIATE_DIGEST_CONFORMANCE(Md5, &kMd5);
