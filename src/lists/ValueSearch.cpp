#include "ValueSearch.h"

#include "platform/text/SjisCodec.h"

#include <array>
#include <cstdint>

namespace {

// A hexadecimal digit with A-F folded to a-f, 0 for any other byte.
constexpr std::array<std::uint8_t, 256> FoldedHexDigits = [] {
    std::array<std::uint8_t, 256> table {};
    for (int c = '0'; c <= '9'; ++c)
        table[std::size_t(c)] = std::uint8_t(c);
    for (int c = 'a'; c <= 'f'; ++c) {
        table[std::size_t(c)] = std::uint8_t(c);
        table[std::size_t(c - 'a' + 'A')] = std::uint8_t(c);
    }
    return table;
}();

std::uint8_t Folded(char c)
{
    return FoldedHexDigits[std::uint8_t(c)];
}

bool AllHexFrom(QByteArrayView text, qsizetype from)
{
    for (qsizetype i = from; i < text.size(); ++i) {
        if (Folded(text[i]) == 0)
            return false;
    }
    return true;
}

} // namespace

TValueOrder::TValueOrder(const TCollation& collation)
    : collation_(collation)
{
}

std::optional<int> TValueOrder::CompareHex(QByteArrayView a, QByteArrayView b)
{
    // One pass: the common part is compared and checked together, the tails only checked.
    // Digits sort before letters and a text before its own continuations.
    const qsizetype common = std::min(a.size(), b.size());
    int result = (a.size() > b.size()) - (a.size() < b.size());
    qsizetype i = 0;
    for (; i < common; ++i) {
        const std::uint8_t x = Folded(a[i]);
        const std::uint8_t y = Folded(b[i]);
        if (x == 0 || y == 0)
            return std::nullopt;
        if (x != y) {
            result = x < y ? -1 : 1;
            break;
        }
    }
    if (!AllHexFrom(a, i) || !AllHexFrom(b, i))
        return std::nullopt;
    return result;
}

bool TValueOrder::IsHex(QByteArrayView text)
{
    return AllHexFrom(text, 0);
}

int TValueOrder::CompareKnownHex(QByteArrayView a, QByteArrayView b)
{
    const qsizetype common = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < common; ++i) {
        const std::uint8_t x = Folded(a[i]);
        const std::uint8_t y = Folded(b[i]);
        if (x != y)
            return x < y ? -1 : 1;
    }
    return (a.size() > b.size()) - (a.size() < b.size());
}

int TValueOrder::Compare(QByteArrayView a, QByteArrayView b) const
{
    if (collation_.HasHexOrder()) {
        if (const std::optional<int> result = CompareHex(a, b))
            return *result;
    }
    return collation_.CompareIgnoringCase(DecodeSjis(a), DecodeSjis(b));
}

std::uint64_t THexValueIndex::PrefixOf(QByteArrayView hex)
{
    // Missing digits of a shorter text are 0, below every digit: a text sorts before its own
    // continuations.
    std::uint64_t prefix = 0;
    for (qsizetype i = 0; i < 8; ++i)
        prefix = prefix << 8 | (i < hex.size() ? Folded(hex[i]) : 0);
    return prefix;
}
