#pragma once

#include "DCPcrypt2.h"
#include "FileDigest.h"
#include "platform/base/DigestAlgorithms.h"

#include <array>
#include <memory>

// A new component of the algorithm, from the factory table in DigestComponentSet.cpp.
std::unique_ptr<TDCP_hash> MakeDigestComponent(TDigestAlgorithm algorithm);
// Sets the length of the digests the algorithm's component gives from its next Initialize: its
// width, or another that its row takes (TDigestAlgorithmRow::TakesBits) where the component can
// give it. False, and nothing changed, for any other length.
bool SetDigestBits(TDigestAlgorithm algorithm, TDCP_hash& component, unsigned bits);
// The name of the kernel the algorithm's components use under the active CPU features:
// "shani", "avx2", "portable".
const char* DigestKernelName(TDigestAlgorithm algorithm);

// One instance of each algorithm's digest component, for a user that digests on its own (a
// worker thread, a benchmark).
class TDigestComponentSet
{
public:
    TDigestComponentSet();

    TDigestComponents All() const { return all_; }

private:
    std::array<std::unique_ptr<TDCP_hash>, DigestAlgorithmCount> owned_;
    TDigestComponents all_ {};
};
