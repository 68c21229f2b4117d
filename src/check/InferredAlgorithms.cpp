/*
 * Keeps, for each digest width, the algorithm a list's files have shown and how many files were
 * probed for it. Probed and Shown record what was found, and First and Others turn it into the
 * order of tries. AlgorithmGivingValue makes the tries themselves and records nothing, so its
 * result counts for later files only once it is passed to Probed or Shown.
 */
#include "InferredAlgorithms.h"

#include "check/CheckedRows.h"

namespace {

// The messages of a try are not the user's: a file that cannot be read fails its row as it is.
class TQuietReporter : public TFileDigestReporter
{
public:
    void ShowMessage(const std::string&) override { }
};

} // namespace

const TInferredAlgorithms::TWidth* TInferredAlgorithms::At(std::uint64_t bits) const
{
    // Slots are indexed by bytes: 256 bits use widths_[32], while 260 bits are no whole number of
    // bytes and get null, as does a width past the longest digest.
    return bits % 8 == 0 && bits / 8 < widths_.size() ? &widths_[bits / 8] : nullptr;
}

TInferredAlgorithms::TWidth* TInferredAlgorithms::At(std::uint64_t bits)
{
    return bits % 8 == 0 && bits / 8 < widths_.size() ? &widths_[bits / 8] : nullptr;
}

std::vector<TDigestAlgorithm> TInferredAlgorithms::OfWidth(std::uint64_t bits)
{
    std::vector<TDigestAlgorithm> algorithms;
    const TDigestAlgorithmSet set = BareDigestAlgorithmsOfBits(bits);
    for (const TDigestAlgorithmRow& row : DigestAlgorithmTable)
        if (set.Contains(row.algorithm))
            algorithms.push_back(row.algorithm);
    return algorithms;
}

std::optional<TDigestAlgorithm> TInferredAlgorithms::Of(std::uint64_t bits) const
{
    const TWidth* width = At(bits);
    if (width == nullptr || width->shown == 0)
        return std::nullopt;
    return TDigestAlgorithm(width->shown - 1);
}

TDigestAlgorithm TInferredAlgorithms::First(TDigestAlgorithm readAs, std::uint64_t bits) const
{
    return Of(bits).value_or(readAs);
}

bool TInferredAlgorithms::WantsProbe(std::uint64_t bits) const
{
    const TWidth* width = At(bits);
    return width != nullptr && width->shown == 0 && width->probes < kMostProbes
        && OfWidth(bits).size() > 1;
}

void TInferredAlgorithms::Probed(std::uint64_t bits, std::optional<TDigestAlgorithm> shown)
{
    if (TWidth* width = At(bits)) {
        // Counted even when nothing was shown, so that three files without a match end the probing
        // of this width.
        ++width->probes;
        if (shown)
            Shown(bits, *shown);
    }
}

std::vector<TDigestAlgorithm> TInferredAlgorithms::Others(
    TDigestAlgorithm tried, std::uint64_t bits) const
{
    std::vector<TDigestAlgorithm> others;
    const std::optional<TDigestAlgorithm> listed = Of(bits);
    if (listed && *listed != tried)
        others.push_back(*listed);
    // With no algorithm listed, `listed` is empty and differs from every algorithm, so only
    // `tried` is left out.
    for (const TDigestAlgorithm algorithm : OfWidth(bits))
        if (algorithm != tried && algorithm != listed)
            others.push_back(algorithm);
    return others;
}

void TInferredAlgorithms::Shown(std::uint64_t bits, TDigestAlgorithm algorithm)
{
    if (TWidth* width = At(bits); width != nullptr && width->shown == 0)
        width->shown = std::uint8_t(1 + std::size_t(algorithm));
}

std::optional<TDigestAlgorithm> AlgorithmGivingValue(const std::string& path,
    QByteArrayView expected, const std::vector<TDigestAlgorithm>& algorithms,
    const TDigestComponents& components)
{
    TQuietReporter reporter;
    for (const TDigestAlgorithm algorithm : algorithms) {
        const std::string value
            = ComputeFileDigestText(components, path, std::uint8_t(algorithm), reporter);
        // An empty text means the digest failed, so it counts as no match and the next algorithm
        // is tried.
        if (!value.empty()
            && SameValue(expected, QByteArrayView(value.data(), qsizetype(value.size()))))
            return algorithm;
    }
    return std::nullopt;
}
