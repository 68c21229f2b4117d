#pragma once

// The one seam where the digest engine chooses between its portable compression functions and the
// kernels for particular x86-64 instruction sets. The CPU is asked once. ORVEX_CPU_MASK in the
// environment hides features by their names here, comma-separated ("sha,avx2"; "all" hides every
// one), so tests and benchmarks reach each kernel on one machine; ORVEX_PORTABLE_DIGESTS=1, the
// older switch, hides them all. Tests may narrow the features further.

namespace dcp {

struct CpuFeatures
{
    bool sha = false; // "sha": SHA extensions (SHA-1, SHA-256), with SSE4.1 and SSSE3
    bool avx2 = false; // "avx2": AVX2 with BMI1 and BMI2
    bool sse41 = false; // "sse41": SSE4.1 with SSSE3
    bool avx512 = false; // "avx512": AVX-512 F, VL and BW, with AVX2
    bool pclmul = false; // "pclmul": carry-less multiplication (PCLMULQDQ) with SSE4.1
    bool vpclmul = false; // "vpclmul": VPCLMULQDQ on 512-bit registers, with AVX-512 F, VL and BW
};

// The names ORVEX_CPU_MASK knows, in the order of the fields above.
struct CpuFeatureName
{
    const char* name;
    bool CpuFeatures::*feature;
};
inline constexpr CpuFeatureName kCpuFeatureNames[] = {
    {"sha", &CpuFeatures::sha},
    {"avx2", &CpuFeatures::avx2},
    {"sse41", &CpuFeatures::sse41},
    {"avx512", &CpuFeatures::avx512},
    {"pclmul", &CpuFeatures::pclmul},
    {"vpclmul", &CpuFeatures::vpclmul},
};

// What this CPU offers, asked once.
const CpuFeatures& DetectedCpuFeatures();

// The features that a mask text ("sha,avx2", "all") names; unknown names are ignored.
CpuFeatures CpuFeaturesNamedBy(const char* mask);

// What the environment's mask hides.
const CpuFeatures& MaskedCpuFeatures();

// What the engine may use now: detected, not masked by the environment, and allowed by the last
// AllowCpuFeatures (every feature unless a test narrowed them).
const CpuFeatures& ActiveCpuFeatures();

// Allows only `allowed` of the detected and unmasked features; AllowCpuFeatures(AllCpuFeatures())
// returns to what the CPU and the environment allow. Meant for tests; not for use while another
// thread digests.
void AllowCpuFeatures(const CpuFeatures& allowed);
CpuFeatures AllCpuFeatures();

} // namespace dcp
