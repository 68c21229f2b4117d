// Everything by keyboard: adding files and folders through the file menu, the keys of both lists
// and of the paste window, and the tab order of the windows.
#include "hash_list_fixture.h"
#include "windows/AddHashValue.h"

#include <QAction>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>

namespace {

// Sends key events to the real windows and checks that they do what the menus, buttons and drops
// do. Where a key depends on the focus, FocusOn() comes first: it shows and activates the window,
// then focuses the control. Replies for the file dialogs are queued in dialogs->fileAnswers before
// the action that opens them. The effect is read back from the rows, the sort keys and the
// recorded dialogs, while FocusChain() follows the tab order without sending keys.
class KeyboardTest : public HashListTest
{
protected:
    // Returns void because the ASSERT macros need that; a failed one leaves this helper, not the
    // test that called it.
    void FocusOn(QWidget& window, QWidget& control)
    {
        window.show();
        window.activateWindow();
        // Activation arrives through the event queue, and hasFocus() is true only in the active
        // window, so the wait has to come before the focus check.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        control.setFocus();
        ASSERT_TRUE(control.hasFocus());
    }

    // The text of every row's first cell in the main list.
    QStringList Names() const { return Column(TFileListModel::PathColumn); }

    // The context menu of `list` opened by `key`, the row it opened at, then closed again.
    static bool OpensAtCurrentRow(TListView& list, QMenu& menu, int key, Qt::KeyboardModifiers mods)
    {
        bool opened = false;
        // Set before the key is sent: the timer fires when events are next handled, notes whether
        // the menu is open and closes it, so the call cannot hang on an open menu.
        QTimer::singleShot(0, &menu, [&] {
            opened = menu.isVisible();
            menu.close();
        });
        QTest::keyClick(&list, Qt::Key(key), mods);
        // A menu that did not open passes this wait at once, and the result is then false through
        // `opened`.
        return QTest::qWaitFor([&] { return !menu.isVisible(); }, 5000) && opened;
    }
};

TEST_F(KeyboardTest, TheFileMenuAddsFilesAndFoldersAsADropDoes)
{
    const QString a = WriteFile("chosen/a.txt", "a");
    const QString b = WriteFile("chosen/b.txt", "b");
    WriteFile("tree/sub/c.txt", "c");
    // The three items must lead the menu in this order; the size check keeps the indexes below in
    // range.
    QList<QAction*> items = form.File1->actions();
    ASSERT_GE(items.size(), 3);
    EXPECT_EQ(items[0], form.AddFilesMenuItem);
    EXPECT_EQ(items[0]->text(), "ファイルを追加(&A)...");
    EXPECT_EQ(items[0]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));
    EXPECT_EQ(items[1], form.AddFolderMenuItem);
    EXPECT_EQ(items[1]->text(), "フォルダーを追加(&D)...");
    EXPECT_EQ(items[2], form.LoadMenuItem);

    options.autoSelectAtDnD = true;
    // Several chosen files come back as one text with a line feed between the paths. Putting b
    // before a shows that the rows keep the order of the answer.
    dialogs->fileAnswers.push_back(b + "\n" + a);
    form.AddFilesMenuItem->trigger();
    ASSERT_EQ(dialogs->fileDialogsShown.size(), 1u);
    EXPECT_EQ(dialogs->fileDialogsShown[0].kind, TFileDialog::TKind::OpenFiles);
    // Nothing has been chosen yet, so the dialog starts in the current folder.
    EXPECT_EQ(dialogs->fileDialogsShown[0].initialFolder, QDir::currentPath());
    EXPECT_EQ(Names(), QStringList({b, a}));
    EXPECT_EQ(form.fileListView->SelectedCount(), 2);

    // The folder dialog starts where the files were chosen; the folder is listed as a drop lists
    // it.
    dialogs->fileAnswers.push_back(Path("tree"));
    form.AddFolderMenuItem->trigger();
    ASSERT_EQ(dialogs->fileDialogsShown.size(), 2u);
    EXPECT_EQ(dialogs->fileDialogsShown[1].kind, TFileDialog::TKind::Folder);
    EXPECT_EQ(dialogs->fileDialogsShown[1].initialFolder, Path("chosen"));
    EXPECT_EQ(Names(), QStringList({b, a, Path("tree/sub/c.txt")}));

    // Cancel adds nothing.
    dialogs->fileAnswers.push_back(std::nullopt);
    form.AddFilesMenuItem->trigger();
    EXPECT_EQ(Rows(), 3);
}

TEST_F(KeyboardTest, CtrlOOpensTheFileChooser)
{
    FocusOn(form, *form.fileListView);
    // Cancelling is enough here, since the recorded title tells which dialog the key opened.
    dialogs->fileAnswers.push_back(std::nullopt);
    QTest::keyClick(&form, Qt::Key_O, Qt::ControlModifier);
    ASSERT_EQ(dialogs->fileDialogsShown.size(), 1u);
    EXPECT_EQ(dialogs->fileDialogsShown[0].title, "Orvex - ファイルを追加");
}

TEST_F(KeyboardTest, AddingThroughTheMenuWaitsWhileTheMainListIsHeld)
{
    const QString a = WriteFile("a.txt", "a");
    // A local object, so the list stays held until the test ends. A file is ready as the answer,
    // yet no row may appear meanwhile.
    const TMainListGate::THold held(form.MainListGate());
    dialogs->fileAnswers.push_back(a);
    form.AddFilesMenuItem->trigger();
    EXPECT_EQ(Rows(), 0);
}

TEST_F(KeyboardTest, CtrlShiftDigitSortsByThatColumnInBothLists)
{
    WriteFile("b.txt", "12");
    WriteFile("a.txt", "1");
    // Dropped in reverse order, so that sorting by path has something to change.
    Drop({Path("b.txt"), Path("a.txt")});
    FocusOn(form, *form.fileListView);
    // Digits count from 1, as the sort key does: the digit 1 sorts the first column and gives key
    // 1, the digit 4 gives key 4.
    QTest::keyClick(form.fileListView, Qt::Key_1, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(form.GetMainSortKey(), 1);
    EXPECT_EQ(Names(), QStringList({Path("a.txt"), Path("b.txt")}));
    QTest::keyClick(form.fileListView, Qt::Key_4, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(form.GetMainSortKey(), 4);
    // A digit past the last column does nothing.
    QTest::keyClick(form.fileListView, Qt::Key_9, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(form.GetMainSortKey(), 4);

    AddExpected({"bb", "aa"});
    FocusOn(hashForm(), *hashForm().HashListView);
    QTest::keyClick(hashForm().HashListView, Qt::Key_1, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(HashColumn(0), QStringList({"aa", "bb"}));
}

TEST_F(KeyboardTest, DeleteRemovesTheSelectedRowsOfTheDigestList)
{
    AddExpected({"aa", "bb", "cc"});
    FocusOn(hashForm(), *hashForm().HashListView);
    hashForm().HashListView->SelectRows(1, 1);
    QTest::keyClick(hashForm().HashListView, Qt::Key_Delete);
    EXPECT_EQ(HashColumn(0), QStringList({"aa", "cc"}));
    // Without a selection the key does nothing.
    hashForm().HashListView->DeselectAllRows();
    QTest::keyClick(hashForm().HashListView, Qt::Key_Delete);
    EXPECT_EQ(hashList().RowCount(), 2);
}

TEST_F(KeyboardTest, ShiftF10AndTheMenuKeyOpenTheContextMenuAtTheCurrentRow)
{
    Drop({WriteFile("a.txt"), WriteFile("b.txt")});
    FocusOn(form, *form.fileListView);
    // Makes the second row current, since the keys bring no mouse position with them.
    form.fileListView->setCurrentIndex(form.fileList->index(1, 0));
    EXPECT_TRUE(OpensAtCurrentRow(
        *form.fileListView, *form.ListViewPopupMenu, Qt::Key_F10, Qt::ShiftModifier));
    EXPECT_TRUE(OpensAtCurrentRow(*form.fileListView, *form.ListViewPopupMenu, Qt::Key_Menu, {}));

    AddExpected({"aa"});
    FocusOn(hashForm(), *hashForm().HashListView);
    EXPECT_TRUE(OpensAtCurrentRow(
        *hashForm().HashListView, *hashForm().PopupMenu1, Qt::Key_F10, Qt::ShiftModifier));
}

TEST_F(KeyboardTest, EscapeClosesThePasteWindowAsCloseDoes)
{
    TAddHashValueForm& paste = *forms->AddHashValueForm;
    // ShowModal() returns while the window is still open, so the test can go on to fill in the
    // text and press the key.
    paste.ShowModal();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&paste));
    paste.AddHashValueMemo->setPlainText("d41d8cd98f00b204e9800998ecf8427e");
    paste.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&paste));
    // The key goes to the text field, which must let Escape through to the window. Closing also
    // empties the text.
    QTest::keyClick(paste.AddHashValueMemo, Qt::Key_Escape);
    EXPECT_FALSE(paste.isVisible());
    EXPECT_TRUE(paste.AddHashValueMemo->toPlainText().isEmpty());
}

// The names of the first `count` controls that Tab visits, from `first` on.
QStringList FocusChain(QWidget* first, qsizetype count)
{
    QStringList names;
    // The chain is a ring, so the loop ends by the count alone. A count above the number of Tab
    // controls would go round and repeat names, and with no such control it would not end.
    for (QWidget* widget = first; names.size() < count; widget = widget->nextInFocusChain()) {
        // Only the focus policy is tested, so disabled buttons are listed too. That is why the
        // delete and clear buttons appear although the lists are empty.
        if (widget->focusPolicy() & Qt::TabFocus)
            names << widget->objectName();
    }
    return names;
}

TEST_F(KeyboardTest, TabVisitsTheControlsInTheirDesignedOrder)
{
    EXPECT_EQ(FocusChain(form.fileListView, 6),
        QStringList({"fileListView", "digestComboBox", "selectAllButton", "deselectButton",
            "clearButton", "execButton"}));
    EXPECT_EQ(FocusChain(hashForm().HashListView, 6),
        QStringList({"HashListView", "AddHashValueButton", "CompareBitBtn", "SelectAllButton",
            "DeleteSelectItemsButton", "AllClearButton"}));
    TAddHashValueForm& paste = *forms->AddHashValueForm;
    EXPECT_EQ(FocusChain(paste.AddHashValueMemo, 4),
        QStringList({"AddHashValueMemo", "ClearBitBtn", "AddBitBtn", "CloseBitBtn"}));
}

} // namespace
