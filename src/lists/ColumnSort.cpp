/*
 * Computes the order of a list's rows under a sort key, and changes that key and the header arrows
 * on a click. The sorts move row indexes, never the rows: the cells of the sorted column are first
 * read into a vector, then the indexes are sorted over it. Text columns take a hexadecimal
 * comparison when every cell allows it, otherwise key prefixes followed by the collator; sizes and
 * times compare as numbers. CompareRows instead reads its two cells at each call.
 */
#include "ColumnSort.h"

#include <algorithm>
#include <cstring>
#include <numeric>

namespace {

// A subtraction could overflow 64 bits and would not fit an int; the two tests give -1, 0 or 1.
// Sign(5, 9) is 0 - 1 = -1.
int Sign(qint64 a, qint64 b)
{
    return (a > b) - (a < b);
}

const TSortColumn* ColumnOfKey(int key, std::span<const TSortColumn> columns)
{
    if (key == 0)
        return nullptr;
    // Keys count columns from 1, so -3 and 3 both mean index 2. Key 0 has to be gone by now, as it
    // would give -1 and wrap to a huge index.
    const auto column = static_cast<std::size_t>(std::abs(key) - 1);
    return column < columns.size() ? &columns[column] : nullptr;
}

std::vector<qsizetype> PresentOrder(qsizetype rowCount)
{
    std::vector<qsizetype> order(static_cast<std::size_t>(rowCount));
    std::iota(order.begin(), order.end(), qsizetype {0});
    return order;
}

// Sorts the row indexes by a three-way comparison of rows; ties keep the old order.
template<typename Compare>
std::vector<qsizetype> OrderBy(qsizetype rowCount, bool descending, const Compare& compare)
{
    std::vector<qsizetype> order = PresentOrder(rowCount);
    std::sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
        // Descending swaps the arguments instead of reversing the finished order, so ties still
        // fall to the old index: equal rows 2 and 5 stay 2, 5 in both directions. That last test
        // is also what keeps equal rows in place, since std::sort is not stable.
        const int result = descending ? compare(b, a) : compare(a, b);
        return result != 0 ? result < 0 : a < b;
    });
    return order;
}

std::vector<QString> TextsOf(qsizetype rowCount, const std::function<QString(qsizetype)>& textOf)
{
    std::vector<QString> texts;
    texts.reserve(static_cast<std::size_t>(rowCount));
    for (qsizetype row = 0; row < rowCount; ++row)
        texts.push_back(textOf(row));
    return texts;
}

// The collation's order: rows are sorted by key prefixes without case, which decide most pairs
// with one byte comparison; rows whose prefixes tie (long common folders, texts equal without case)
// are then ordered by the collator itself, whose comparison skips their identical beginnings.
std::vector<qsizetype> OrderByCollation(
    const std::vector<QString>& texts, bool descending, const TCollation& collation)
{
    const auto rowCount = qsizetype(texts.size());
    std::vector<TCollation::TKeyPrefix> prefixes(texts.size());
    for (std::size_t row = 0; row < texts.size(); ++row)
        prefixes[row] = collation.SortKeyPrefixIgnoringCase(texts[row]);
    const auto comparePrefixes = [&](qsizetype a, qsizetype b) {
        // memcmp promises only the sign of its result, so it is reduced to -1, 0 or 1 below.
        const int order = std::memcmp(prefixes[std::size_t(a)].data(),
            prefixes[std::size_t(b)].data(), sizeof(TCollation::TKeyPrefix));
        return (order > 0) - (order < 0);
    };
    std::vector<qsizetype> order = OrderBy(rowCount, descending, comparePrefixes);

    const auto compareTexts = [&](qsizetype a, qsizetype b) {
        const QString& textA = texts[std::size_t(a)];
        const QString& textB = texts[std::size_t(b)];
        // Identical texts, common in columns with few distinct values, are settled without calling
        // the collator.
        return textA == textB ? 0 : collation.Compare(textA, textB);
    };
    // Rows with the same prefix are neighbours after the first sort, so each run can be sorted
    // within its own bounds without disturbing the others. Prefixes A, B, B, C give runs of 1, 2
    // and 1 rows, and only the middle one is sorted again.
    for (auto runBegin = order.begin(); runBegin != order.end();) {
        const auto runEnd = std::find_if(runBegin + 1, order.end(),
            [&](qsizetype row) { return comparePrefixes(*runBegin, row) != 0; });
        if (runEnd - runBegin > 1) {
            std::sort(runBegin, runEnd, [&](qsizetype a, qsizetype b) {
                const int result = descending ? compareTexts(b, a) : compareTexts(a, b);
                return result != 0 ? result < 0 : a < b;
            });
        }
        runBegin = runEnd;
    }
    return order;
}

std::vector<qsizetype> OrderByText(qsizetype rowCount, bool descending, const TCollation& collation,
    const std::function<QString(qsizetype)>& textOf, bool hexValues)
{
    const std::vector<QString> texts = TextsOf(rowCount, textOf);
    // A single cell that is not hexadecimal sends the whole column to the collator, so one sort
    // never mixes the two comparisons.
    const bool allHex = hexValues && collation.HasHexOrder()
        && std::all_of(texts.begin(), texts.end(), TCollation::IsHexText);
    if (!allHex)
        return OrderByCollation(texts, descending, collation);
    return OrderBy(rowCount, descending, [&](qsizetype a, qsizetype b) {
        return collation.CompareHex(texts[std::size_t(a)], texts[std::size_t(b)]);
    });
}

std::vector<qsizetype> OrderByNumber(
    qsizetype rowCount, bool descending, const std::function<qint64(qsizetype)>& numberOf)
{
    std::vector<qint64> numbers(static_cast<std::size_t>(rowCount));
    for (qsizetype row = 0; row < rowCount; ++row)
        numbers[std::size_t(row)] = numberOf(row);
    return OrderBy(rowCount, descending, [&numbers](qsizetype a, qsizetype b) {
        return Sign(numbers[std::size_t(a)], numbers[std::size_t(b)]);
    });
}

} // namespace

void TSortState::ClickColumn(int column, QStringList& captions)
{
    if (column < 0 || column >= captions.size())
        return;
    const int previous = Column();
    // The last character is taken to be the arrow an earlier click appended, so the captions
    // passed in must be the ones that click changed. This has to come before the append below, or
    // a second click on the same column would leave two arrows.
    if (previous >= 0 && previous < captions.size())
        captions[previous].chop(1);
    // Clicking column 2 twice gives key 3, then -3; clicking column 0 after that gives 1.
    key_ = column == previous ? -key_ : column + 1;
    captions[column].append(key_ > 0 ? AscendingArrow : DescendingArrow);
}

int CompareRows(int key, std::span<const TSortColumn> columns, const TCollation& collation,
    const TListCells& cells, qsizetype rowA, qsizetype rowB)
{
    const TSortColumn* sortColumn = ColumnOfKey(key, columns);
    if (sortColumn == nullptr)
        return 0;
    const int column = std::abs(key) - 1;
    const int result = sortColumn->kind == TCompareKind::Text
        ? collation.Compare(cells.textOf(rowA, column), cells.textOf(rowB, column))
        : Sign(cells.numberOf(rowA, column), cells.numberOf(rowB, column));
    // Equal rows give 0 here, with no fallback to the row index as in SortedRowOrder.
    return key < 0 ? -result : result;
}

std::vector<qsizetype> SortedRowOrder(qsizetype rowCount, TCompareKind kind, bool descending,
    const TCollation& collation, const std::function<QString(qsizetype)>& textOf,
    const std::function<qint64(qsizetype)>& numberOf, bool hexValues)
{
    // Only the reader that fits the kind is called, so the other one may be empty.
    if (kind == TCompareKind::Text)
        return OrderByText(rowCount, descending, collation, textOf, hexValues);
    return OrderByNumber(rowCount, descending, numberOf);
}

std::vector<qsizetype> SortedRowOrder(qsizetype rowCount, int key,
    std::span<const TSortColumn> columns, const TCollation& collation, const TListCells& cells)
{
    const TSortColumn* sortColumn = ColumnOfKey(key, columns);
    if (sortColumn == nullptr)
        return PresentOrder(rowCount);
    const int column = std::abs(key) - 1;
    return SortedRowOrder(
        rowCount, sortColumn->kind, key < 0, collation,
        [&](qsizetype row) { return cells.textOf(row, column); },
        [&](qsizetype row) { return cells.numberOf(row, column); }, sortColumn->hexValues);
}
