// The digest list window: its controls, buttons, context menu, sorting and the main menu's
// command that shows and hides it.
#include "hash_list_fixture.h"

#include <QAction>
#include <QHeaderView>
#include <QMenu>
#include <QTest>

// Drives the digest list window through its real controls and reads the outcome back from the
// model, the controls and the recorded message boxes. Rows go in through the list model, then a
// button, menu action or click handler is fired, and cell texts, captions or enabled states are
// compared. An answer to a confirmation has to be queued before the click that asks for it. Tests
// that measure geometry show the window first, since frame and layout sizes are settled only then.
// Some tests also work from the main window, whose menu shows and hides this window and switches
// its grid lines.
class HashListWindowTest : public HashListTest
{
protected:
    // Expected lists are matched by position alone, so a control added or moved here shifts the
    // lists in every test that calls this. The states are read at the moment of the call, so call
    // it again after each change.
    std::vector<bool> ButtonStates()
    {
        const THashListForm& w = hashForm();
        return {w.AddHashValueButton->isEnabled(), w.CompareBitBtn->isEnabled(),
            w.SelectAllButton->isEnabled(), w.DeleteSelectItemsButton->isEnabled(),
            w.AllClearButton->isEnabled(), w.CloseBitBtn->isEnabled(), w.N1->isEnabled(),
            w.SaveResultsButton->isEnabled(), w.SaveResultsMenuItem->isEnabled()};
    }
};

TEST_F(HashListWindowTest, HasItsCaptionColumnsAndButtons)
{
    EXPECT_EQ(hashForm().windowTitle(), "Orvex - リスト");
    hashForm().show();
    QApplication::processEvents();
    EXPECT_EQ(hashForm().frameGeometry(), QRect(508, 295, 740, 290));
    const TListView& view = *hashForm().HashListView;
    const int widths[] = {250, 54, 200, 200, 90};
    EXPECT_EQ(hashList().Captions(),
        QStringList({"値", "Bits", "ファイル名", "合致したファイル", "結果"}));
    for (int column = 0; column < 5; ++column)
        EXPECT_EQ(view.columnWidth(column), widths[column]);
    EXPECT_EQ(view.selectionBehavior(), QAbstractItemView::SelectRows);
    EXPECT_EQ(view.selectionMode(), QAbstractItemView::ExtendedSelection);
    EXPECT_TRUE(view.GridLines());
    // The selection is hidden without the focus.
    EXPECT_EQ(view.palette().brush(QPalette::Inactive, QPalette::Highlight),
        view.palette().brush(QPalette::Active, QPalette::Base));

    struct Button
    {
        const char* name;
        const char* caption;
        int left;
    };
    // The lefts step by 96 up to 200 and by 80 after it. The button that may be wider than 75 has
    // the largest left, so its growth covers none of the other five.
    const Button buttons[]
        = {{"AddHashValueButton", "追加(&A)", 8}, {"CompareBitBtn", "比較(&P)", 104},
            {"SelectAllButton", "全選択(&S)", 200}, {"DeleteSelectItemsButton", "削除(&D)", 280},
            {"AllClearButton", "全削除(&E)", 360}, {"SaveResultsButton", "結果を保存(&R)...", 440}};
    for (const Button& b : buttons) {
        // Looked up by object name and type: a renamed control, or one that is no longer a push
        // button, gives null, and the assertion ends the test before it is dereferenced.
        const auto* button = hashForm().findChild<QPushButton*>(b.name);
        ASSERT_NE(button, nullptr) << b.name;
        EXPECT_EQ(button->text(), QString::fromUtf8(b.caption));
        EXPECT_EQ(button->geometry().topLeft(), QPoint(b.left, 8)) << b.name;
        EXPECT_EQ(button->height(), 25) << b.name;
        // 75 wide; the one caption that does not fit gets the width it needs.
        const bool widened = button == hashForm().SaveResultsButton;
        EXPECT_EQ(button->width(), widened ? std::max(75, button->sizeHint().width()) : 75)
            << b.name;
    }
    EXPECT_EQ(hashForm().CloseBitBtn->text(), "閉じる(&C)");
    // add, compare, select all, delete, clear all, close, delete item, save results (button, item)
    EXPECT_EQ(ButtonStates(),
        std::vector<bool>({true, false, true, false, false, true, false, false, false}));
    // Comparing whole lists fixes the order of the menu items as well as their presence.
    EXPECT_EQ(hashForm().PopupMenu1->actions(),
        QList<QAction*>({hashForm().N1, hashForm().SaveResultsMenuItem, hashForm().VerifyMenuItem,
            hashForm().UpdateListMenuItem, hashForm().CompareClipboardMenuItem}));
    EXPECT_EQ(hashForm().N1->text(), "選択アイテムを削除(&D)");
    EXPECT_EQ(hashForm().SaveResultsMenuItem->text(), "結果を保存(&R)...");
    EXPECT_EQ(hashForm().VerifyMenuItem->text(), "リストで検証(&V)...");
    // The summary line stands between the list and the button strip.
    EXPECT_GT(hashForm().SummaryLabel->y(), view.geometry().bottom());
    EXPECT_LT(hashForm().SummaryLabel->geometry().bottom(), hashForm().Panel1->y());
}

TEST_F(HashListWindowTest, CloseButtonKeepsItsDistanceFromTheRightEdge)
{
    hashForm().show();
    hashForm().resize(900, 300);
    QApplication::processEvents();
    // Measured from the button's left edge to the panel's right edge at one width, then compared
    // after the window shrinks from 900 to 600.
    const int right = hashForm().Panel1->width() - hashForm().CloseBitBtn->x();
    hashForm().resize(600, 300);
    QApplication::processEvents();
    EXPECT_EQ(hashForm().Panel1->width() - hashForm().CloseBitBtn->x(), right);
}

TEST_F(HashListWindowTest, ButtonsFollowRowsAndSelection)
{
    AddExpected({"a1", "b2", "c3"});
    // Rows alone enable clear all and both save controls; compare, delete and the menu's delete
    // item (positions 1, 3 and 6) wait for a selection.
    EXPECT_EQ(ButtonStates(),
        std::vector<bool>({true, false, true, false, true, true, false, true, true}));
    hashForm().SelectAllButton->click();
    EXPECT_EQ(hashForm().HashListView->SelectedCount(), 3);
    EXPECT_EQ(ButtonStates(), std::vector<bool>(9, true));
    hashForm().HashListView->DeselectAllRows();
    EXPECT_EQ(ButtonStates(),
        std::vector<bool>({true, false, true, false, true, true, false, true, true}));
}

TEST_F(HashListWindowTest, DeleteButtonAndPopupItemRemoveTheSelectedRows)
{
    AddExpected({"a1", "b2", "c3", "d4"});
    hashForm().HashListView->SelectRows(1, 1);
    hashForm().DeleteSelectItemsButton->click();
    EXPECT_EQ(HashColumn(0), QStringList({"a1", "c3", "d4"}));
    // Row numbers refer to the list already shortened to a1, c3, d4. The second call adds to the
    // selection rather than replacing it, so a1 and d4 both go and c3 stays.
    hashForm().HashListView->SelectRows(0, 0);
    hashForm().HashListView->SelectRows(2, 2);
    hashForm().N1->trigger();
    EXPECT_EQ(HashColumn(0), QStringList({"c3"}));
    EXPECT_TRUE(dialogs->boxes.empty());
}

TEST_F(HashListWindowTest, ClearAllAsksAndOnlyOkClears)
{
    AddExpected({"a1", "b2"});
    // A false answer and an empty one must both leave the rows alone. Each click uses one answer
    // and records one box, which with the accepted click makes the three counted below.
    for (const std::optional<bool> answer : {std::optional<bool>(false), std::optional<bool>()}) {
        dialogs->confirmAnswers.push_back(answer);
        hashForm().AllClearButton->click();
        EXPECT_EQ(hashList().RowCount(), 2);
    }
    dialogs->confirmAnswers.push_back(true);
    hashForm().AllClearButton->click();
    EXPECT_EQ(hashList().RowCount(), 0);
    EXPECT_FALSE(hashForm().AllClearButton->isEnabled());
    EXPECT_FALSE(hashForm().SelectAllButton->isEnabled());
    ASSERT_EQ(dialogs->boxes.size(), 3u);
    EXPECT_EQ(dialogs->boxes[0].title, "警告");
    EXPECT_EQ(dialogs->boxes[0].text, "アイテムを全部消しますが、よろしいですか？");
    EXPECT_EQ(dialogs->boxes[0].icon, TMessageIcon::Warning);
}

TEST_F(HashListWindowTest, HeaderClicksSortByTextWithTheArrow)
{
    digestListArray entries {{"cc", "8", "b"}, {"aa", "128", "c"}, {"bb", "16", "a"}};
    hashList().AppendEntries(std::move(entries));
    // Emitting the header's signal checks that it is connected to the sort; the later clicks call
    // the handler directly.
    hashForm().HashListView->horizontalHeader()->sectionClicked(1);
    // Bits compare as text, so "128" comes before "16" and "8" because '1' sorts before '8' and
    // '2' before '6'. The down arrow marks this ascending order.
    EXPECT_EQ(HashColumn(1), QStringList({"128", "16", "8"}));
    EXPECT_EQ(hashList().Captions()[1], "Bits↓");
    hashForm().HashListViewColumnClick(1);
    EXPECT_EQ(HashColumn(1), QStringList({"8", "16", "128"}));
    // The key is the column number plus one, negative when reversed: column 1 clicked twice gives
    // -2. Counting from one leaves 0 free for a list not yet sorted, as the main list shows below.
    EXPECT_EQ(hashForm().GetHashSortKey(), -2);
    hashForm().HashListViewColumnClick(2);
    // Another column starts ascending again, and the arrow leaves the Bits caption.
    EXPECT_EQ(HashColumn(2), QStringList({"a", "b", "c"}));
    EXPECT_EQ(hashList().Captions(),
        QStringList({"値", "Bits", "ファイル名↓", "合致したファイル", "結果"}));
    EXPECT_LT(hashForm().HashListViewCompare(0, 1), 0);
    // The main list's key is its own.
    EXPECT_EQ(form.GetMainSortKey(), 0);
}

TEST_F(HashListWindowTest, MenuShowsAndHidesTheWindowItsCheckFollowingItsVisibility)
{
    // No menu is really opened here, so the signal that refreshes the check mark is emitted by
    // hand.
    emit form.Option1->aboutToShow();
    EXPECT_FALSE(form.ShowListWindowMenuItem->isChecked());
    form.ShowListWindowMenuItem->trigger();
    EXPECT_TRUE(hashForm().isVisible());
    emit form.Option1->aboutToShow();
    EXPECT_TRUE(form.ShowListWindowMenuItem->isChecked());

    hashForm().CloseBitBtn->click();
    EXPECT_FALSE(hashForm().isVisible());
    // From here on the check is read without that signal: hiding or showing the window by other
    // means must update it at once.
    EXPECT_FALSE(form.ShowListWindowMenuItem->isChecked());
    hashForm().show();
    EXPECT_TRUE(form.ShowListWindowMenuItem->isChecked());
    form.ShowListWindowMenuItem->trigger();
    EXPECT_FALSE(hashForm().isVisible());
}

TEST_F(HashListWindowTest, CloseKeepsTheRowsAndGridLinesSwitchInBothLists)
{
    AddExpected({"a1"});
    hashForm().show();
    hashForm().CloseBitBtn->click();
    // Closing only hides the window, so its rows are still there.
    EXPECT_EQ(hashList().RowCount(), 1);
    // Grid lines are on at the start, so a single trigger turns them off, in both lists together.
    form.showGridMenuItem->trigger();
    EXPECT_FALSE(form.fileListView->GridLines());
    EXPECT_FALSE(hashForm().HashListView->GridLines());
}

TEST_F(HashListWindowTest, WindowCannotBeMadeSmallerThan400By200)
{
    hashForm().show();
    // resize() takes the size without the frame, while the 400 by 200 limit is on the outer size.
    // Subtracting the frame asks for 100 by 50 outside, and the window must stop at 400 by 200.
    const QSize frame = hashForm().frameGeometry().size() - hashForm().size();
    hashForm().resize(QSize(100, 50) - frame);
    EXPECT_EQ(hashForm().frameGeometry().size(), QSize(400, 200));
}
