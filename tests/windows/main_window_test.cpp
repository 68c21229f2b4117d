// The main window as start-up builds it: windows and their order, controls, menus and the
// handlers that only switch views.
#include "main_window_fixture.h"
#include "platform/widgets/Application.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

namespace {

// Names the items in menu order and marks separators, for example "N2(-)", so that one list
// comparison covers presence, order and the kind of each entry.
QStringList ItemNames(const QMenu* menu)
{
    QStringList names;
    for (const QAction* item : menu->actions())
        names << item->objectName() + (item->isSeparator() ? QStringLiteral("(-)") : QString());
    return names;
}

} // namespace

// The fixture has built the windows by the time the test body runs, so this reads the result of
// start-up without any action of its own.
TEST_F(MainWindowTest, StartUpCreatesTheWindowsInOrderAndShowsOnlyTheMainWindow)
{
    EXPECT_EQ(forms->CreationOrder,
        QStringList({"MainForm", "AboutForm", "GetHashValProcessingForm", "HashListForm",
            "AddHashValueForm", "ProcessingForm", "ConfigForm"}));
    EXPECT_EQ(Application().Title(), "Orvex");
    EXPECT_EQ(form.windowTitle(), "Orvex");
    EXPECT_TRUE(form.isVisible());
    EXPECT_FALSE(forms->GetHashValProcessingForm->isVisible());
    EXPECT_FALSE(forms->ProcessingForm->isVisible());
    EXPECT_FALSE(forms->HashListForm->isVisible());
    EXPECT_FALSE(forms->AddHashValueForm->isVisible());
    EXPECT_FALSE(forms->AboutForm->isVisible());
    EXPECT_FALSE(forms->ConfigForm->isVisible());
}

// Compares captions, widths and alignment column by column, in the cells as well as in the header,
// so that a caption cannot stand at the other side from its figures.
TEST_F(MainWindowTest, FileListHasFiveColumnsWithCaptionsWidthsAndAlignment)
{
    struct Column
    {
        const char* caption;
        int width;
        Qt::Alignment alignment;
    };
    const Column expected[] = {{"ファイル名", 300, Qt::AlignLeft}, {"値", 200, Qt::AlignLeft},
        {"タイプ", 50, Qt::AlignLeft}, {"サイズ", 80, Qt::AlignRight},
        {"タイムスタンプ", 126, Qt::AlignLeft}};
    // A row is needed here: without one, index(0, column) would be invalid and give no alignment
    // to compare.
    WriteFile("a.txt", "abc");
    Drop({Path("a.txt")});
    ASSERT_EQ(form.fileList->columnCount(), 5);
    for (int column = 0; column < 5; ++column) {
        SCOPED_TRACE(column);
        EXPECT_EQ(form.fileList->headerData(column, Qt::Horizontal).toString(),
            QString::fromUtf8(expected[column].caption));
        EXPECT_EQ(form.fileListView->columnWidth(column), expected[column].width);
        const auto alignment = form.fileList->index(0, column).data(Qt::TextAlignmentRole);
        // The mask drops the vertical flags, which may be combined with the horizontal ones in the
        // same value.
        EXPECT_EQ(alignment.value<Qt::Alignment>() & Qt::AlignHorizontal_Mask,
            expected[column].alignment);
        const auto header
            = form.fileList->headerData(column, Qt::Horizontal, Qt::TextAlignmentRole);
        EXPECT_EQ(
            header.value<Qt::Alignment>() & Qt::AlignHorizontal_Mask, expected[column].alignment);
    }
    EXPECT_EQ(form.fileListView->selectionBehavior(), QAbstractItemView::SelectRows);
    EXPECT_EQ(form.fileListView->selectionMode(), QAbstractItemView::ExtendedSelection);
    EXPECT_EQ(form.fileListView->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_TRUE(form.fileListView->GridLines());
}

// The list is still empty at this point, so there is nothing to select, clear or run and the four
// buttons must be off. The selector can be set beforehand.
TEST_F(MainWindowTest, ButtonStripStartsWithMd5AndOnlyTheSelectorEnabled)
{
    QStringList entries;
    for (int i = 0; i < form.digestComboBox->count(); ++i)
        entries << form.digestComboBox->itemText(i);
    // The order counts as well as the names, since index 0 is the entry chosen at the start.
    EXPECT_EQ(entries,
        QStringList({"MD5", "SHA1", "SHA256", "SHA384", "SHA512", "SHA224", "SHA3-224", "SHA3-256",
            "SHA3-384", "SHA3-512", "BLAKE2b", "BLAKE3", "CRC32", "XXH3", "XXH128"}));
    EXPECT_EQ(form.digestComboBox->currentIndex(), 0);
    EXPECT_FALSE(form.digestComboBox->isEditable());
    EXPECT_TRUE(form.digestComboBox->isEnabled());
    // Wide enough to show the longest entry whole, and clear of the first button.
    EXPECT_GE(form.digestComboBox->width(), form.digestComboBox->sizeHint().width());
    EXPECT_GT(form.selectAllButton->x(), form.digestComboBox->geometry().right());
    const std::pair<const char*, const char*> buttons[]
        = {{"selectAllButton", "全選択(&A)"}, {"deselectButton", "選択解除(&D)"},
            {"clearButton", "全消去(&C)"}, {"execButton", "実行(&E)"}};
    // Starts at the selector's left edge and moves on with each button, so every button must lie
    // to the right of the one before.
    int previousLeft = form.digestComboBox->x();
    for (const auto& [name, caption] : buttons) {
        SCOPED_TRACE(name);
        // Found by object name inside the strip, so a button that was moved to another panel fails
        // here.
        auto* button = form.FormButtonsPanel->findChild<QPushButton*>(name);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text(), QString::fromUtf8(caption));
        EXPECT_FALSE(button->isEnabled());
        EXPECT_GT(button->x(), previousLeft);
        previousLeft = button->x();
    }
    EXPECT_TRUE(form.HashValEdit->isReadOnly());
}

// bottom() of a QRect is the last row inside it. Strips that just touch therefore pass, with
// bottom one less than the next top, while an overlap of a single pixel row fails.
TEST_F(MainWindowTest, StripsSitBelowTheListInOrder)
{
    EXPECT_LT(form.fileListView->geometry().bottom(), form.FormButtonsPanel->geometry().top());
    EXPECT_LT(form.FormButtonsPanel->geometry().bottom(), form.HashEditPanel->geometry().top());
    EXPECT_EQ(form.FormButtonsPanel->height(), 32);
    EXPECT_EQ(form.HashEditPanel->height(), 24);
}

// Object names are compared for the structure, and texts for the menu titles and a few items.
TEST_F(MainWindowTest, MainMenuHasItsItemsSeparatorsAndOneShortcut)
{
    EXPECT_EQ(ItemNames(form.File1),
        QStringList({"AddFilesMenuItem", "AddFolderMenuItem", "LoadMenuItem", "VerifyMenuItem",
            "SaveMenuItem", "N2(-)", "ExitMenuItem"}));
    EXPECT_EQ(ItemNames(form.Option1),
        QStringList({"ShowListWindowMenuItem", "ShowEditMenuItem", "showGridMenuItem", "N5(-)",
            "SettingMainMenu"}));
    EXPECT_EQ(ItemNames(form.Help1), QStringList({"Help2", "N3(-)", "A2"}));
    QStringList menus;
    for (const QAction* menu : form.menuBar()->actions())
        menus << menu->text();
    EXPECT_EQ(menus, QStringList({"ファイル(&F)", "その他(&O)", "ヘルプ(&H)"}));
    // Ctrl+O adds files, as in every file program; no other item has a shortcut.
    for (const QMenu* menu : {form.File1, form.Option1, form.Help1}) {
        for (const QAction* item : menu->actions()) {
            // A default QKeySequence is empty, so items other than the add item are checked for
            // having none.
            const QKeySequence expected = item == form.AddFilesMenuItem
                ? QKeySequence(Qt::CTRL | Qt::Key_O)
                : QKeySequence();
            EXPECT_EQ(item->shortcut(), expected) << item->objectName().toStdString();
        }
    }
    EXPECT_EQ(form.A2->text(), "このソフトについて(&A)");
    EXPECT_EQ(form.ExitMenuItem->text(), "終了(&X)");
    EXPECT_EQ(form.VerifyMenuItem->text(), "リストで検証(&V)...");
}

// The item's state is brought up to date when the menu is about to open. The test emits that
// signal in place of opening the menu, and must do so again after the drop before it reads the new
// state.
TEST_F(MainWindowTest, SaveItemIsEnabledExactlyWhenTheListHasRows)
{
    emit form.File1->aboutToShow();
    EXPECT_FALSE(form.SaveMenuItem->isEnabled());
    Drop({WriteFile("a.txt")});
    emit form.File1->aboutToShow();
    EXPECT_TRUE(form.SaveMenuItem->isEnabled());
}

// The check marks are set from the views at aboutToShow, so the signal is emitted before each
// reading. Both toggles are then taken through off and on again.
TEST_F(MainWindowTest, OptionMenuChecksFollowTheViewsAndItsItemsToggleThem)
{
    emit form.Option1->aboutToShow();
    EXPECT_FALSE(form.ShowListWindowMenuItem->isChecked());
    EXPECT_TRUE(form.ShowEditMenuItem->isChecked());
    EXPECT_TRUE(form.showGridMenuItem->isChecked());

    form.ShowEditMenuItem->trigger();
    form.showGridMenuItem->trigger();
    // isHidden() tells whether the panel itself was hidden, whatever the state of its parents.
    EXPECT_TRUE(form.HashEditPanel->isHidden());
    EXPECT_FALSE(form.fileListView->GridLines());
    emit form.Option1->aboutToShow();
    EXPECT_FALSE(form.ShowEditMenuItem->isChecked());
    EXPECT_FALSE(form.showGridMenuItem->isChecked());

    // Bringing the strip back must also put it in its old place below the buttons, which the last
    // check of this test covers.
    form.ShowEditMenuItem->trigger();
    form.showGridMenuItem->trigger();
    emit form.Option1->aboutToShow();
    EXPECT_TRUE(form.ShowEditMenuItem->isChecked());
    EXPECT_TRUE(form.showGridMenuItem->isChecked());
    EXPECT_LT(form.FormButtonsPanel->geometry().bottom(), form.HashEditPanel->geometry().top());
}

TEST_F(MainWindowTest, HidingTheEditStripLetsTheButtonStripReachTheBottom)
{
    form.ShowEditMenuItem->trigger();
    // Layout changes are posted as events; the geometry is current after they have run.
    QApplication::processEvents();
    // The last row of a client of height h is h - 1, so this leaves no gap below the buttons.
    EXPECT_EQ(form.FormButtonsPanel->geometry().bottom(), form.centralWidget()->height() - 1);
}

// The outer frame is compared, so position and size include the title bar and border.
TEST_F(MainWindowTest, WindowStartsAtItsDesignedOuterGeometry)
{
    QApplication::processEvents();
    EXPECT_EQ(form.frameGeometry(), QRect(130, 65, 781, 361));
}

TEST_F(MainWindowTest, WindowCannotBeMadeSmallerThan400By200)
{
    // What the frame adds around the client. resize() takes a client size, so subtracting this
    // asks for an outer size: with a frame of 8 by 30, an outer 500 by 300 is a client of 492 by
    // 270.
    const QSize frame = form.frameGeometry().size() - form.size();
    // Asks for less than the limit in both directions and must get exactly the limit. The request
    // after it lies above the limit and must be met as it stands.
    form.resize(QSize(100, 50) - frame);
    EXPECT_EQ(form.frameGeometry().size(), QSize(400, 200));
    form.resize(QSize(500, 300) - frame);
    EXPECT_EQ(form.frameGeometry().size(), QSize(500, 300));
}

// The width is taken from the outer frame, not from the client. It is read with no events run in
// between, so the box must have followed within the resize.
TEST_F(MainWindowTest, EditBoxSpansTheWindowWidthLessEightPixels)
{
    form.resize(700, 300);
    EXPECT_EQ(form.HashValEdit->width(), form.frameGeometry().width() - 8);
}

// Reads the dialogs' settings as they stand after start-up; neither dialog is opened.
TEST_F(MainWindowTest, SaveDialogStartsInTheWorkingFolderAndTheOpenDialogNowhere)
{
    EXPECT_EQ(form.OrvexSaveDialog.initialFolder, QDir::currentPath());
    EXPECT_TRUE(form.OrvexOpenDialog.initialFolder.isEmpty());
}

TEST_F(MainWindowTest, ListButtonsFollowTheRowCount)
{
    Drop({WriteFile("a.txt")});
    EXPECT_TRUE(form.selectAllButton->isEnabled());
    EXPECT_TRUE(form.clearButton->isEnabled());
    // Clears the model directly, not through the button, so the buttons must react to the row
    // count itself.
    form.fileList->Clear();
    EXPECT_FALSE(form.selectAllButton->isEnabled());
    EXPECT_FALSE(form.clearButton->isEnabled());
}

// The two files differ in content, so their values differ and the strip cannot show the wrong row
// unnoticed. With no row selected the strip is empty, with one it shows that row's value, and a
// second selected row leaves it as it was.
TEST_F(MainWindowTest, EditStripShowsTheValueOfTheOnlySelectedRowAndKeepsItForTwo)
{
    Drop({WriteFile("a.txt", "abc"), WriteFile("b.txt", "xyz")});
    SelectOnly({0, 1});
    RunWith("MD5");
    form.fileListView->DeselectAllRows();
    EXPECT_TRUE(form.HashValEdit->text().isEmpty());
    EXPECT_FALSE(form.execButton->isEnabled());

    form.fileListView->SelectRows(0, 0);
    EXPECT_EQ(form.HashValEdit->text(), Cell(0, TFileListModel::ValueColumn));
    EXPECT_TRUE(form.execButton->isEnabled());
    EXPECT_TRUE(form.deselectButton->isEnabled());
    // Adds row 1 to the selection and keeps row 0 selected; the strip stays with the value of row
    // 0.
    form.fileListView->SelectRows(1, 1);
    EXPECT_EQ(form.HashValEdit->text(), Cell(0, TFileListModel::ValueColumn));
}

// The close is tried from inside the run, through the hook called for a row, since RunWith returns
// when the run is over. The run must refuse it and still finish its file.
TEST_F(MainWindowTest, ClosingTheWindowDuringARunDoesNothing)
{
    Drop({WriteFile("a.txt", "abc")});
    SelectOnly({0});
    std::vector<bool> closed;
    form.RunRowHook = [&](qsizetype) { closed.push_back(form.close()); };
    RunWith("MD5");
    // The hook refers to the local vector, so it is taken off before that goes out of scope.
    form.RunRowHook = nullptr;
    // One entry, false: the hook ran once for the one selected row, and close() reported that the
    // window stayed open.
    EXPECT_EQ(closed, std::vector<bool>({false}));
    // Gives a close that was merely put off the chance to happen before the window is checked.
    QCoreApplication::processEvents();
    EXPECT_TRUE(form.isVisible());
    // Compared in upper case, so the check does not depend on the letter case set for output.
    EXPECT_EQ(Cell(0, TFileListModel::ValueColumn).toUpper(), "900150983CD24FB0D6963F7D28E17F72");
}
