#pragma once

#include "platform/text/Collation.h"

#include <QByteArrayView>
#include <cstdint>
#include <optional>
#include <vector>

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

// The values of a list that holds only hexadecimal values, for many searches while the list does
// not change: the first eight digits of each, folded and packed into one number whose order is
// theirs, so that most probes read one small array instead of the row's text.
class THexValueIndex
{
public:
    template<typename ValueOf> THexValueIndex(qsizetype rowCount, const ValueOf& valueOf)
    {
        prefixes_.reserve(std::size_t(rowCount));
        for (qsizetype row = 0; row < rowCount; ++row)
            prefixes_.push_back(PrefixOf(valueOf(row)));
    }

    // The index of rows that all hold hexadecimal values, or nothing when one does not: the values
    // read in one pass.
    template<typename ValueOf>
    static std::optional<THexValueIndex> OfHexValues(qsizetype rowCount, const ValueOf& valueOf)
    {
        std::optional<THexValueIndex> index(THexValueIndex {});
        index->prefixes_.reserve(std::size_t(rowCount));
        // Each value is a text of its own in memory: its bytes are asked for some rows ahead.
        constexpr qsizetype Ahead = 16;
        for (qsizetype row = 0; row < rowCount; ++row) {
            if (row + Ahead < rowCount)
                __builtin_prefetch(valueOf(row + Ahead).data());
            const QByteArrayView value = valueOf(row);
            if (!TValueOrder::IsHex(value))
                return std::nullopt;
            index->prefixes_.push_back(PrefixOf(value));
        }
        return index;
    }

    static std::uint64_t PrefixOf(QByteArrayView hex);

    // The order of the hexadecimal `value`, whose prefix is given, against the value of `row`.
    template<typename ValueOf>
    int Compare(
        std::uint64_t prefix, QByteArrayView value, qsizetype row, const ValueOf& valueOf) const
    {
        const std::uint64_t other = prefixes_[std::size_t(row)];
        if (prefix != other)
            return prefix < other ? -1 : 1;
        return TValueOrder::CompareKnownHex(value, valueOf(row));
    }

    // Asks for the row's prefix to be brought into the cache.
    void Prefetch(qsizetype row) const { __builtin_prefetch(&prefixes_[std::size_t(row)]); }

private:
    THexValueIndex() = default;

    std::vector<std::uint64_t> prefixes_;
};

// The binary search of the comparison over `rowCount` rows in value order (ascending or
// descending), compareWithRow(row) giving the order of the sought value against a row's value
// (-1, 0, 1): a row that holds the value, or -1. When several rows hold it, the one the probes
// reach first. afterMiss() runs after each probe that did not match. prefetch(row), when given,
// asks for what compareWithRow(row) reads: each probe asks for both rows the next probe may take,
// so that their reads overlap the present one.
template<typename CompareWithRow, typename AfterMiss, typename Prefetch>
qsizetype FindValueRow(qsizetype rowCount, const CompareWithRow& compareWithRow, bool ascending,
    const AfterMiss& afterMiss, const Prefetch& prefetch)
{
    qsizetype low = 0;
    qsizetype high = rowCount - 1;
    while (low <= high) {
        const qsizetype mid = low + (high - low) / 2;
        if (low < mid)
            prefetch(low + (mid - 1 - low) / 2);
        if (mid < high)
            prefetch(mid + 1 + (high - mid - 1) / 2);
        const int result = compareWithRow(mid);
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

template<typename CompareWithRow, typename AfterMiss>
qsizetype FindValueRow(qsizetype rowCount, const CompareWithRow& compareWithRow, bool ascending,
    const AfterMiss& afterMiss)
{
    return FindValueRow(rowCount, compareWithRow, ascending, afterMiss, [](qsizetype) {});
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
