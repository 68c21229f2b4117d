#pragma once

#include "platform/base/DigestAlgorithms.h"

#include <QByteArrayView>
#include <cstdint>
#include <optional>

// What a verification asks of a list's rows.

// Whether a row names a file and holds a value of hexadecimal digits as wide as its algorithm's
// (or of a length of its own that the algorithm takes): a line coreutils would read as a checksum
// line.
bool IsVerifiableRow(
    QByteArrayView value, std::optional<TDigestAlgorithm> algorithm, QByteArrayView fileName);

// Whether the computed value (hexadecimal digits) equals the row's, letter case not counting.
bool SameValue(QByteArrayView expected, QByteArrayView computed);
