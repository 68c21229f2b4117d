/*
 * Two stateless tests on a list's rows: whether a value can be verified at all, and whether a
 * computed digest matches it.
 */
#include "CheckedRows.h"

#include "check/ListedNames.h"

#include <algorithm>

bool IsVerifiableRow(
    QByteArrayView value, std::optional<TDigestAlgorithm> algorithm, QByteArrayView fileName)
{
    const auto isHexDigit = [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    };
    // Each digit carries four bits, so 64 digits ask whether the algorithm takes 256.
    return algorithm && DigestAlgorithmRow(*algorithm).TakesBits(quint64(value.size()) * 4)
        && std::all_of(value.begin(), value.end(), isHexDigit) && !ListedName(fileName).isEmpty();
}

bool SameValue(QByteArrayView expected, QByteArrayView computed)
{
    return expected.size() == computed.size()
        && expected.compare(computed, Qt::CaseInsensitive) == 0;
}
