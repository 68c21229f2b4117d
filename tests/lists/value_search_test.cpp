// The comparison's search: its case-blind order, the binary search in both directions and the
// check that a list still stands in value order.
#include "lists/ValueSearch.h"

#include <QByteArrayList>
#include <QLocale>
#include <gtest/gtest.h>

namespace {

// Every TValueOrder object in these tests is built on this one collation, so the sort and the
// search that follows it cannot differ by locale.
const TCollation Japanese(QLocale(QLocale::Japanese, QLocale::Japan));

// Puts the rows into the order that the search expects before it may halve them. The sort is
// stable, so texts that differ only in case keep the order in which they were given, in either
// direction.
QByteArrayList Sorted(QByteArrayList values, bool ascending)
{
    const TValueOrder order(Japanese);
    std::stable_sort(values.begin(), values.end(), [&](const QByteArray& a, const QByteArray& b) {
        // Descending order swaps the arguments instead of negating the result. Equal values thus
        // still give false both ways, which std::stable_sort needs from its comparison.
        return ascending ? order.Compare(a, b) < 0 : order.Compare(b, a) < 0;
    });
    return values;
}

// Searches with the general order and with the index of hexadecimal values; both must agree.
qsizetype Find(const QByteArrayList& rows, const QByteArray& value, bool ascending)
{
    // Hands out views into `rows` without copying, so the view is good only while the list lives
    // and stays unchanged.
    const auto valueOf = [&rows](qsizetype row) { return QByteArrayView(rows[row]); };
    const TValueOrder order(Japanese);
    // The callback compares the sought value with the row, in that order, whatever the direction;
    // only the `ascending` flag turns the search round.
    const qsizetype found = FindValueRow(
        rows.size(), [&](qsizetype row) { return order.Compare(value, valueOf(row)); }, ascending,
        [] {});
    // The prefix of the sought value is worked out once for the whole search. Each step still
    // passes the full value and `valueOf`, for rows that the prefix alone cannot decide.
    const THexValueIndex index(rows.size(), valueOf);
    const std::uint64_t prefix = THexValueIndex::PrefixOf(value);
    // Row numbers are compared, not just hit or miss, so both ways must stop at the same row even
    // among duplicates.
    EXPECT_EQ(
        FindValueRow(
            rows.size(), [&](qsizetype row) { return index.Compare(prefix, value, row, valueOf); },
            ascending, [] {}),
        found);
    return found;
}

} // namespace

TEST(ValueOrderTest, AgreesWithTheCollatorWithoutCaseOnHexTexts)
{
    // The loops take each pair in both orders and each text with itself. The long texts differ
    // only in their last digit, e against f, or only in case.
    const QByteArrayList texts {"", "0", "00", "09", "0a", "0A", "a", "A0", "ab", "aB", "b", "f",
        "F", "ff", "9", "d41d8cd98f00b204e9800998ecf8427e", "D41D8CD98F00B204E9800998ECF8427E",
        "d41d8cd98f00b204e9800998ecf8427f"};
    const TValueOrder order(Japanese);
    for (const QByteArray& a : texts) {
        for (const QByteArray& b : texts) {
            SCOPED_TRACE(a.toStdString() + " / " + b.toStdString());
            const int collated
                = Japanese.CompareIgnoringCase(QString::fromLatin1(a), QString::fromLatin1(b));
            // The numbers themselves must match, not just their signs.
            EXPECT_EQ(order.Compare(a, b), collated);
            EXPECT_EQ(TValueOrder::CompareKnownHex(a, b), collated);
        }
    }
}

TEST(ValueOrderTest, NonHexTextsGoToTheCollator)
{
    const TValueOrder order(Japanese);
    EXPECT_EQ(order.Compare("abc x", "ABC X"), 0);
    EXPECT_EQ(order.Compare("abc x", "abc y"), -1);
    // Also when the other byte stands after the first difference.
    EXPECT_FALSE(TValueOrder::CompareHex("0a", "0bz"));
    // Here the byte that is no hexadecimal digit stands in the left text; in the check above it
    // was in the right one.
    EXPECT_FALSE(TValueOrder::CompareHex("0a\x83", "0b"));
    // As raw bytes 'a' (0x61) comes after 'B' (0x42), so -1 is right only when case is ignored.
    EXPECT_EQ(TValueOrder::CompareHex("0a", "0B"), -1);
}

TEST(FindValueRowTest, FindsEveryValueInEitherCaseAndDirection)
{
    // Values that share their first eight digits, and shorter ones, take the index past its
    // prefixes.
    const QByteArrayList values {"3f", "00", "c4ca4238a0b923820dcc509a6f75849b", "a1", "", "ff",
        "0a", "9b", "0a0a0a0a0a", "0a0a0a0a0B", "0a0a0a0a", "0a0a0a0",
        "c4ca4238a0b923820dcc509a6f75849c"};
    for (const bool ascending : {true, false}) {
        SCOPED_TRACE(ascending);
        const QByteArrayList rows = Sorted(values, ascending);
        for (qsizetype row = 0; row < rows.size(); ++row) {
            if (rows[row].isEmpty())
                continue;
            // No two values are equal without case, so there is one right row and its exact number
            // can be expected.
            EXPECT_EQ(Find(rows, rows[row].toUpper(), ascending), row);
            EXPECT_EQ(Find(rows, rows[row].toLower(), ascending), row);
        }
        // The missing values aim at different gaps: "3e" falls just before "3f", "fff" lies beyond
        // "ff" at one end of the list, and "0a0a0a0a0" falls between two rows that share its first
        // eight digits.
        EXPECT_EQ(Find(rows, "3e", ascending), -1);
        EXPECT_EQ(Find(rows, "fff", ascending), -1);
        EXPECT_EQ(Find(rows, "0a0a0a0a0", ascending), -1);
        EXPECT_EQ(Find({}, "3e", ascending), -1);
    }
}

TEST(FindValueRowTest, DuplicatesGiveARowThatHoldsTheValue)
{
    const QByteArrayList rows {"00", "5a", "5A", "5a", "5a", "ee"};
    const qsizetype found = Find(rows, "5a", true);
    // Rows 1 to 4 all match and any of them will do. The assertion stops the test on -1, which
    // must not be used as an index below.
    ASSERT_GE(found, 1);
    EXPECT_EQ(rows[found].toLower(), "5a");
}

TEST(FindValueRowTest, LetsMessagesRunAfterEachMiss)
{
    const QByteArrayList rows {"01", "02", "03", "04", "05", "06", "07"};
    int misses = 0;
    const auto search = [&](const QByteArray& value) {
        return FindValueRow(
            rows.size(),
            [&](qsizetype row) { return TValueOrder::CompareKnownHex(value, rows[row]); }, true,
            [&misses] { ++misses; });
    };
    EXPECT_EQ(search("04"), 3);
    EXPECT_EQ(misses, 0);
    // With seven rows the search tries row 3 first, which is "04" and ends the search above
    // without a miss. For "01" it tries rows 3, 1 and 0: two misses, then the hit, which does not
    // count.
    EXPECT_EQ(search("01"), 0);
    EXPECT_EQ(misses, 2);
}

TEST(InValueOrderTest, TellsWhetherRowsStandInOrderInTheirDirection)
{
    struct Case
    {
        QByteArrayList rows;
        bool ascending;
        bool inOrder;
    };
    // Equal neighbours such as "0a" and "0A" are in order in both directions, and so is an empty
    // list. One pair the wrong way round is enough for false, as "0a" before "0b" in a descending
    // list.
    const Case cases[] = {
        {{}, true, true},
        {{"", "0a", "0A", "ff"}, true, true},
        {{"ff", "0A", "0a", ""}, false, true},
        {{"", "0a", "ff", "0b"}, true, false}, // a row appended after the sort
        {{"ff", "0a", "0b"}, false, false},
        {{"0a", "ff"}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows.join(',').toStdString());
        EXPECT_EQ(InValueOrder(
                      c.rows.size(), [&c](qsizetype row) { return QByteArrayView(c.rows[row]); },
                      c.ascending, TValueOrder(Japanese)),
            c.inOrder);
    }
}
