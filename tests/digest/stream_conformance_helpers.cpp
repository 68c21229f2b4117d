/*
 * Pairs each digest case with its kernels to make the suite's parameters, and gives the fixture
 * its kernel selection and the digest helpers that the test bodies call.
 */
#include "stream_conformance.h"

std::vector<StreamKernelCase> EveryStreamKernel(
    std::initializer_list<const StreamDigestCase*> cases)
{
    // The pairs point into the cases and their kernel vectors, so both must stay alive and
    // unchanged until the tests have run.
    std::vector<StreamKernelCase> kernelCases;
    for (const StreamDigestCase* digestCase : cases)
        for (const KernelChoice& kernel : digestCase->kernels)
            kernelCases.push_back({digestCase, &kernel});
    return kernelCases;
}

std::string StreamKernelCaseName(const ::testing::TestParamInfo<StreamKernelCase>& info)
{
    return std::string(info.param.digestCase->name) + "_" + info.param.kernel->name;
}

void StreamConformance::SetUp()
{
    const KernelChoice& kernel = *GetParam().kernel;
    if (const std::string unavailable = KernelUnavailable(kernel); !unavailable.empty())
        GTEST_SKIP() << unavailable;
    AllowKernelFeatures(kernel);
    // Without this check a test could pass while running another kernel than the one it is named
    // after.
    ASSERT_STREQ(Case().chosenKernel(), kernel.name);
}

void StreamConformance::TearDown()
{
    // GoogleTest calls this after a skipped or failed SetUp too, so the narrowed features do not
    // reach the next test.
    dcp::AllowCpuFeatures(dcp::AllCpuFeatures());
}

std::string StreamConformance::PatternDigest(std::size_t length) const
{
    for (const auto& [patternLength, hex] : Case().patternDigests)
        if (patternLength == length)
            return std::string(hex);
    ADD_FAILURE() << Case().name << " has no pattern digest of length " << length;
    return {};
}

std::string StreamConformance::DigestInPieces(std::string_view message, std::size_t piece) const
{
    auto hash = Make();
    uint8_t digest[64] = {};
    hash->Initialize();
    // A step of 0 would never advance the loop below.
    if (piece == 0)
        piece = std::max<std::size_t>(message.size(), 1);
    for (std::size_t at = 0; at < message.size(); at += piece)
        hash->AddBytes(message.data() + at, uint32_t(std::min(piece, message.size() - at)));
    hash->Finalize(digest);
    return HexOf(digest, Case().digestBytes);
}
