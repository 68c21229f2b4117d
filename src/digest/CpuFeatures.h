#pragma once

// The one seam where the digest engine chooses between its portable compression functions and the
// kernels for particular x86-64 instruction sets. The CPU is asked once; ORVEX_PORTABLE_DIGESTS=1
// in the environment forces the portable paths, and tests may force either choice.

namespace dcp {

struct CpuFeatures {
    bool sha = false;  // SHA extensions (SHA-1, SHA-256), with SSE4.1 and SSSE3
    bool avx2 = false; // AVX2 with BMI1 and BMI2
};

// What this CPU offers, asked once.
const CpuFeatures& DetectedCpuFeatures();

// What the engine may use now: the detected features, or none when the portable paths are forced.
const CpuFeatures& ActiveCpuFeatures();

// Forces the portable paths (true) or returns to what the CPU and the environment allow (false).
// Meant for tests; not for use while another thread digests.
void ForcePortableDigests(bool portable);

} // namespace dcp
