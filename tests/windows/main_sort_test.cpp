// Sorting the main window's file list by a click on a column header.
#include "main_window_fixture.h"

#include <QDateTime>
#include <QHeaderView>
#include <QTest>

namespace {

// Built in local time because the list shows local time. With fixed UTC seconds the expected texts
// would depend on the time zone of the machine.
qint64 LocalSeconds(int year, int month, int day, int hour, int minute, int second)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second), Qt::LocalTime)
        .toSecsSinceEpoch();
}

} // namespace

class MainSortTest : public MainWindowTest
{
protected:
    // A mouse click on the header of the file list's column.
    void ClickHeader(int column)
    {
        QHeaderView* header = form.fileListView->horizontalHeader();
        // The middle of the section keeps clear of its edges, where a press would start resizing
        // the column instead of sorting. The viewport position also allows for horizontal
        // scrolling.
        const QPoint centre(
            header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
            header->height() / 2);
        // The header is a scroll area, so mouse events have to go to its viewport.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, centre);
    }

    QStringList HeaderTexts() const
    {
        QStringList texts;
        for (int column = 0; column < form.fileList->columnCount(); ++column)
            texts << form.fileList->headerData(column, Qt::Horizontal).toString();
        return texts;
    }

    // Files named by their content's length, dropped in the order given.
    void DropFilesOfSizes(std::initializer_list<int> sizes)
    {
        // {100, 9, 10} gives the files size100, size9 and size10. A length listed twice names the
        // same file, which is then dropped twice.
        QStringList paths;
        for (int size : sizes)
            paths << WriteFile(QString("size%1").arg(size), QByteArray(size, 'x'));
        Drop(paths);
    }

    QStringList SelectedPaths() const
    {
        QStringList paths;
        for (qsizetype row : form.fileListView->SelectedRows())
            paths << Cell(row, TFileListModel::PathColumn);
        return paths;
    }
};

TEST_F(MainSortTest, SizeSortsAsNumbersAndASecondClickReversesItAndTheArrow)
{
    // The key is the column's index plus one, negative for descending order, and 0 before any
    // click. Size has index 3 and gives 4 or -4. Without the added one, column 0 could not carry a
    // sign.
    EXPECT_EQ(form.GetMainSortKey(), 0);
    // As texts these would sort as 10, 100, 9, so the expected 9, 10, 100 proves a comparison by
    // number.
    DropFilesOfSizes({100, 9, 10});
    ClickHeader(TFileListModel::SizeColumn);
    EXPECT_EQ(Column(TFileListModel::SizeColumn), QStringList({"9", "10", "100"}));
    EXPECT_EQ(form.GetMainSortKey(), 4);
    EXPECT_EQ(
        HeaderTexts(), QStringList({"ファイル名", "値", "タイプ", "サイズ↓", "タイムスタンプ"}));

    // Ascending order is marked with a down arrow, descending order with an up arrow.
    ClickHeader(TFileListModel::SizeColumn);
    EXPECT_EQ(Column(TFileListModel::SizeColumn), QStringList({"100", "10", "9"}));
    EXPECT_EQ(form.GetMainSortKey(), -4);
    EXPECT_EQ(
        HeaderTexts(), QStringList({"ファイル名", "値", "タイプ", "サイズ↑", "タイムスタンプ"}));
}

TEST_F(MainSortTest, TimeStampsSortChronologicallyNotByTheirText)
{
    // As texts, "10:00:00" sorts before "9:00:00" and the date alone before its 0:00:02.
    const qint64 times[] = {LocalSeconds(2024, 1, 5, 10, 0, 0), LocalSeconds(2024, 1, 5, 0, 0, 2),
        LocalSeconds(2024, 1, 5, 9, 0, 0), LocalSeconds(2024, 1, 5, 0, 0, 0)};
    QStringList paths;
    for (std::size_t i = 0; i < std::size(times); ++i) {
        paths << WriteFile(QString("t%1").arg(i));
        // Set after the file is written, since writing moves the time stamp, and before the drop
        // that puts the file in the list.
        SetModified(paths.back(), times[i]);
    }
    Drop(paths);
    ClickHeader(TFileListModel::TimeColumn);
    // Midnight exactly is shown as the date alone, so the first entry is 0:00:00.
    EXPECT_EQ(Column(TFileListModel::TimeColumn),
        QStringList(
            {"2024/01/05", "2024/01/05 0:00:02", "2024/01/05 9:00:00", "2024/01/05 10:00:00"}));
}

TEST_F(MainSortTest, ClicksOnValueFlipTheDirectionAndAnotherColumnTakesTheArrow)
{
    DropFilesOfSizes({1, 2, 3});
    // Mixed case on purpose: by character code "C1" would come before "a0", but the expected order
    // puts it last, so letter case is ignored.
    const QByteArray values[] = {"bb", "a0", "C1"};
    for (qsizetype row = 0; row < 3; ++row)
        form.fileList->SetDigest(row, values[row], 0);

    const QStringList ascending {"a0", "bb", "C1"};
    const QStringList descending {"C1", "bb", "a0"};
    ClickHeader(TFileListModel::ValueColumn);
    EXPECT_EQ(Column(TFileListModel::ValueColumn), ascending);
    EXPECT_EQ(HeaderTexts()[1], "値↓");
    ClickHeader(TFileListModel::ValueColumn);
    EXPECT_EQ(Column(TFileListModel::ValueColumn), descending);
    EXPECT_EQ(HeaderTexts()[1], "値↑");
    // The third click goes back to ascending order; there is no unsorted state in the cycle.
    ClickHeader(TFileListModel::ValueColumn);
    EXPECT_EQ(Column(TFileListModel::ValueColumn), ascending);
    EXPECT_EQ(HeaderTexts()[1], "値↓");
    EXPECT_EQ(form.GetMainSortKey(), 2);

    // A newly clicked column starts ascending, whatever the direction of the previous one, and the
    // arrow leaves that column's caption.
    ClickHeader(TFileListModel::PathColumn);
    EXPECT_EQ(
        HeaderTexts(), QStringList({"ファイル名↓", "値", "タイプ", "サイズ", "タイムスタンプ"}));
    EXPECT_EQ(form.GetMainSortKey(), 1);
    EXPECT_EQ(Column(TFileListModel::PathColumn),
        QStringList({Path("size1"), Path("size2"), Path("size3")}));
}

TEST_F(MainSortTest, SelectionFollowsItsRowsThroughTheSort)
{
    DropFilesOfSizes({30, 20, 10});
    SelectOnly({0, 2});
    ClickHeader(TFileListModel::SizeColumn);
    EXPECT_EQ(SelectedPaths(), QStringList({Path("size10"), Path("size30")}));
}

TEST_F(MainSortTest, RowsAddedOrDigestedAfterASortStayWhereTheyAreAndKeepTheArrow)
{
    DropFilesOfSizes({20, 10});
    ClickHeader(TFileListModel::SizeColumn);
    // The list is sorted by the click and not kept sorted. The 5-byte file therefore goes to the
    // end, although it is the smallest, and a new digest moves nothing either.
    DropFilesOfSizes({5});
    form.fileList->SetDigest(0, "ff", 0);
    EXPECT_EQ(Column(TFileListModel::SizeColumn), QStringList({"10", "20", "5"}));
    EXPECT_EQ(form.GetMainSortKey(), 4);
    EXPECT_EQ(HeaderTexts()[TFileListModel::SizeColumn], "サイズ↓");
}

TEST_F(MainSortTest, ComparisonFollowsTheLastClickedColumnAndDirection)
{
    DropFilesOfSizes({10, 9, 10});
    // Before the first click there is no column to compare by, so even sizes 10 and 9 count as
    // equal.
    EXPECT_EQ(form.fileListViewCompare(0, 1), 0);
    // Calls the click handler directly, without a mouse event on the header.
    form.fileListViewColumnClick(TFileListModel::SizeColumn);
    // Now 9, 10, 10.
    EXPECT_LT(form.fileListViewCompare(0, 1), 0);
    EXPECT_EQ(form.fileListViewCompare(1, 2), 0);
    form.fileListViewColumnClick(TFileListModel::SizeColumn);
    // Now 10, 10, 9.
    EXPECT_LT(form.fileListViewCompare(1, 2), 0);
    // The direction is already in the result: after the second click a larger file compares as
    // less. A negative value thus means "comes first" in either direction.
    EXPECT_GT(form.fileListViewCompare(2, 0), 0);
}
