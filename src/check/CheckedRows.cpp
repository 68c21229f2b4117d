/*
 * Judges a list row by its text alone and compares digests as text, without touching the disk.
 */
#include "CheckedRows.h"

#include "check/ListedNames.h"

#include <algorithm>

std::optional<std::uint8_t> DigestTypeOfBits(quint64 bits)
{
    switch (bits) {
    case 128:
        return 0;
    case 160:
        return 1;
    case 256:
        return 2;
    case 384:
        return 3;
    case 512:
        return 4;
    default:
        return std::nullopt;
    }
}

bool IsVerifiableRow(QByteArrayView value, quint64 bits, QByteArrayView fileName)
{
    const auto isHexDigit = [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    };
    // Each digit stands for 4 bits, so 256 bits need exactly 64 digits. The size test also keeps
    // out an empty value, for which all_of would be true, because no accepted width is 0.
    return DigestTypeOfBits(bits) && quint64(value.size()) * 4 == bits
        && std::all_of(value.begin(), value.end(), isHexDigit) && !ListedName(fileName).isEmpty();
}

bool SameValue(QByteArrayView expected, QByteArrayView computed)
{
    return expected.size() == computed.size()
        && expected.compare(computed, Qt::CaseInsensitive) == 0;
}
