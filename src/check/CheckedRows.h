#pragma once

#include "lists/ParseDigestLines.h"
#include "platform/base/DigestAlgorithms.h"

#include <QByteArrayView>
#include <cstdint>
#include <optional>

// What a verification asks of a list's rows.

// Whether a row names a file and holds a value of hexadecimal digits as wide as its algorithm's
// (or of a length of its own that the algorithm takes): a line coreutils would read as a checksum
// line. The name is read in its form (ListedName).
bool IsVerifiableRow(QByteArrayView value, std::optional<TDigestAlgorithm> algorithm,
    QByteArrayView fileName, TNameForm form = TNameForm::LayoutText);

// Whether the computed value (hexadecimal digits) equals the row's, letter case not counting.
bool SameValue(QByteArrayView expected, QByteArrayView computed);
