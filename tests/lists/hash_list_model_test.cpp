// The digest list window's rows: typed storage and the cell texts made from it.
#include "lists/HashListModel.h"

#include <QAbstractItemModelTester>
#include <gtest/gtest.h>

TEST(HashListModelTest, EntriesBecomeRowsWithTheirCellTextsAndAnEmptyMatch)
{
    THashListModel list;
    QAbstractItemModelTester tester(&list, QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(list.Captions(), QStringList({"値", "Bits", "ファイル名", "合致したファイル"}));
    digestListArray entries {{"900150983CD24FB0D6963F7D28E17F72", "128", "\x83\x41.txt"},
        {"", "0", "README"}, {"ab\x83", "12", ""}};
    list.AppendEntries(std::move(entries));
    list.AppendEntries({{"da39a3ee5e6b4b0d3255bfef95601890afd80709", "160", "b c"}});
    const QStringList expected[] = {{"900150983CD24FB0D6963F7D28E17F72", "128", "ア.txt", ""},
        {"", "0", "README", ""}, {QStringLiteral("ab\uFFFD"), "12", "", ""},
        {"da39a3ee5e6b4b0d3255bfef95601890afd80709", "160", "b c", ""}};
    ASSERT_EQ(list.RowCount(), 4);
    for (qsizetype row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column)
            EXPECT_EQ(list.CellText(row, column), expected[row][column]) << row << "," << column;
    }
    list.SetMatchedFile(1, QStringLiteral("/data/ア.txt"));
    EXPECT_EQ(list.CellText(1, THashListModel::MatchedColumn), "/data/ア.txt");
    EXPECT_EQ(list.data(list.index(1, 3)).toString(), "/data/ア.txt");
}
