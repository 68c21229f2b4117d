#include "CpuFeatures.h"

#include <cpuid.h>
#include <cstdlib>
#include <cstring>

namespace dcp {
namespace {

CpuFeatures detect()
{
    CpuFeatures features;
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
    if (!__get_cpuid(1, &eax, &ebx, &ecx, &edx))
        return features;
    const bool ssse3 = (ecx & bit_SSSE3) != 0;
    const bool sse41 = (ecx & bit_SSE4_1) != 0;
    const bool osxsave = (ecx & bit_OSXSAVE) != 0;
    bool ymmEnabled = false;
    if (osxsave) {
        unsigned lo = 0, hi = 0;
        asm volatile("xgetbv" : "=a"(lo), "=d"(hi) : "c"(0));
        ymmEnabled = (lo & 0x6) == 0x6;
    }
    if (!__get_cpuid_count(7, 0, &eax, &ebx, &ecx, &edx))
        return features;
    features.sha = ssse3 && sse41 && (ebx & bit_SHA) != 0;
    features.avx2 = ymmEnabled && (ebx & bit_AVX2) != 0 && (ebx & bit_BMI) != 0
        && (ebx & bit_BMI2) != 0;
    return features;
}

bool portableFromEnvironment()
{
    const char* value = std::getenv("ORVEX_PORTABLE_DIGESTS");
    return value != nullptr && std::strcmp(value, "1") == 0;
}

const CpuFeatures kNone{};
bool forcedPortable = portableFromEnvironment();

} // namespace

const CpuFeatures& DetectedCpuFeatures()
{
    static const CpuFeatures features = detect();
    return features;
}

const CpuFeatures& ActiveCpuFeatures()
{
    return forcedPortable ? kNone : DetectedCpuFeatures();
}

void ForcePortableDigests(bool portable)
{
    forcedPortable = portable || portableFromEnvironment();
}

} // namespace dcp
