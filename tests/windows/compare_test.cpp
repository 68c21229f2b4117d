// The comparison: every selected expected value looked up among the main list's values.
#include "hash_list_fixture.h"
#include "platform/base/Exception.h"

#include <QSignalSpy>

namespace {

// By value the order is A (0c), C (4a), D (82), B (92), Missing (e1), so a sorted list does not
// follow the letters of the names.
const QByteArray A = "0cc175b9c0f1b6a831c399e269772661";
const QByteArray B = "92eb5ffee6ae2fec3ad71c777531578f";
const QByteArray C = "4a8a08f09d37b73795649038408b5f33";
const QByteArray D = "8277e0910d750195b448797616e091ad";
const QByteArray Missing = "e1671797c52e15f763380b45e841ec32";

} // namespace

class CompareTest : public HashListTest
{
};

TEST_F(CompareTest, ValuesMatchWhateverTheirLetterCase)
{
    // The letter case differs in both directions: the main list holds B in capitals, the expected
    // list holds A in capitals.
    AddMainRows({A, B.toUpper(), C});
    AddExpected({A.toUpper(), B, C, Missing});
    CompareAll();
    EXPECT_EQ(Matched(0), PathOfValue(A));
    EXPECT_EQ(Matched(1), PathOfValue(B.toUpper()));
    EXPECT_EQ(Matched(2), PathOfValue(C));
    EXPECT_EQ(Matched(3), "");
}

TEST_F(CompareTest, FirstComparisonSortsByValueAndMarksTheHeaderTheSecondDoesNotSortAgain)
{
    AddMainRows({C, A, D, B});
    AddExpected({A, B, C, D});
    CompareAll();
    // The key is the column number plus one, and its sign is the direction: clicking column 1
    // gives 2 ascending or -2 descending.
    EXPECT_EQ(form.GetMainSortKey(), 2);
    EXPECT_EQ(form.fileList->Captions()[1], "値↓");
    EXPECT_EQ(Column(TFileListModel::ValueColumn), QStringList({A, C, D, B}));
    // The expected rows keep their own order, so the path is looked up by the value standing in
    // that row, not by the main list's row number.
    for (qsizetype row = 0; row < 4; ++row)
        EXPECT_EQ(Matched(row), PathOfValue(hashList().At(row).Value().toByteArray()));

    // Created after the first comparison, so that one's sort is not counted and 0 means the second
    // left the rows where they were.
    QSignalSpy reordered(form.fileList, &QAbstractItemModel::layoutChanged);
    CompareAll();
    EXPECT_EQ(reordered.count(), 0);
    EXPECT_EQ(form.GetMainSortKey(), 2);
}

TEST_F(CompareTest, DescendingMainListFindsEveryValueAndStaysDescending)
{
    // left(0) yields an empty value, so a row without a digest takes part in the descending order
    // too.
    AddMainRows({C, A, D, B, Missing.left(0)});
    form.fileListViewColumnClick(1);
    form.fileListViewColumnClick(1);
    ASSERT_EQ(form.GetMainSortKey(), -2);
    // Taken before the comparison, so the last check shows that the rows were not rearranged,
    // which the key alone would not tell.
    const QStringList order = Column(TFileListModel::ValueColumn);
    AddExpected({A, B, C, D});
    CompareAll();
    for (qsizetype row = 0; row < 4; ++row)
        EXPECT_EQ(Matched(row), PathOfValue(hashList().At(row).Value().toByteArray())) << row;
    EXPECT_EQ(form.GetMainSortKey(), -2);
    EXPECT_EQ(form.fileList->Captions()[1], "値↑");
    EXPECT_EQ(Column(TFileListModel::ValueColumn), order);
}

TEST_F(CompareTest, RowsAddedAndValuesWrittenAfterTheSortAreStillFound)
{
    for (const int key : {2, -2}) {
        SCOPED_TRACE(key);
        form.fileList->Clear();
        AddMainRows({C, A});
        form.fileListViewColumnClick(1);
        // The direction the first click gives may depend on the key left by the previous pass, so
        // the second click is made only when needed.
        if (form.GetMainSortKey() != key)
            form.fileListViewColumnClick(1);
        ASSERT_EQ(form.GetMainSortKey(), key);
        AddMainRows({D, B}, 2);
        // The key still claims an order that the rows no longer have. With key 2 the list began as
        // A, C, so Missing (e1) now stands first, before C (4a). A search by halves that trusted
        // the key would go astray here.
        form.fileList->SetDigest(0, Missing, 0);
        // Empties the expected list of the previous pass, so rows 0 to 4 are the five added next.
        hashList().Clear();
        AddExpected({A, B, C, D, Missing});
        CompareAll();
        for (qsizetype row = 0; row < 5; ++row)
            EXPECT_EQ(Matched(row), PathOfValue(hashList().At(row).Value().toByteArray())) << row;
        EXPECT_EQ(form.GetMainSortKey(), key);
    }
}

TEST_F(CompareTest, DuplicateValuesNameAFileThatHasTheValue)
{
    AddMainRows({A, B, B, B.toUpper(), C});
    AddExpected({B});
    CompareAll();
    const QString named = Matched(0);
    // Without this stop an empty name would match no row, and the loop below would pass without
    // checking anything.
    ASSERT_FALSE(named.isEmpty());
    for (qsizetype row = 0; row < Rows(); ++row) {
        if (Cell(row, TFileListModel::PathColumn) == named) {
            // Which of the three equal rows is named is left open; it must only hold the value, in
            // either case.
            EXPECT_EQ(form.fileList->At(row).value.toLower(), B);
        }
    }
}

TEST_F(CompareTest, EmptyValuesNeverMatch)
{
    AddMainRows({"", A, ""});
    AddExpected({"", Missing, A});
    // An old result makes the difference visible between a row that was compared and emptied and
    // one that was passed over.
    hashList().SetMatchedFile(0, "old");
    CompareAll();
    EXPECT_EQ(Matched(0), "");
    EXPECT_EQ(Matched(1), "");
    EXPECT_EQ(Matched(2), PathOfValue(A));
}

TEST_F(CompareTest, OnlySelectedRowsChangeAndTheLabelCountsThem)
{
    AddMainRows({A, B, C, D});
    // The values repeat every four rows: row 1 holds B, rows 4 and 8 hold A.
    QByteArrayList expected;
    for (int i = 0; i < 10; ++i)
        expected << QByteArrayList({A, B, C, D})[i % 4];
    AddExpected(expected);
    for (qsizetype row = 0; row < 10; ++row)
        hashList().SetMatchedFile(row, "before");
    for (const qsizetype row : {1, 4, 8})
        hashForm().HashListView->SelectRows(row, row);
    QStringList labels;
    std::vector<int> bars;
    hashForm().CompareRowHook = [&](qsizetype) {
        labels << progress().ProcessingLabel->text();
        bars.push_back(progress().calcProgressBar->value());
        EXPECT_TRUE(progress().isVisible());
        EXPECT_TRUE(progress().calcProgressBar->isVisible());
        EXPECT_FALSE(hashForm().isEnabled());
        // The main window stays enabled during a comparison, so its list has to be guarded by
        // other means than a disabled window.
        EXPECT_TRUE(form.isEnabled());
    };
    hashForm().CompareBitBtnClick();
    EXPECT_EQ(labels, QStringList({"1/3", "2/3", "3/3"}));
    // One of three is 33.3, shown as 33, and two of three is 66.7, shown as 67.
    EXPECT_EQ(bars, std::vector<int>({33, 67, 100}));
    for (qsizetype row = 0; row < 10; ++row) {
        const bool compared = row == 1 || row == 4 || row == 8;
        EXPECT_EQ(Matched(row),
            compared ? PathOfValue(hashList().At(row).Value().toByteArray()) : "before")
            << row;
    }
}

TEST_F(CompareTest, CancelStopsAfterTheCurrentRowAndEveryWindowIsRestored)
{
    AddMainRows({A, B, C});
    AddExpected({A, B, C});
    hashForm().show();
    // The hook runs once row 0 is written, so the click must leave rows 1 and 2 empty.
    hashForm().CompareRowHook = [&](qsizetype done) {
        if (done == 1)
            progress().CancelButton->click();
    };
    CompareAll();
    EXPECT_EQ(Matched(0), PathOfValue(A));
    EXPECT_EQ(Matched(1), "");
    EXPECT_EQ(Matched(2), "");
    EXPECT_FALSE(progress().isVisible());
    // isVisible() would be false merely because the parent is hidden; isVisibleTo() tells whether
    // the bar itself was hidden again.
    EXPECT_FALSE(progress().calcProgressBar->isVisibleTo(&progress()));
    EXPECT_TRUE(progress().CancelButton->isEnabled());
    EXPECT_TRUE(hashForm().isEnabled());
    EXPECT_TRUE(hashForm().HashListView->isEnabled());
    EXPECT_TRUE(hashForm().HashListView->updatesEnabled());
}

TEST_F(CompareTest, MainListCannotChangeWhileTheComparisonRuns)
{
    AddMainRows({A, B, C});
    AddExpected({A, B});
    const QString another = WriteFile("another.txt");
    hashForm().CompareRowHook = [&](qsizetype done) {
        if (done != 1)
            return;
        // Gives the delete command rows to work on, so that an unchanged list is due to the
        // refusal and not to an empty selection.
        form.fileListView->SelectAllRows();
        Drop({another});
        form.deleteSelectedMenuItemClick();
        form.fileListViewColumnClick(0);
        // A yes stands ready, so clearing would go through if the question were asked. No box may
        // appear, and the unused answer is dropped further down.
        dialogs->confirmAnswers.push_back(true);
        form.clearButtonClick();
        form.digestComboBox->setCurrentText("SHA1");
        form.execButtonClick();
    };
    CompareAll();
    EXPECT_EQ(Rows(), 3);
    EXPECT_EQ(form.GetMainSortKey(), 2);
    EXPECT_EQ(Column(TFileListModel::TypeColumn), QStringList({"MD5", "MD5", "MD5"}));
    EXPECT_TRUE(dialogs->boxes.empty());
    EXPECT_EQ(Matched(1), PathOfValue(B));
    dialogs->confirmAnswers.clear();

    // Afterwards the list takes changes again.
    Drop({another});
    EXPECT_EQ(Rows(), 4);
}

TEST_F(CompareTest, NothingHappensWithoutMainRowsAndNothingChangesWithoutSelection)
{
    AddExpected({A});
    bool shown = false;
    hashForm().CompareRowHook = [&](qsizetype) { shown = true; };
    hashForm().HashListView->SelectAllRows();
    hashForm().CompareBitBtnClick();
    // Key 0 shows that the comparison ended before its sort.
    EXPECT_EQ(form.GetMainSortKey(), 0);

    AddMainRows({A});
    hashForm().HashListView->DeselectAllRows();
    hashForm().CompareBitBtnClick();
    EXPECT_FALSE(shown);
    EXPECT_EQ(Matched(0), "");
    EXPECT_FALSE(progress().isVisible());
    EXPECT_TRUE(hashForm().isEnabled());
}

TEST_F(CompareTest, WaitsWhileADigestRunIsChangingTheMainList)
{
    AddMainRows({A, B});
    AddExpected({A});
    hashForm().HashListView->SelectAllRows();
    form.fileListView->SelectAllRows();
    // Rows on both sides and a selection are present, so the digest run in progress is what holds
    // the comparison back.
    form.RunRowHook = [&](qsizetype) { hashForm().CompareBitBtnClick(); };
    RunWith("SHA1");
    EXPECT_EQ(form.GetMainSortKey(), 0);
    EXPECT_EQ(Matched(0), "");
}

TEST_F(CompareTest, AnErrorInTheLoopIsShownAndEveryWindowIsRestored)
{
    AddMainRows({A, B});
    AddExpected({A, B});
    hashForm().show();
    // Thrown after the row was written: row 0 keeps its match and row 1 stays empty.
    hashForm().CompareRowHook = [](qsizetype) { throw Exception("broken"); };
    hashForm().HashListView->SelectAllRows();
    hashForm().CompareBitBtn->click();
    EXPECT_EQ(dialogs->Texts(), QStringList({"broken."}));
    EXPECT_EQ(Matched(0), PathOfValue(A));
    EXPECT_EQ(Matched(1), "");
    EXPECT_FALSE(progress().isVisible());
    EXPECT_TRUE(progress().CancelButton->isEnabled());
    EXPECT_TRUE(hashForm().isEnabled());
    EXPECT_TRUE(hashForm().HashListView->isEnabled());
    EXPECT_TRUE(form.MainListOpen());
}
