/*
 * Describes XXH3 and XXH128 as two cases of the stream conformance suite and instantiates it for
 * both. Each case ties a table of expected digests to the class's functions and to the kernel
 * list, which the two share. The suite then runs every case through each kernel in that list, and
 * skips those this machine cannot run.
 */
#include "digest/DCPxxh3.h"
#include "digest/xxh3_kernels.h"
#include "stream_conformance.h"

namespace {

// xxhsum -H3 and -H2 (Debian's xxhash 0.8.1) of MessagePattern(length): around the lengths where
// the library changes course (16, 128 and 240 bytes), its 64-byte stripes, its 256-byte buffer
// and its 1024-byte blocks.
const PatternAnswer kXxh3Patterns[] = {
    {0, "2d06800538d394c2"},
    {1, "8a21d78b1538b1c0"},
    {3, "5f1fa6d2a3aa5a3b"},
    {4, "a8a9b82c81542a43"},
    {8, "67b8f67a80d308a6"},
    {9, "7df166798fe37670"},
    {16, "c0967fee676a5837"},
    {17, "bc307578d06e9d93"},
    {128, "a45617bfe9bb88d6"},
    {129, "4ca31f6b2cfd9a3e"},
    {240, "2817ed3cdf9547e7"},
    {241, "02f838dd48200ee8"},
    {255, "d084c9edabd7749c"},
    {256, "c67d143ec3572269"},
    {257, "a7a2c988a2e9895a"},
    {300, "ec54d9abd8c639f7"},
    {1023, "49376fece9060357"},
    {1024, "cf540fab21a7c450"},
    {1025, "644352a0f6e9bd3a"},
    {2048, "1e020a99c21d4de9"},
    {4097, "68fcc8c3786a37a0"},
    {65536, "bc50b00773abe489"},
    {100003, "ebcc711e421be39f"},
};

// For the lengths 1 and 3, and from 241 up, the last 16 digits equal the XXH3 value of the same
// length: at 300 both end in ec54d9abd8c639f7. From 4 to 240 they differ, so neither table can be
// derived from the other. The suite looks up lengths 0 and 300 by name, so both entries must stay.
const PatternAnswer kXxh128Patterns[] = {
    {0, "99aa06d3014798d86001c324468d497f"},
    {1, "79d2c79e874f72cd8a21d78b1538b1c0"},
    {3, "27056158676515d75f1fa6d2a3aa5a3b"},
    {4, "18bec2df875b7d35cb8c01d87ee4bb85"},
    {8, "5ee08611acaf82709987b0f6a787fcff"},
    {9, "d7b1b30e3925aea8d5d74fb50dabf9a3"},
    {16, "aefc4c7b6b2355e8ff22986fb4aba31b"},
    {17, "f600c8a98b27cda20dfdb8ed0de7262a"},
    {128, "9b0e839b5061f424572dd69bd15cdb73"},
    {129, "485b2b823d90afa95a753049f4b49d33"},
    {240, "5d572fc255e19c13dfd310866e8ad632"},
    {241, "7fb50ebce4e0117802f838dd48200ee8"},
    {255, "9a838b02645d81c9d084c9edabd7749c"},
    {256, "1a9ea0bf440f5eb2c67d143ec3572269"},
    {257, "ebe2553f68f9c52da7a2c988a2e9895a"},
    {300, "100e4e01c3160300ec54d9abd8c639f7"},
    {1023, "b29f72de55073a5b49376fece9060357"},
    {1024, "aa627ca943c5ee3dcf540fab21a7c450"},
    {1025, "cfdff0a53c08b6e3644352a0f6e9bd3a"},
    {2048, "cae57386487396351e020a99c21d4de9"},
    {4097, "caf8957bb3f960f868fcc8c3786a37a0"},
    {65536, "0db39ad646c1df3dbc50b00773abe489"},
    {100003, "f70dfadf077d1721ebcc711e421be39f"},
};

// The initialisers follow the member order of StreamDigestCase. The 8 is the digest size in bytes,
// which matches the 16 hex digits of each table entry.
const StreamDigestCase kXxh3
    = {"XXH3", TDCP_xxh3::Class, &TDCP_xxh3::ClassCheckKnownAnswers, &Make<TDCP_xxh3>, 8,
        kXxh3Patterns, &StateOfStream<TDCP_xxh3>, &ExpectStreamDestructionWipes<TDCP_xxh3>,
        KernelChoices(dcp::kXxh3Kernels), &ChosenKernelName<dcp::kXxh3Kernels>};

// Twice the digest size of XXH3, but the same kernel list and the same function to name the chosen
// kernel.
const StreamDigestCase kXxh128
    = {"XXH128", TDCP_xxh128::Class, &TDCP_xxh128::ClassCheckKnownAnswers, &Make<TDCP_xxh128>, 16,
        kXxh128Patterns, &StateOfStream<TDCP_xxh128>, &ExpectStreamDestructionWipes<TDCP_xxh128>,
        KernelChoices(dcp::kXxh3Kernels), &ChosenKernelName<dcp::kXxh3Kernels>};

} // namespace

// The suite keeps these addresses, which is why the cases are namespace-scope constants and not
// temporaries.
INSTANTIATE_STREAM_CONFORMANCE(Xxh3, &kXxh3, &kXxh128);
