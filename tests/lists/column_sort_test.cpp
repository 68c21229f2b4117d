/*
 * Checks how list rows are ordered by a signed sort key and how header clicks produce that key. A
 * key is the column number plus one, negative for descending, and zero for the order the rows came
 * in. Most sorting tests build rows, wrap them in cell getters through CellsOf and compare the row
 * indexes from SortedRowOrder with a written-out order. The last test instead takes CompareRows as
 * the reference and checks a large generated list against it, neighbour by neighbour.
 */
#include "lists/ColumnSort.h"
#include "support/TestNames.h"

#include <QDateTime>
#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace {

TCollation Japanese()
{
    return TCollation(QLocale(QLocale::Japanese, QLocale::Japan));
}

QStringList CaptionsOf(std::span<const TSortColumn> columns)
{
    QStringList captions;
    for (const TSortColumn& column : columns)
        captions.append(column.caption.toString());
    return captions;
}

// A main-list row in the typed form the list model keeps.
struct TRow
{
    QString path;
    QString value = {};
    QString type = {};
    qint64 size = 0;
    qint64 time = 0;
};

// Both getters hold a reference to the rows, so the vector must outlive the returned cells.
// Columns count from 0 here while keys count from 1: key 4 reads column 3, the size. Text columns
// past 1 fall through to the type, and number columns other than 3 to the time.
TListCells CellsOf(const std::vector<TRow>& rows)
{
    return {[&rows](qsizetype row, int column) {
                const TRow& r = rows[std::size_t(row)];
                return column == 0 ? r.path : column == 1 ? r.value : r.type;
            },
        [&rows](qsizetype row, int column) {
            const TRow& r = rows[std::size_t(row)];
            return column == 3 ? r.size : r.time;
        }};
}

// The result lists row indexes in display order, not the position each row moves to.
std::vector<qsizetype> SortMainList(const std::vector<TRow>& rows, int key)
{
    return SortedRowOrder(
        qsizetype(rows.size()), key, MainListSortColumns, Japanese(), CellsOf(rows));
}

// The time is taken in the machine's own zone, so the value differs between zones, but the order
// of the times built here does not.
qint64 LocalTime(int year, int month, int day, int hour, int minute, int second)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second)).toSecsSinceEpoch();
}

} // namespace

struct TClickCase
{
    // Column numbers from 0, clicked in this order on a fresh state.
    std::vector<int> clicks;
    int key;
    QStringList captions;
};

class SortStateTest : public testing::TestWithParam<TClickCase>
{
};

TEST_P(SortStateTest, HeaderClicksSetKeyAndMoveTheArrow)
{
    // ClickColumn edits this list in place, so the arrow must leave the old caption as well as
    // reach the new one.
    QStringList captions = CaptionsOf(MainListSortColumns);
    TSortState state;
    for (int column : GetParam().clicks)
        state.ClickColumn(column, captions);
    EXPECT_EQ(state.Key(), GetParam().key);
    EXPECT_EQ(captions, GetParam().captions);
}

// A first click on a column sorts ascending, and a repeated click flips the sign: column 1 gives
// 2, then -2, then 2 again. Another column starts ascending whatever came before, so {3, 3, 4}
// ends at 5. Columns 5 and -1 lie outside the five captions and leave key and arrow alone.
INSTANTIATE_TEST_SUITE_P(Clicks, SortStateTest,
    testing::Values(TClickCase {{}, 0, {"ファイル名", "値", "タイプ", "サイズ", "タイムスタンプ"}},
        TClickCase {{1}, 2, {"ファイル名", "値↓", "タイプ", "サイズ", "タイムスタンプ"}},
        TClickCase {{1, 1}, -2, {"ファイル名", "値↑", "タイプ", "サイズ", "タイムスタンプ"}},
        TClickCase {{1, 1, 1}, 2, {"ファイル名", "値↓", "タイプ", "サイズ", "タイムスタンプ"}},
        TClickCase {{1, 0}, 1, {"ファイル名↓", "値", "タイプ", "サイズ", "タイムスタンプ"}},
        TClickCase {{3, 3, 4}, 5, {"ファイル名", "値", "タイプ", "サイズ", "タイムスタンプ↓"}},
        TClickCase {{0, 5, -1}, 1, {"ファイル名↓", "値", "タイプ", "サイズ", "タイムスタンプ"}}),
    NameCasesBy([](const TClickCase& c) {
        // Test names may hold only letters, digits and underscores, so a minus sign is spelled
        // out: {0, 5, -1} becomes "Clicks_0_5_minus1".
        std::string name = "Clicks";
        for (int column : c.clicks)
            name += (column < 0 ? "_minus" : "_") + std::to_string(std::abs(column));
        return name;
    }));

TEST(ColumnSortTest, SizesSortAsNumbersIncludingFilesOf2GiBAndMore)
{
    const std::vector<TRow> rows = {{"a", "", "", 100}, {"b", "", "", 9}, {"c", "", "", 3000000000},
        {"d", "", "", 10}, {"e", "", "", 0}, {"f", "", "", qint64(1) << 40}};
    // The sizes in this order are 0, 9, 10, 100, 3000000000 and 2^40. Compared as text, "9" would
    // come after "3000000000".
    EXPECT_EQ(SortMainList(rows, 4), (std::vector<qsizetype> {4, 1, 3, 0, 2, 5}));
    EXPECT_EQ(SortMainList(rows, -4), (std::vector<qsizetype> {5, 2, 0, 3, 1, 4}));
    // A 32-bit difference of these two sizes would have the wrong sign.
    EXPECT_LT(CompareRows(4, MainListSortColumns, Japanese(), CellsOf(rows), 4, 2), 0);
}

TEST(ColumnSortTest, TimeStampsSortChronologicallyNotByTheirText)
{
    // As texts "2010/01/01 10:00:00" < "2010/01/01 9:00:00" and "2010/01/01" is a prefix of both.
    const std::vector<TRow> rows = {{"10:00", "", "", 0, LocalTime(2010, 1, 1, 10, 0, 0)},
        {"9:00", "", "", 0, LocalTime(2010, 1, 1, 9, 0, 0)},
        {"midnight", "", "", 0, LocalTime(2010, 1, 1, 0, 0, 0)},
        {"last year", "", "", 0, LocalTime(2009, 12, 31, 23, 59, 58)},
        {"before 1970", "", "", 0, LocalTime(1969, 12, 31, 0, 0, 0)}};
    // The row of 1969 has a negative number of seconds, so it comes first only if the times are
    // compared as signed values.
    EXPECT_EQ(SortMainList(rows, 5), (std::vector<qsizetype> {4, 3, 2, 1, 0}));
    EXPECT_EQ(SortMainList(rows, -5), (std::vector<qsizetype> {0, 1, 2, 3, 4}));
}

TEST(ColumnSortTest, TextColumnsFollowTheCollationAndReverseForDescending)
{
    const std::vector<TRow> rows
        = {{"B.txt"}, {"か"}, {"a.txt"}, {"イ"}, {"b.txt"}, {"_x"}, {"A.txt"}};
    // Spelled out: _x, a.txt, A.txt, b.txt, B.txt, イ, か. Case only breaks ties, lower case first,
    // and kana go by sound, so katakana イ precedes hiragana か.
    const std::vector<qsizetype> ascending {5, 2, 6, 4, 0, 3, 1};
    EXPECT_EQ(SortMainList(rows, 1), ascending);
    // An exact reversal can be expected because no two of these names compare equal.
    EXPECT_EQ(SortMainList(rows, -1), std::vector<qsizetype>(ascending.rbegin(), ascending.rend()));
}

TEST(ColumnSortTest, BitsOfTheDigestListSortAsText)
{
    const QStringList bits = {"64", "128", "32", "160"};
    // No number getter is given, so the order has to come from the text: "128", "160", "32", "64".
    const TListCells cells {[&bits](qsizetype row, int) { return bits[row]; }, {}};
    EXPECT_EQ(SortedRowOrder(bits.size(), 2, HashListSortColumns, Japanese(), cells),
        (std::vector<qsizetype> {1, 3, 2, 0}));
}

TEST(ColumnSortTest, EqualRowsCompareEqualAndKeepTheirOrder)
{
    const std::vector<TRow> rows = {{"p", "ab", "MD5", 7, 1000}, {"p", "ab", "MD5", 7, 1000}};
    // Descending must not be made by reversing the ascending result, as that would turn ties
    // around and give {1, 0} here.
    for (int key : {1, -1, 2, -2, 3, -3, 4, -4, 5, -5}) {
        EXPECT_EQ(CompareRows(key, MainListSortColumns, Japanese(), CellsOf(rows), 0, 1), 0) << key;
        EXPECT_EQ(SortMainList(rows, key), (std::vector<qsizetype> {0, 1})) << key;
    }
}

TEST(ColumnSortTest, KeyZeroComparesEverythingEqualAndKeepsTheOrder)
{
    // The rows differ in every column, so a result of 0 can come only from the key.
    const std::vector<TRow> rows = {{"z", "ff", "SHA1", 9, 9}, {"a", "00", "MD5", 1, 1}};
    EXPECT_EQ(CompareRows(0, MainListSortColumns, Japanese(), CellsOf(rows), 0, 1), 0);
    EXPECT_EQ(SortMainList(rows, 0), (std::vector<qsizetype> {0, 1}));
}

namespace {

QString RandomText(QRandomGenerator& random, QStringView alphabet, qsizetype length)
{
    QString text;
    for (qsizetype i = 0; i < length; ++i)
        text.append(alphabet[random.bounded(qsizetype(alphabet.size()))]);
    return text;
}

// Rows with paths sharing folders (one long enough that the sort's key prefixes tie and whole keys
// decide), values in mixed case (some empty), and a few digest types.
std::vector<TRow> RandomRows(qsizetype count, bool oneValueNotHex)
{
    // The fixed seed gives the same rows on each run, so a failure can be repeated.
    QRandomGenerator random(7);
    const QStringList folders = {"/home/太郎/", "/home/taro/", "/home/Taro/", "/データ/",
        "/home/taro/documents/projects/2026/quarterly-reports/写真/"};
    const QStringList types = {"", "MD5", "SHA1", "SHA256"};
    std::vector<TRow> rows;
    for (qsizetype i = 0; i < count; ++i) {
        TRow row;
        row.path = folders[random.bounded(qsizetype(folders.size()))]
            + RandomText(random, u"aAbBzZ09_.かカ亜一ファイル", 6);
        // Empty, shorter than the sort's 8-byte heads, and longer.
        static constexpr qsizetype valueLengths[] = {0, 4, 12};
        row.value = RandomText(random, u"0123456789abcdefABCDEF", valueLengths[random.bounded(3)]);
        row.type = types[random.bounded(4)];
        rows.push_back(row);
    }
    // Texts equal but for case, which only the case-sensitive comparison orders.
    for (qsizetype i = 0; i < count; i += 10) {
        // A copy rather than a reference, because push_back may move the vector's elements. With a
        // count of 400 this adds 40 rows, 440 in all.
        TRow variant = rows[std::size_t(i)];
        variant.path = variant.path.toUpper();
        variant.value = variant.value.toUpper();
        rows.push_back(variant);
    }
    // A single value with other letters, at index 200 of 400, means the value column can't be
    // handled as purely hexadecimal.
    if (oneValueNotHex)
        rows[count / 2].value = "xyz";
    return rows;
}

// Takes its own copy to sort, as the caller still needs the order. Sorted, the indexes must read
// 0, 1, 2 and so on: {0, 0, 2} fails at position 1, where a row is repeated and another lost.
bool IsPermutation(std::vector<qsizetype> order)
{
    std::sort(order.begin(), order.end());
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (order[i] != qsizetype(i))
            return false;
    }
    return true;
}

} // namespace

// The sort computes keys (or takes the hexadecimal shortcut) instead of comparing with the
// collator, on several threads for a long list; its order must still be the one the row
// comparison gives.
TEST(ColumnSortTest, SortedOrderAgreesWithTheRowComparison)
{
    const TCollation collation = Japanese();
    for (auto [count, oneValueNotHex] : {std::pair {400, false}, {400, true}, {100000, false}}) {
        const std::vector<TRow> rows = RandomRows(count, oneValueNotHex);
        // Keys 4 and 5 are left out because the generated rows all have size and time 0.
        for (int key : {1, -1, 2, -2, 3, -3}) {
            const std::vector<qsizetype> order = SortMainList(rows, key);
            // IsPermutation alone would accept a result that lacks the highest indexes.
            ASSERT_EQ(order.size(), rows.size());
            ASSERT_TRUE(IsPermutation(order));
            for (std::size_t i = 1; i < order.size(); ++i) {
                // Comparing neighbours is enough if the comparison is transitive. The signed key
                // is passed on, so 0 or less is right for descending too, and ties are allowed.
                ASSERT_LE(CompareRows(key, MainListSortColumns, collation, CellsOf(rows),
                              order[i - 1], order[i]),
                    0)
                    << "key " << key << " at " << i << " of " << count;
            }
        }
    }
}
