/*
 * Works out which x86 instruction set extensions the digest code may use. The processor is asked
 * once and the environment is read once, both on first use. The active set is what the processor
 * has, less what the environment masks, limited to what the program allows. It is held in one
 * static object, which AllowCpuFeatures replaces and ActiveCpuFeatures hands out by reference.
 */
#include "CpuFeatures.h"

#include <cpuid.h>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace dcp {
namespace {

CpuFeatures Detect()
{
    CpuFeatures features;
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
    if (!__get_cpuid(1, &eax, &ebx, &ecx, &edx))
        return features;
    const bool ssse3 = (ecx & bit_SSSE3) != 0;
    const bool sse41 = (ecx & bit_SSE4_1) != 0;
    const bool osxsave = (ecx & bit_OSXSAVE) != 0;
    const bool pclmul = (ecx & bit_PCLMUL) != 0;
    bool ymmEnabled = false;
    bool zmmEnabled = false;
    // xgetbv is an invalid instruction unless the OSXSAVE bit is set. It tells which registers the
    // system saves on a task switch; without that, wide registers cannot be used even if the
    // processor has them.
    if (osxsave) {
        unsigned lo = 0, hi = 0;
        asm volatile("xgetbv" : "=a"(lo), "=d"(hi) : "c"(0));
        // Bits 1 and 2 stand for the XMM and YMM state.
        ymmEnabled = (lo & 0x6) == 0x6;
        // The opmask registers and both halves of the upper ZMM state as well.
        zmmEnabled = (lo & 0xE6) == 0xE6;
    }
    // This overwrites the registers of leaf 1, so its bits had to be picked out above.
    if (!__get_cpuid_count(7, 0, &eax, &ebx, &ecx, &edx))
        return features;
    features.sha = ssse3 && sse41 && (ebx & bit_SHA) != 0;
    features.avx2
        = ymmEnabled && (ebx & bit_AVX2) != 0 && (ebx & bit_BMI) != 0 && (ebx & bit_BMI2) != 0;
    features.sse41 = ssse3 && sse41;
    // Builds on `avx2`, and `vpclmul` below on `avx512`, so the order of these assignments
    // matters.
    features.avx512 = zmmEnabled && features.avx2 && (ebx & bit_AVX512F) != 0
        && (ebx & bit_AVX512VL) != 0 && (ebx & bit_AVX512BW) != 0;
    features.pclmul = pclmul && sse41;
    features.vpclmul = features.avx512 && pclmul && (ecx & bit_VPCLMULQDQ) != 0;
    return features;
}

CpuFeatures MaskFromEnvironment()
{
    const char* portable = std::getenv("ORVEX_PORTABLE_DIGESTS");
    // This switch wins over the mask: with the value "1" every feature is masked and
    // ORVEX_CPU_MASK is not looked at.
    if (portable != nullptr && std::strcmp(portable, "1") == 0)
        return AllCpuFeatures();
    const char* mask = std::getenv("ORVEX_CPU_MASK");
    return mask != nullptr ? CpuFeaturesNamedBy(mask) : CpuFeatures {};
}

CpuFeatures Usable(const CpuFeatures& allowed)
{
    const CpuFeatures& detected = DetectedCpuFeatures();
    const CpuFeatures& masked = MaskedCpuFeatures();
    CpuFeatures usable;
    for (const CpuFeatureName& entry : kCpuFeatureNames)
        usable.*entry.feature
            = detected.*entry.feature && !(masked.*entry.feature) && allowed.*entry.feature;
    return usable;
}

CpuFeatures& Active()
{
    static CpuFeatures active = Usable(AllCpuFeatures());
    return active;
}

} // namespace

const CpuFeatures& DetectedCpuFeatures()
{
    static const CpuFeatures features = Detect();
    return features;
}

// `mask` must not be null. Names are split at commas and matched exactly, so a blank beside a
// comma spoils the match, and unknown names are ignored. "all" ends the scan at once: "x,all"
// first takes "x", then "all", and returns the full set.
CpuFeatures CpuFeaturesNamedBy(const char* mask)
{
    CpuFeatures named;
    std::string_view rest = mask;
    while (!rest.empty()) {
        const std::size_t comma = rest.find(',');
        const std::string_view name = rest.substr(0, comma);
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
        if (name == "all")
            return AllCpuFeatures();
        for (const CpuFeatureName& entry : kCpuFeatureNames)
            if (name == entry.name)
                named.*entry.feature = true;
    }
    return named;
}

const CpuFeatures& MaskedCpuFeatures()
{
    static const CpuFeatures masked = MaskFromEnvironment();
    return masked;
}

const CpuFeatures& ActiveCpuFeatures()
{
    return Active();
}

void AllowCpuFeatures(const CpuFeatures& allowed)
{
    // Computed afresh from the detected and masked sets, not from the active one, so a later call
    // can bring back features that an earlier one ruled out, though not masked ones.
    Active() = Usable(allowed);
}

CpuFeatures AllCpuFeatures()
{
    CpuFeatures all;
    for (const CpuFeatureName& entry : kCpuFeatureNames)
        all.*entry.feature = true;
    return all;
}

} // namespace dcp
