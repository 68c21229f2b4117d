// The digest list window's rows: typed storage and the cell texts made from it.
#include "lists/HashListModel.h"

#include <QAbstractItemModelTester>
#include <gtest/gtest.h>

TEST(HashListModelTest, EntriesBecomeRowsWithTheirCellTextsAndAnEmptyMatchAndResult)
{
    THashListModel list;
    // Watches the model's signals and aborts on a breach of Qt's model rules, so the appends and
    // changes below are checked as well. Declared after the list, it is destroyed before it.
    QAbstractItemModelTester tester(&list, QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(
        list.Captions(), QStringList({"値", "Bits", "ファイル名", "合致したファイル", "結果"}));
    // Names and values are raw bytes: 83 41 is ア in Shift-JIS, while the lone lead byte 83 after
    // "ab" has no second byte and shows as U+FFFD.
    digestListArray entries {{"900150983CD24FB0D6963F7D28E17F72", "128", "\x83\x41.txt"},
        {"", "0", "README"}, {"ab\x83", "12", ""}};
    list.AppendEntries(std::move(entries), {}, QStringLiteral("/lists"));
    list.AppendEntries({{"da39a3ee5e6b4b0d3255bfef95601890afd80709", "160", "b c"}});
    const QStringList expected[] = {{"900150983CD24FB0D6963F7D28E17F72", "128", "ア.txt", "", ""},
        {"", "0", "README", "", ""}, {QStringLiteral("ab\uFFFD"), "12", "", "", ""},
        {"da39a3ee5e6b4b0d3255bfef95601890afd80709", "160", "b c", "", ""}};
    ASSERT_EQ(list.RowCount(), 4);
    for (qsizetype row = 0; row < 4; ++row) {
        for (int column = 0; column < 5; ++column)
            EXPECT_EQ(list.CellText(row, column), expected[row][column]) << row << "," << column;
    }
    // The folder belongs to the entries of one append: rows 0 to 2 got "/lists", row 3 came from a
    // call without one.
    EXPECT_EQ(list.At(2).ListFolder(), u"/lists");
    EXPECT_TRUE(list.At(3).ListFolder().isEmpty());
    list.SetMatchedFile(1, QStringLiteral("/data/ア.txt"));
    EXPECT_EQ(list.CellText(1, THashListModel::MatchedColumn), "/data/ア.txt");
    // The view's path through data() must give the same text as CellText; column 3 is the matched
    // file.
    EXPECT_EQ(list.data(list.index(1, 3)).toString(), "/data/ア.txt");
}

TEST(HashListModelTest, ACheckedRowShowsItsResultAndTellsOfTheFileBearingItsName)
{
    THashListModel list;
    list.AppendEntries({{"ab", "8", "a"}, {"cd", "8", "b"}});
    // Without a file of the same name there is nothing to tell, so the tooltip below is an invalid
    // variant, not an empty text.
    list.SetCheck(0, TCheckResult::Renamed, QStringLiteral("/d/x"), nullptr);
    list.SetCheck(1, TCheckResult::Mismatch, QString(),
        std::make_shared<const TNamedFile>(TNamedFile {QStringLiteral("/d/b"), "ef"}));
    EXPECT_EQ(list.CellText(0, THashListModel::MatchedColumn), "/d/x");
    EXPECT_EQ(list.CellText(0, THashListModel::ResultColumn), "名前違い");
    EXPECT_FALSE(list.data(list.index(0, THashListModel::ResultColumn), Qt::ToolTipRole).isValid());
    EXPECT_EQ(list.data(list.index(1, THashListModel::ResultColumn), Qt::ToolTipRole).toString(),
        "同名のファイル: /d/b\nその値: ef");
    // The line has one field more than the list has columns: the path of the file bearing the name
    // follows the result. The empty fourth field is the match that a mismatch lacks.
    const TResultsLine line = list.ResultsLine(1);
    EXPECT_EQ(
        QStringList(line.begin(), line.end()), QStringList({"cd", "8", "b", "", "不一致", "/d/b"}));
}
