#include "ValueSearch.h"

#include "platform/SjisCodec.h"

#include <algorithm>

namespace {

bool IsHexBytes(QByteArrayView bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    });
}

char FoldedHex(char c)
{
    return c >= 'A' && c <= 'F' ? char(c - 'A' + 'a') : c;
}

// Digits sort before letters and a text before its own continuations, as in the collation.
int CompareFoldedHex(QByteArrayView a, QByteArrayView b)
{
    const qsizetype common = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < common; ++i) {
        const char x = FoldedHex(a[i]);
        const char y = FoldedHex(b[i]);
        if (x != y)
            return x < y ? -1 : 1;
    }
    return (a.size() > b.size()) - (a.size() < b.size());
}

} // namespace

TValueOrder::TValueOrder(const TCollation& collation)
    : collation_(collation)
{
}

int TValueOrder::Compare(QByteArrayView a, QByteArrayView b) const
{
    if (collation_.HasHexOrder() && IsHexBytes(a) && IsHexBytes(b))
        return CompareFoldedHex(a, b);
    return collation_.CompareIgnoringCase(DecodeSjis(a), DecodeSjis(b));
}

qsizetype FindValueRow(qsizetype rowCount, const TValueOfRow& valueOf, QByteArrayView value,
    bool ascending, const TValueOrder& order, const std::function<void()>& afterMiss)
{
    qsizetype low = 0;
    qsizetype high = rowCount - 1;
    while (low <= high) {
        const qsizetype mid = low + (high - low) / 2;
        const int result = order.Compare(value, valueOf(mid));
        if (result == 0)
            return mid;
        // Before the probed row: towards the top of an ascending list, the bottom of a descending.
        if ((result < 0) == ascending)
            high = mid - 1;
        else
            low = mid + 1;
        if (afterMiss)
            afterMiss();
    }
    return -1;
}

bool InValueOrder(
    qsizetype rowCount, const TValueOfRow& valueOf, bool ascending, const TValueOrder& order)
{
    for (qsizetype row = 1; row < rowCount; ++row) {
        const int result = order.Compare(valueOf(row - 1), valueOf(row));
        if (ascending ? result > 0 : result < 0)
            return false;
    }
    return true;
}
