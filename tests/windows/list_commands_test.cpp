// The commands on the main window's file list: its buttons, its context menu with the shortcut
// keys, and the value copy to the clipboard.
#include "main_window_fixture.h"
#include "support/TestNames.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QTest>

// Drives the main window's file list through menu actions, button clicks and key events, then
// checks the rows, the selection, the enabled states, the message boxes and the clipboard. A test
// usually drops three files, selects rows by number, triggers a command and reads the result back
// from the form. Answers to questions have to be queued in the scripted dialogs before the command
// that asks, because the question comes up inside that call. Popup item states are brought up to
// date by the menu's opening signal, so tests that compare them open the popup first. The two
// parameterized classes below reuse these helpers.
class ListCommandsTest : public MainWindowTest
{
protected:
    // Three rows; the first two are files of the same name in different folders.
    void DropThreeFiles()
    {
        Drop({WriteFile("one/same.txt", "abc"), WriteFile("two/same.txt", "xyz"),
            WriteFile("other.bin", "123")});
    }

    // The list with the keyboard focus in an active window, as the shortcut keys need it.
    void FocusTheList()
    {
        form.activateWindow();
        // A widget reports the keyboard focus only in the active window, and activation arrives
        // through the event queue, so it is awaited before the focus is set and checked.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        form.fileListView->setFocus();
        ASSERT_TRUE(form.fileListView->hasFocus());
    }

    // Emits the signal a menu sends just before it appears, so the connected handlers refresh the
    // items without a menu on the screen.
    void OpenPopupMenu() { emit form.ListViewPopupMenu->aboutToShow(); }

    // Enabled flags in menu order with the two separators left out. The tests compare them by
    // position, so a change of order here changes the meaning of each expected vector.
    std::vector<bool> PopupStates() const
    {
        std::vector<bool> states;
        for (const QAction* item :
            {form.execGetHashMenuItem, form.copyToClipboardMenuItem, form.compareClipboardMenuItem,
                form.compareTwoFilesMenuItem, form.selectAllMenuItem, form.deselectMenuItem,
                form.deleteSelectedMenuItem, form.clearMenuItem})
            states.push_back(item->isEnabled());
        return states;
    }

    // By position: select all, deselect, clear, run the digest.
    std::vector<bool> ButtonStates() const
    {
        return {form.selectAllButton->isEnabled(), form.deselectButton->isEnabled(),
            form.clearButton->isEnabled(), form.execButton->isEnabled()};
    }

    QString Value(qsizetype row) const { return Cell(row, TFileListModel::ValueColumn); }
};

TEST_F(ListCommandsTest, PopupMenuHasItsItemsCaptionsSeparatorsAndKeys)
{
    struct Item
    {
        const char* name;
        const char* caption;
        // An empty sequence means the action carries no shortcut. The copy item is such a one,
        // although Ctrl+C on the list copies too.
        QKeySequence key;
    };
    const Item expected[] = {{"execGetHashMenuItem", "選択ファイルの値を求める(&S)", {}},
        {"copyToClipboardMenuItem", "値をコピー(&C)", {}},
        {"compareClipboardMenuItem", "クリップボードの値と比較(&B)",
            QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V)},
        {"compareTwoFilesMenuItem", "2 つのファイルを比較(&2)", {}}, {"N4", "", {}},
        {"selectAllMenuItem", "全選択(&A)", QKeySequence(Qt::CTRL | Qt::Key_A)},
        {"deselectMenuItem", "選択解除(&T)", {}}, {"N6", "", {}},
        {"deleteSelectedMenuItem", "選択アイテムを削除(&D)", QKeySequence(Qt::Key_Delete)},
        {"clearMenuItem", "全アイテムを消去(&E)", QKeySequence(Qt::CTRL | Qt::Key_D)}};
    const QList<QAction*> items = form.ListViewPopupMenu->actions();
    // Has to stop the test on a mismatch, since the loop below indexes the expected array by the
    // menu's own item count.
    ASSERT_EQ(items.size(), qsizetype(std::size(expected)));
    for (qsizetype i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(items[i]->objectName(), expected[i].name);
        // An empty caption in the table marks a separator.
        EXPECT_EQ(items[i]->isSeparator(), QByteArray(expected[i].caption).isEmpty());
        EXPECT_EQ(items[i]->text(), QString::fromUtf8(expected[i].caption));
        EXPECT_EQ(items[i]->shortcut(), expected[i].key);
    }
}

TEST_F(ListCommandsTest, PopupEnablesItsItemsByRowsAndSelectedRowsAtEachOpening)
{
    // exec, copy, compare with the clipboard, compare two files, select all, deselect, delete,
    // clear
    OpenPopupMenu();
    EXPECT_EQ(
        PopupStates(), std::vector<bool>({false, false, false, false, false, false, false, false}));
    DropThreeFiles();
    OpenPopupMenu();
    // Rows without a selection enable only copy, select all and clear.
    EXPECT_EQ(
        PopupStates(), std::vector<bool>({false, true, false, false, true, false, false, true}));
    SelectOnly({1});
    OpenPopupMenu();
    // One selected row enables everything except the comparison of two files, which the next step
    // gets by selecting two.
    EXPECT_EQ(PopupStates(), std::vector<bool>({true, true, true, false, true, true, true, true}));
    SelectOnly({0, 2});
    OpenPopupMenu();
    EXPECT_EQ(PopupStates(), std::vector<bool>({true, true, true, true, true, true, true, true}));
}

TEST_F(ListCommandsTest, RightClickOnTheListOpensThePopupWithFreshStates)
{
    DropThreeFiles();
    SelectOnly({0});
    form.fileListView->viewport()->setFocus();
    const QPoint place(10, 10);
    QContextMenuEvent click(
        QContextMenuEvent::Mouse, place, form.fileListView->viewport()->mapToGlobal(place));
    // The event is delivered before sendEvent returns, and the menu must still be open on the next
    // line. A handler that ran the menu with a blocking exec() would hold the test here.
    QCoreApplication::sendEvent(form.fileListView->viewport(), &click);
    EXPECT_TRUE(form.ListViewPopupMenu->isVisible());
    EXPECT_TRUE(form.deleteSelectedMenuItem->isEnabled());
    form.ListViewPopupMenu->close();
}

TEST_F(ListCommandsTest, ButtonsSelectAndDeselectEveryRow)
{
    DropThreeFiles();
    QTest::mouseClick(form.selectAllButton, Qt::LeftButton);
    EXPECT_EQ(form.fileListView->SelectedRows(), std::vector<qsizetype>({0, 1, 2}));
    EXPECT_TRUE(form.deselectButton->isEnabled());
    QTest::mouseClick(form.deselectButton, Qt::LeftButton);
    EXPECT_EQ(form.fileListView->SelectedCount(), 0);
    EXPECT_FALSE(form.deselectButton->isEnabled());
    EXPECT_FALSE(form.execButton->isEnabled());
}

// An answer of nullopt is a box closed without a choice, which has to keep the rows just as Cancel
// does.
struct TClearCase
{
    std::optional<bool> answer; // true: OK
    bool cleared;
};

class ClearAllTest : public ListCommandsTest, public testing::WithParamInterface<TClearCase>
{
};

TEST_P(ClearAllTest, AsksAndClearsOnlyWhenAnsweredOk)
{
    DropThreeFiles();
    // All three rows get a value, then row 2 alone is selected, so the value field holds a text
    // that the checks below can find either emptied or kept.
    SelectOnly({0, 1, 2});
    RunWith("MD5");
    SelectOnly({2});
    ASSERT_FALSE(form.HashValEdit->text().isEmpty());
    dialogs->confirmAnswers.push_back(GetParam().answer);
    QTest::mouseClick(form.clearButton, Qt::LeftButton);

    ASSERT_EQ(dialogs->boxes.size(), 1u);
    EXPECT_EQ(dialogs->boxes[0].title, "警告");
    EXPECT_EQ(dialogs->boxes[0].text, "アイテムを全部消しますが、よろしいですか？");
    EXPECT_EQ(dialogs->boxes[0].icon, TMessageIcon::Warning);
    if (GetParam().cleared) {
        EXPECT_EQ(Rows(), 0);
        EXPECT_EQ(form.HashValEdit->text(), "");
        EXPECT_EQ(ButtonStates(), std::vector<bool>({false, false, false, false}));
    } else {
        EXPECT_EQ(Rows(), 3);
        EXPECT_EQ(form.HashValEdit->text(), Value(2));
        // Row 2 is still selected after the refusal, so deselect and run stay enabled along with
        // the other two.
        EXPECT_EQ(ButtonStates(), std::vector<bool>({true, true, true, true}));
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, ClearAllTest,
    testing::Values(
        TClearCase {true, true}, TClearCase {false, false}, TClearCase {std::nullopt, false}),
    NameCasesBy([](const TClearCase& c) {
        return !c.answer.has_value() ? "BoxClosed" : *c.answer ? "AnsweredOk" : "AnsweredCancel";
    }));

TEST_F(ListCommandsTest, DeleteRemovesTheSelectedRowsWithoutAQuestionAndTheButtonsFollow)
{
    DropThreeFiles();
    SelectOnly({0});
    const QString shown = form.HashValEdit->text();
    SelectOnly({0, 2});
    form.deleteSelectedMenuItem->trigger();
    EXPECT_TRUE(dialogs->boxes.empty());
    EXPECT_EQ(Column(TFileListModel::PathColumn), QStringList({Path("two/same.txt")}));
    EXPECT_EQ(form.HashValEdit->text(), shown);
    // Rows 0 and 2 are gone and the remaining row is not selected, so select all and clear stay
    // enabled while deselect and run go off.
    EXPECT_EQ(ButtonStates(), std::vector<bool>({true, false, true, false}));

    SelectOnly({0});
    form.deleteSelectedMenuItem->trigger();
    EXPECT_EQ(Rows(), 0);
    EXPECT_EQ(ButtonStates(), std::vector<bool>({false, false, false, false}));
}

TEST_F(ListCommandsTest, MenuItemsRunTheirButtonsHandlersWhileTheButtonsAreDisabled)
{
    DropThreeFiles();
    // A disabled button ignores click(), so an item that merely clicked its button would do
    // nothing here. The items have to reach the handlers directly.
    for (QPushButton* button :
        {form.selectAllButton, form.deselectButton, form.clearButton, form.execButton})
        button->setEnabled(false);

    form.selectAllMenuItem->trigger();
    EXPECT_EQ(form.fileListView->SelectedCount(), 3);
    // Selecting rows enables the buttons again, so each one is disabled anew just before its menu
    // item is triggered.
    form.execButton->setEnabled(false);
    form.execGetHashMenuItem->trigger();
    EXPECT_FALSE(Value(0).isEmpty());
    form.deselectButton->setEnabled(false);
    form.deselectMenuItem->trigger();
    EXPECT_EQ(form.fileListView->SelectedCount(), 0);
    form.clearButton->setEnabled(false);
    dialogs->confirmAnswers.push_back(true);
    form.clearMenuItem->trigger();
    EXPECT_EQ(Rows(), 0);
}

TEST_F(ListCommandsTest, ShortcutKeysActOnTheListOnlyWhenTheirItemIsEnabled)
{
    FocusTheList();
    // Nothing to act on: no question, no removal, nothing copied.
    QTest::keyClick(form.fileListView, Qt::Key_D, Qt::ControlModifier);
    EXPECT_TRUE(dialogs->boxes.empty());
    QGuiApplication::clipboard()->setText(QStringLiteral("earlier text"));
    QTest::keyClick(form.fileListView, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "earlier text");
    DropThreeFiles();
    FocusTheList();
    // There are rows now but none is selected, so Delete has nothing to remove.
    QTest::keyClick(form.fileListView, Qt::Key_Delete);
    EXPECT_EQ(Rows(), 3);

    QTest::keyClick(form.fileListView, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(form.fileListView->SelectedCount(), 3);
    dialogs->confirmAnswers.push_back(false);
    QTest::keyClick(form.fileListView, Qt::Key_D, Qt::ControlModifier);
    // Exactly one box in the whole test: the earlier Ctrl+D on the empty list asked nothing, and
    // this one was answered with a refusal, so the rows stay.
    EXPECT_EQ(dialogs->boxes.size(), 1u);
    EXPECT_EQ(Rows(), 3);
    SelectOnly({1});
    QTest::keyClick(form.fileListView, Qt::Key_Delete);
    EXPECT_EQ(Rows(), 2);
}

TEST_F(ListCommandsTest, ShortcutKeyFollowsTheStateAtTheKeyNotAtTheLastOpening)
{
    DropThreeFiles();
    FocusTheList();
    SelectOnly({0});
    // This opening sees a selected row and leaves the delete item enabled. The selection is then
    // dropped without another opening, and the key must still remove nothing.
    OpenPopupMenu();
    form.fileListView->DeselectAllRows();
    QTest::keyClick(form.fileListView, Qt::Key_Delete);
    EXPECT_EQ(Rows(), 3);

    // The reverse case: the item is disabled at this opening, and a row selected afterwards must
    // be deletable by the key.
    OpenPopupMenu();
    SelectOnly({2});
    QTest::keyClick(form.fileListView, Qt::Key_Delete);
    EXPECT_EQ(Rows(), 2);
}

// The window is disabled while a drop or a digest run goes on; afterwards the list has the focus
// again, so its keys work without a click.
TEST_F(ListCommandsTest, ListKeepsTheFocusThroughADropAndADigestRun)
{
    // Activation moves between windows through the event queue, so the focus may come back a
    // moment later.
    const auto listHasFocus = [this] { return form.fileListView->hasFocus(); };
    // The focus is set only this once. The Delete key at the end works only if the drop and the
    // digest run each give it back.
    FocusTheList();
    DropThreeFiles();
    ASSERT_TRUE(QTest::qWaitFor(listHasFocus, 2000));
    SelectOnly({0});
    form.execButtonClick();
    ASSERT_TRUE(QTest::qWaitFor(listHasFocus, 2000));
    QTest::keyClick(form.fileListView, Qt::Key_Delete);
    EXPECT_EQ(Rows(), 2);
}

TEST_F(ListCommandsTest, ShortcutKeysDoNothingWhileTheFocusIsElsewhere)
{
    DropThreeFiles();
    FocusTheList();
    SelectOnly({0});
    // Row 0 stays selected, so a Delete shortcut that applied to the whole window would remove it
    // and leave two rows.
    form.digestComboBox->setFocus();
    QTest::keyClick(form.digestComboBox, Qt::Key_Delete);
    EXPECT_EQ(Rows(), 3);
}

struct TCopyCase
{
    const char* name;
    std::vector<qsizetype> selected;
    QString text;
};

class CopyValuesTest : public ListCommandsTest, public testing::WithParamInterface<TCopyCase>
{
};

TEST_P(CopyValuesTest, PutsTheSelectedValuesOnTheClipboard)
{
    DropThreeFiles();
    // Values keep their case, whichever it is.
    form.fileList->SetDigest(0, "900150983cd24fb0d6963f7d28e17f72", 0);
    // Upper case here and lower case in row 0 would expose a copy that normalizes the letters.
    form.fileList->SetDigest(1, "D16FB36F0911F878998C136191AF705E", 0);
    // A known text shows that the copy really wrote to the clipboard, above all in the case that
    // expects an empty text.
    QGuiApplication::clipboard()->setText(QStringLiteral("earlier text"));
    form.fileListView->DeselectAllRows();
    // Each call adds one row to the selection, in the order the case gives. The case {1, 0} still
    // expects row 0 first, so the copied lines follow the list and not the order of selecting.
    for (qsizetype row : GetParam().selected)
        form.fileListView->SelectRows(row, row);
    form.copyToClipboardMenuItem->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), GetParam().text);

    // The copy key copies the same, not the current cell.
    QGuiApplication::clipboard()->setText(QStringLiteral("earlier text"));
    FocusTheList();
    QTest::keyClick(form.fileListView, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), GetParam().text);
}

TEST_F(ListCommandsTest, CopiedNamesAreTheTextsTheCellsShow)
{
    // The first name holds the Shift-JIS bytes of ア. The second ends in a byte that cannot be
    // decoded, which shows as U+FFFD and is copied in that form. Only row 0 gets a value, so the
    // second line starts directly with the space and asterisk.
    DropNative({WriteNativeFile("\x83\x41.txt"), WriteNativeFile("bad\xff")});
    form.fileList->SetDigest(0, "900150983cd24fb0d6963f7d28e17f72", 0);
    form.fileListView->SelectAllRows();
    form.copyToClipboardMenuItem->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
        u"900150983cd24fb0d6963f7d28e17f72 *ア.txt\r\n *bad\uFFFD\r\n"_qs);
}

// A single row gives the bare value, without a name or line end. Two rows give one line each:
// value, space, asterisk, file name without its folder, CR LF. Row 2 has no value, so its line is
// " *other.bin". With nothing selected the clipboard text becomes empty instead of keeping the
// earlier one.
INSTANTIATE_TEST_SUITE_P(Selections, CopyValuesTest,
    testing::Values(TCopyCase {"OneRowGivesItsValueAlone", {0}, "900150983cd24fb0d6963f7d28e17f72"},
        TCopyCase {"RowWithoutValueStartsWithTheMark", {0, 2},
            "900150983cd24fb0d6963f7d28e17f72 *same.txt\r\n *other.bin\r\n"},
        TCopyCase {"SameNamesInOtherFoldersLoseTheirFolders", {1, 0},
            "900150983cd24fb0d6963f7d28e17f72 *same.txt\r\n"
            "D16FB36F0911F878998C136191AF705E *same.txt\r\n"},
        TCopyCase {"NoneSelectedEmptiesTheText", {}, ""}),
    [](const testing::TestParamInfo<TCopyCase>& info) { return info.param.name; });
