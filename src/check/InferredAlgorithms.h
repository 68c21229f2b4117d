#pragma once

#include "digest/FileDigest.h"
#include "platform/base/DigestAlgorithms.h"

#include <QByteArrayView>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The algorithm a list's values turn out to have where their lines state none and several
// algorithms share their width (64 digits: SHA-256, SHA3-256, BLAKE3): the width's first in table
// order is tried first, and where a file's value does not match, the others of the width; the
// first that matches becomes the list's for that width, so the list's other files are digested
// with it first. An intact file is so never reported failed because its list used another
// algorithm of its width.
class TInferredAlgorithms
{
public:
    // The algorithm to digest a row's file with first: the list's for the width once a file has
    // shown it, else the one the row was read as.
    TDigestAlgorithm First(TDigestAlgorithm readAs, std::uint64_t bits) const;
    // Whether several algorithms share the width and no file has shown the list's yet: then the
    // first row's file of the width is tried with each before the rest are digested, so that they
    // are digested once. A file that shows none (it is corrupted, or missing) is not tried
    // again, and after a few such files the rest are left to the tries of the files that fail.
    bool WantsProbe(std::uint64_t bits) const;
    void Probed(std::uint64_t bits, std::optional<TDigestAlgorithm> shown);
    // The others of the width to try on a file whose value `tried` did not give, the list's own
    // first, then in table order.
    std::vector<TDigestAlgorithm> Others(TDigestAlgorithm tried, std::uint64_t bits) const;
    // A file's value matched with the algorithm: the list takes it for the width, unless a file
    // showed another before.
    void Shown(std::uint64_t bits, TDigestAlgorithm algorithm);
    std::optional<TDigestAlgorithm> Of(std::uint64_t bits) const;

    // The algorithms a value of the width may be, in table order.
    static std::vector<TDigestAlgorithm> OfWidth(std::uint64_t bits);

private:
    static constexpr int kMostProbes = 3;
    struct TWidth
    {
        std::uint8_t shown = 0; // 1 + TDigestAlgorithm, 0 while none is
        std::uint8_t probes = 0;
    };
    const TWidth* At(std::uint64_t bits) const;
    TWidth* At(std::uint64_t bits);
    std::array<TWidth, LongestDigestBytes + 1> widths_ {};
};

// The first of `algorithms` whose digest of the file is `expected` (letter case not counting); none
// when no one gives it or the file cannot be read.
std::optional<TDigestAlgorithm> AlgorithmGivingValue(const std::string& path,
    QByteArrayView expected, const std::vector<TDigestAlgorithm>& algorithms,
    const TDigestComponents& components);
