/*
 * Turns digest cases and their kernels into parameterised tests and gives those tests their
 * messages, hex texts and names. A kernel test first asks whether this machine can run its kernel
 * and skips if not, then narrows the allowed CPU features until the case's own choice is that
 * kernel. Digests made afterwards go through a fresh component and come back as lowercase hex. The
 * allowed features are shared by the whole process, so the teardown must restore them before
 * another test runs.
 */
#include "conformance.h"

#include <cctype>

std::string KnownAnswer::Message() const
{
    std::string message;
    message.reserve(text.size() * repeat);
    for (std::size_t i = 0; i < repeat; ++i)
        message += text;
    return message;
}

std::string MessagePattern(std::size_t length)
{
    std::string message(length, '\0');
    // The i >> 8 term keeps one 256-byte block from repeating the last: byte 0 is 13, while byte
    // 256 is (42752 + 1 + 13) & 0xFF = 14.
    for (std::size_t i = 0; i < length; ++i)
        message[i] = char((i * 167 + (i >> 8) + 13) & 0xFF);
    return message;
}

std::string HexOf(const void* bytes, std::size_t n)
{
    static const char digits[] = "0123456789abcdef";
    const auto* p = static_cast<const uint8_t*>(bytes);
    std::string text;
    for (std::size_t i = 0; i < n; ++i) {
        text += digits[p[i] >> 4];
        text += digits[p[i] & 15];
    }
    return text;
}

std::string DigestOf(TDCP_hash& hash, std::string_view message, std::size_t digestBytes)
{
    // Finalize writes here unchecked, so no digest may exceed 64 bytes, nor may digestBytes.
    uint8_t digest[64] = {};
    hash.Initialize();
    hash.AddBytes(message.data(), uint32_t(message.size()));
    hash.Finalize(digest);
    return HexOf(digest, digestBytes);
}

namespace {

// The results point at the given cases and their kernel entries, which must outlive them. Without
// the portable kernels, entries whose needs is null are dropped.
std::vector<KernelCase> KernelsOf(std::initializer_list<const DigestCase*> cases, bool withPortable)
{
    std::vector<KernelCase> kernelCases;
    for (const DigestCase* digestCase : cases)
        for (const KernelChoice& kernel : digestCase->kernels)
            if (withPortable || kernel.needs != nullptr)
                kernelCases.push_back({digestCase, &kernel});
    return kernelCases;
}

const char* FeatureName(bool dcp::CpuFeatures::*feature)
{
    for (const dcp::CpuFeatureName& entry : dcp::kCpuFeatureNames)
        if (entry.feature == feature)
            return entry.name;
    return "?";
}

} // namespace

std::vector<KernelCase> EveryKernel(std::initializer_list<const DigestCase*> cases)
{
    return KernelsOf(cases, true);
}

std::vector<KernelCase> EveryAcceleratedKernel(std::initializer_list<const DigestCase*> cases)
{
    return KernelsOf(cases, false);
}

// An empty text means the kernel can run. Detection is asked before the mask, so the mask is
// blamed only for a feature the CPU has.
std::string KernelUnavailable(const KernelChoice& kernel)
{
    if (kernel.needs == nullptr)
        return {};
    if (!(dcp::DetectedCpuFeatures().*kernel.needs))
        return std::string("this CPU lacks ") + FeatureName(kernel.needs) + " for the "
            + kernel.name + " kernel";
    if (dcp::MaskedCpuFeatures().*kernel.needs)
        return std::string("the environment's mask hides ") + FeatureName(kernel.needs)
            + " for the " + kernel.name + " kernel";
    return {};
}

void AllowKernelFeatures(const KernelChoice& kernel)
{
    dcp::CpuFeatures allowed;
    if (kernel.needs != nullptr)
        allowed.*kernel.needs = true;
    dcp::AllowCpuFeatures(allowed);
}

void KernelTest::SetUp()
{
    const KernelChoice& kernel = *GetParam().kernel;
    if (const std::string unavailable = KernelUnavailable(kernel); !unavailable.empty())
        GTEST_SKIP() << unavailable;
    UseKernel(kernel);
}

void KernelTest::TearDown()
{
    dcp::AllowCpuFeatures(dcp::AllCpuFeatures());
}

void KernelTest::UseKernel(const KernelChoice& kernel) const
{
    AllowKernelFeatures(kernel);
    // A failure here is fatal, so when SetUp calls this the test body doesn't run on the wrong
    // kernel.
    ASSERT_STREQ(Case().chosenKernel(), kernel.name);
}

std::string DigestConformance::Digest(std::string_view message) const
{
    return DigestOf(*Make(), message, Case().digestBytes);
}

std::string DigestConformance::PatternDigest(std::size_t length) const
{
    for (const auto& [patternLength, hex] : Case().patternDigests)
        if (patternLength == length)
            return std::string(hex);
    // This failure doesn't stop the test; the caller goes on with an empty text.
    ADD_FAILURE() << Case().name << " has no pattern digest of length " << length;
    return {};
}

std::vector<uint8_t> DigestConformance::StateBytes(const TDCP_hash& hash) const
{
    return Case().state(hash).fieldBytes;
}

namespace {

// A test name of the class's Algorithm text: "SHA3-256" becomes "SHA3_256".
std::string TestNameOf(std::string text)
{
    for (char& c : text)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return text;
}

} // namespace

std::string KernelCaseName(const ::testing::TestParamInfo<KernelCase>& info)
{
    // GoogleTest accepts only letters, digits and underscores in these names, hence the
    // replacement.
    return TestNameOf(std::string(info.param.digestCase->name) + "_" + info.param.kernel->name);
}

std::string DigestCaseName(const ::testing::TestParamInfo<const DigestCase*>& info)
{
    return TestNameOf(info.param->name);
}
