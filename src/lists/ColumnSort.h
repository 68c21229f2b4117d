#pragma once

#include "platform/text/Collation.h"

#include <QString>
#include <QStringList>
#include <QStringView>
#include <array>
#include <cstdlib>
#include <functional>
#include <span>
#include <vector>

// How the cells of a column compare: by the locale's collation, as 64-bit sizes, or as time stamps
// (seconds since the epoch, already cut to even seconds, so equal numbers are the same moment).
enum class TCompareKind { Text, Integer, DateTime };

struct TSortColumn
{
    QStringView caption;
    TCompareKind kind;
    // The column holds digest values (hexadecimal or empty), which may skip the collator.
    bool hexValues;
};

// The main window's file list.
inline constexpr std::array<TSortColumn, 5> MainListSortColumns {{
    {u"ファイル名", TCompareKind::Text, false},
    {u"値", TCompareKind::Text, true},
    {u"タイプ", TCompareKind::Text, false},
    {u"サイズ", TCompareKind::Integer, false},
    {u"タイムスタンプ", TCompareKind::DateTime, false},
}};

// The digest list window's list; "Bits" is compared as text, "結果" by the order of the results
// (the number the list gives for the result).
inline constexpr std::array<TSortColumn, 5> HashListSortColumns {{
    {u"値", TCompareKind::Text, false},
    {u"Bits", TCompareKind::Text, false},
    {u"ファイル名", TCompareKind::Text, false},
    {u"合致したファイル", TCompareKind::Text, false},
    {u"結果", TCompareKind::Integer, false},
}};

inline constexpr QStringView AscendingArrow = u"↓";
inline constexpr QStringView DescendingArrow = u"↑";

// One list's sort key (mainSortKey, hashSortKey): 0 never sorted; k > 0 last sorted ascending by
// column k - 1; k < 0 descending by column -k - 1. Only a header click changes it.
class TSortState
{
public:
    int Key() const { return key_; }
    // The last sorted column, -1 when never sorted.
    int Column() const { return key_ == 0 ? -1 : std::abs(key_) - 1; }
    bool Descending() const { return key_ < 0; }

    // A click on the header of `column`: the same column flips the direction, another column
    // starts ascending; the arrow moves to the clicked column's caption. A column outside the
    // captions is ignored.
    void ClickColumn(int column, QStringList& captions);

private:
    int key_ = 0;
};

// Reads the cells of a list: the text of a text cell, the number behind a size or time cell.
struct TListCells
{
    std::function<QString(qsizetype row, int column)> textOf;
    std::function<qint64(qsizetype row, int column)> numberOf;
};

// The list's comparison of two rows under a sort key (fileListViewCompare, HashListViewCompare):
// negative when rowA belongs before rowB, 0 when equal, positive after. Key 0 compares all equal.
int CompareRows(int key, std::span<const TSortColumn> columns, const TCollation& collation,
    const TListCells& cells, qsizetype rowA, qsizetype rowB);

// The new order of `rowCount` rows sorted by one column: order[i] is the old index of the row that
// goes to position i. For Text, textOf(row) gives the cell text; for Integer and DateTime,
// numberOf(row) gives the number. Each row's key is computed once; equal rows keep their order.
std::vector<qsizetype> SortedRowOrder(qsizetype rowCount, TCompareKind kind, bool descending,
    const TCollation& collation, const std::function<QString(qsizetype)>& textOf,
    const std::function<qint64(qsizetype)>& numberOf, bool hexValues = false);

// The same for a list's sort key; key 0 (or a key outside the columns) keeps the present order.
std::vector<qsizetype> SortedRowOrder(qsizetype rowCount, int key,
    std::span<const TSortColumn> columns, const TCollation& collation, const TListCells& cells);
