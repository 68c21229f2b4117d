#pragma once

#include <QByteArrayView>
#include <cstdint>
#include <optional>

// What a verification asks of a list's rows.

// The digest type (0 MD5, 1 SHA1, 2 SHA256, 3 SHA384, 4 SHA512) of a width in bits; none for a
// width no digest type has.
std::optional<std::uint8_t> DigestTypeOfBits(quint64 bits);

// Whether a row names a file and holds a value of hexadecimal digits as wide as its bits say, of a
// digest type's width: a line coreutils would read as a checksum line.
bool IsVerifiableRow(QByteArrayView value, quint64 bits, QByteArrayView fileName);

// Whether the computed value (hexadecimal digits) equals the row's, letter case not counting.
bool SameValue(QByteArrayView expected, QByteArrayView computed);
