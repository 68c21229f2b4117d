#pragma once

#include "platform/Collation.h"

#include <QByteArrayView>
#include <functional>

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

private:
    const TCollation& collation_;
};

// Reads the value cell of a main-list row, by position.
using TValueOfRow = std::function<QByteArrayView(qsizetype row)>;

// The binary search of the comparison over `rowCount` rows in value order (ascending or
// descending): a row whose value equals `value` without regard to case, or -1. When several rows
// hold the value, the one the probes reach first. afterMiss runs after each probe that did not
// match.
qsizetype FindValueRow(qsizetype rowCount, const TValueOfRow& valueOf, QByteArrayView value,
    bool ascending, const TValueOrder& order, const std::function<void()>& afterMiss = {});

// Whether the rows stand in value order in the given direction, equal values in any order.
bool InValueOrder(
    qsizetype rowCount, const TValueOfRow& valueOf, bool ascending, const TValueOrder& order);
