#include "ColumnSort.h"

#include "platform/base/RunOnThreads.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <numeric>
#include <optional>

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

// A row with the first eight bytes of its sort key as a number, so that most comparisons are one
// comparison of numbers held beside the row rather than a look into the row's key elsewhere.
struct TKeyedRow
{
    uint64_t head;
    qsizetype row;
};

// The first eight bytes of `key` (zero-padded) as a number that orders as the bytes do.
uint64_t HeadOf(const uint8_t* key, std::size_t size)
{
    uint64_t head = 0;
    for (std::size_t i = 0; i < 8; ++i)
        head = (head << 8) | (i < size ? key[i] : 0);
    return head;
}

// Sorts rows by their heads; ties keep the old order.
void SortByHeads(std::span<TKeyedRow> rows, bool descending)
{
    std::sort(rows.begin(), rows.end(), [descending](const TKeyedRow& a, const TKeyedRow& b) {
        if (a.head != b.head)
            return descending ? a.head > b.head : a.head < b.head;
        return a.row < b.row;
    });
}

std::vector<qsizetype> RowsOf(const std::vector<TKeyedRow>& keyed)
{
    std::vector<qsizetype> order(keyed.size());
    for (std::size_t i = 0; i < keyed.size(); ++i)
        order[i] = keyed[i].row;
    return order;
}

// Sorts `rows`, whose keys of `width` bytes (in `keys`, row 0's first) agree before `offset`, by
// the bytes from `offset` on, eight at a time: each run of rows equal in eight bytes is sorted by
// the next eight.
void SortByKeyBytes(std::span<TKeyedRow> rows, const std::vector<uint8_t>& keys, std::size_t width,
    std::size_t offset, bool descending)
{
    const std::size_t headSize = std::min<std::size_t>(8, width - offset);
    for (TKeyedRow& keyed : rows)
        keyed.head = HeadOf(keys.data() + std::size_t(keyed.row) * width + offset, headSize);
    SortByHeads(rows, descending);
    if (offset + headSize == width)
        return;
    for (auto runBegin = rows.begin(); runBegin != rows.end();) {
        const auto runEnd = std::find_if(runBegin + 1, rows.end(),
            [&](const TKeyedRow& keyed) { return keyed.head != runBegin->head; });
        if (runEnd - runBegin > 1)
            SortByKeyBytes({runBegin, runEnd}, keys, width, offset + headSize, descending);
        runBegin = runEnd;
    }
}

// Sorts the rows by keys of `width` bytes each, `keys` holding row 0's key first; equal keys keep
// the old order.
std::vector<qsizetype> OrderByKeyBytes(
    const std::vector<uint8_t>& keys, std::size_t width, qsizetype rowCount, bool descending)
{
    // The bytes that every key begins with decide nothing (long paths share their first
    // folders): the sort starts after them.
    const auto count = static_cast<std::size_t>(rowCount);
    std::size_t common = width;
    for (std::size_t row = 1; row < count && common > 0; ++row) {
        const uint8_t* key = keys.data() + row * width;
        common = std::size_t(
            std::mismatch(keys.data(), keys.data() + common, key).first - keys.data());
    }
    std::vector<TKeyedRow> keyed(count);
    for (std::size_t row = 0; row < count; ++row)
        keyed[row].row = qsizetype(row);
    if (common < width)
        SortByKeyBytes(keyed, keys, width, common, descending);
    return RowsOf(keyed);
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
    constexpr std::size_t width = sizeof(TCollation::TKeyPrefix);
    const std::vector<uint8_t> prefixes = collation.SortKeyPrefixesIgnoringCase(texts);
    const auto comparePrefixes = [&](qsizetype a, qsizetype b) {
        const int order = std::memcmp(prefixes.data() + std::size_t(a) * width,
            prefixes.data() + std::size_t(b) * width, width);
        return (order > 0) - (order < 0);
    };
    std::vector<qsizetype> order = OrderByKeyBytes(prefixes, width, rowCount, descending);

    // The runs of rows whose prefixes tie, sorted by the collator on several threads when they
    // hold many rows; each thread but the calling one with a collation of its own.
    using TRun = std::pair<std::vector<qsizetype>::iterator, std::vector<qsizetype>::iterator>;
    std::vector<TRun> runs;
    std::size_t tiedRows = 0;
    for (auto runBegin = order.begin(); runBegin != order.end();) {
        const auto runEnd = std::find_if(runBegin + 1, order.end(),
            [&](qsizetype row) { return comparePrefixes(*runBegin, row) != 0; });
        if (runEnd - runBegin > 1) {
            runs.emplace_back(runBegin, runEnd);
            tiedRows += std::size_t(runEnd - runBegin);
        }
        runBegin = runEnd;
    }
    constexpr std::size_t kRowsPerThread = 16384;
    std::atomic<std::size_t> nextRun {0};
    RunOnThreads(ThreadsFor(tiedRows, kRowsPerThread), [&](bool onCallingThread) {
        std::optional<TCollation> own;
        if (!onCallingThread)
            own.emplace(collation.Locale());
        const TCollation& collator = own ? *own : collation;
        const auto compareTexts = [&](qsizetype a, qsizetype b) {
            const QString& textA = texts[std::size_t(a)];
            const QString& textB = texts[std::size_t(b)];
            return textA == textB ? 0 : collator.Compare(textA, textB);
        };
        for (std::size_t run = nextRun++; run < runs.size(); run = nextRun++) {
            std::sort(runs[run].first, runs[run].second, [&](qsizetype a, qsizetype b) {
                const int result = descending ? compareTexts(b, a) : compareTexts(a, b);
                return result != 0 ? result < 0 : a < b;
            });
        }
    });
    return order;
}

std::vector<qsizetype> OrderByText(qsizetype rowCount, bool descending, const TCollation& collation,
    const std::function<QString(qsizetype)>& textOf, bool hexValues)
{
    const std::vector<QString> texts = TextsOf(rowCount, textOf);
    const bool allHex = hexValues && collation.HasHexOrder()
        && std::all_of(texts.begin(), texts.end(), TCollation::IsHexText);
    if (!allHex)
        return OrderByCollation(texts, descending, collation);
    std::size_t longest = 0;
    for (const QString& text : texts)
        longest = std::max(longest, std::size_t(text.size()));
    const std::size_t width = TCollation::HexKeySize(longest);
    std::vector<uint8_t> keys(texts.size() * width);
    for (std::size_t row = 0; row < texts.size(); ++row)
        collation.HexKey(texts[row], longest, keys.data() + row * width);
    return OrderByKeyBytes(keys, width, rowCount, descending);
}

std::vector<qsizetype> OrderByNumber(
    qsizetype rowCount, bool descending, const std::function<qint64(qsizetype)>& numberOf)
{
    // The sign bit flipped, signed numbers order as unsigned ones.
    std::vector<TKeyedRow> keyed(static_cast<std::size_t>(rowCount));
    for (qsizetype row = 0; row < rowCount; ++row)
        keyed[std::size_t(row)] = {uint64_t(numberOf(row)) ^ (uint64_t(1) << 63), row};
    SortByHeads(keyed, descending);
    return RowsOf(keyed);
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
