#pragma once

#include "platform/Collation.h"

#include <QByteArrayView>
#include <optional>

// The comparison's order of digest values: the collation without regard to letter case. A value
// from a list is Shift-JIS bytes, a main-list value hexadecimal digits (or empty). Two hexadecimal
// texts are compared byte by byte with A-F folded to a-f, which is the collation's own order for
// them where the collation orders hexadecimal texts that way; anything else goes to the collator.
class TValueOrder
{
public:
    explicit TValueOrder(const TCollation& collation);

    // -1, 0 or 1: whether `a` sorts before, with or after `b`, letter case not counting.
    int Compare(QByteArrayView a, QByteArrayView b) const;

    // The same for two hexadecimal texts, or nothing when either holds another byte.
    static std::optional<int> CompareHex(QByteArrayView a, QByteArrayView b);

    // Whether Compare of two hexadecimal texts is CompareKnownHex: the collation orders them so.
    bool HasHexOrder() const { return collation_.HasHexOrder(); }
    static bool IsHex(QByteArrayView text);
    // Compare for two texts known to be hexadecimal; reads them only up to their first difference.
    static int CompareKnownHex(QByteArrayView a, QByteArrayView b);

private:
    const TCollation& collation_;
};

// The binary search of the comparison over `rowCount` rows in value order (ascending or
// descending), valueOf(row) giving a row's value and compare(a, b) the order (TValueOrder's, or
// CompareKnownHex where all values are hexadecimal): a row whose value equals `value`, or -1.
// When several rows hold the value, the one the probes reach first. afterMiss() runs after each
// probe that did not match.
template<typename ValueOf, typename Compare, typename AfterMiss>
qsizetype FindValueRow(qsizetype rowCount, const ValueOf& valueOf, QByteArrayView value,
    bool ascending, const Compare& compare, const AfterMiss& afterMiss)
{
    qsizetype low = 0;
    qsizetype high = rowCount - 1;
    while (low <= high) {
        const qsizetype mid = low + (high - low) / 2;
        const int result = compare(value, valueOf(mid));
        if (result == 0)
            return mid;
        // Before the probed row: towards the top of an ascending list, the bottom of a descending.
        if ((result < 0) == ascending)
            high = mid - 1;
        else
            low = mid + 1;
        afterMiss();
    }
    return -1;
}

// Whether the rows stand in value order in the given direction, equal values in any order.
template<typename ValueOf>
bool InValueOrder(
    qsizetype rowCount, const ValueOf& valueOf, bool ascending, const TValueOrder& order)
{
    for (qsizetype row = 1; row < rowCount; ++row) {
        const int result = order.Compare(valueOf(row - 1), valueOf(row));
        if (ascending ? result > 0 : result < 0)
            return false;
    }
    return true;
}
