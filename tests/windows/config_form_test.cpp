// The settings dialog: its layout, the live option controls, the snapshot that Cancel restores,
// OK applying the preview, and the choosers.
#include "platform/text/ListModel.h"
#include "platform/widgets/ListView.h"
#include "settings_fixture.h"
#include "windows/ListWindowSettings.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

namespace {

// Differs from the default font in family, size, weight and slant, so a test can tell which of
// these were carried over and which were not.
QFont BoldItalic()
{
    QFont font(QStringLiteral("ＭＳ Ｐゴシック"));
    font.setPointSize(14);
    font.setBold(true);
    font.setItalic(true);
    return font;
}

} // namespace

class ConfigFormTest : public SettingsTest
{
protected:
    ConfigFormTest() { Start(); }

    // Showing the dialog queues events, among them the change of focus that can make the tree
    // select a node. They are worked off here so that the tests start from a settled state.
    void Open()
    {
        Main().SettingMainMenuClick();
        QCoreApplication::processEvents();
    }

    // 0 is "全般", 1 "フォーム" and 2 "フォント", the same order as the pages.
    QTreeWidgetItem* Node(int index) const { return Config().configTreeView->topLevelItem(index); }
    QWidget* ActivePage() const { return Config().ConfigPageControl->currentWidget(); }
};

TEST_F(ConfigFormTest, LayoutTreeAndPages)
{
    TConfigForm& config = Config();
    EXPECT_EQ(config.windowTitle(), "Orvex - 設定");
    EXPECT_FALSE(config.isModal());
    EXPECT_EQ(config.ConfigPanel->parentWidget()->size(), TConfigForm::ClientSize);
    QStringList nodes;
    for (int i = 0; i < config.configTreeView->topLevelItemCount(); ++i)
        nodes << Node(i)->text(0);
    EXPECT_EQ(nodes, QStringList({"全般", "フォーム", "フォント"}));
    QStringList pages;
    for (int i = 0; i < config.ConfigPageControl->count(); ++i)
        pages << config.ConfigPageControl->widget(i)->objectName() + "="
                + config.ConfigPageControl->tabText(i);
    EXPECT_EQ(pages,
        QStringList(
            {"GeneralTabSheet=全般", "FormSettingTabSheet=フォーム", "TabSheet1=フォント"}));
    // The pages are changed through the tree, so the tabs stay hidden. isVisibleTo answers this
    // although the dialog itself has not been shown.
    EXPECT_FALSE(config.ConfigPageControl->tabBar()->isVisibleTo(&config));
    // A dialog that was never opened stands on the form page; no node has been chosen yet to
    // change that.
    EXPECT_EQ(ActivePage(), config.FormSettingTabSheet);
    EXPECT_EQ(config.UseLowerCaseForHashValue->text(), "値は小文字で出力");
    // "&&" is how Qt writes a plain ampersand in a caption; a single one would mark a shortcut
    // key.
    EXPECT_EQ(config.droppedAndSelectCheckBox->text(), "D&&Dで追加されたファイルは勝手に選択する");
    EXPECT_EQ(config.restoreFormCheckBox->text(), "フォームの位置とサイズを憶える");
    EXPECT_EQ(config.formSettingGroupBox->title(), "フォーム周り");
    EXPECT_EQ(config.fontPreviewPanel->text(), "この文字列はテスト用の文字列です");
    EXPECT_EQ(config.fontChangeButton->text(), "フォント変更(&F)");
    EXPECT_EQ(config.BGColorChangeButton->text(), "背景色変更(&B)");
    EXPECT_TRUE(config.OKButton->isDefault());
    EXPECT_EQ(config.defaultDigestComboBox->count(), 15);
    // Filled at creation from the main list's font.
    EXPECT_EQ(config.fontNameLabel->text(), "ＭＳ ゴシック 9pt");
    EXPECT_EQ(config.fontPreviewPanel->font().family(), "ＭＳ ゴシック");

    // Choosing a node is enough to turn the page, even while the dialog is hidden.
    config.configTreeView->setCurrentItem(Node(2));
    EXPECT_EQ(ActivePage(), config.TabSheet1);
    config.configTreeView->setCurrentItem(Node(0));
    EXPECT_EQ(ActivePage(), config.GeneralTabSheet);
}

TEST_F(ConfigFormTest, TheTreeHasTheFocusAndTabGoesOnToThePageThenOkAndCancel)
{
    Open();
    Config().activateWindow();
    // Without an active window focusWidget() is null, and the key presses below would have no
    // target.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Config()));
    ASSERT_EQ(QApplication::focusWidget(), Config().configTreeView);
    // Sends Tab to whatever has the focus now and returns the widget that has it afterwards, so
    // each call is one step along the chain.
    const auto press = [](Qt::KeyboardModifiers modifiers) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, modifiers);
        return QApplication::focusWidget();
    };
    std::vector<QWidget*> forward;
    // Five stops and then the tree again: six presses go once round, which shows that the chain is
    // closed.
    for (int i = 0; i < 6; ++i)
        forward.push_back(press(Qt::NoModifier));
    // The tree showed the "全般" page when it took the focus.
    EXPECT_EQ(forward,
        (std::vector<QWidget*> {Config().UseLowerCaseForHashValue,
            Config().droppedAndSelectCheckBox, Config().defaultDigestComboBox, Config().OKButton,
            Config().CancelButton, Config().configTreeView}));
    // One step back from the tree wraps round to the last stop.
    EXPECT_EQ(press(Qt::ShiftModifier), Config().CancelButton);
}

TEST_F(ConfigFormTest, TheOptionControlsAreInForceBeforeOk)
{
    Open();
    // The main window's options follow the tick at once. This is why Cancel needs a snapshot to
    // undo them.
    Config().UseLowerCaseForHashValue->setChecked(false);
    Config().droppedAndSelectCheckBox->setChecked(true);
    EXPECT_FALSE(Main().Options().OutputLowerCase());
    EXPECT_TRUE(Main().Options().AutoSelectAtDnD());
}

TEST_F(ConfigFormTest, CancelRestoresTicksPreviewLabelAndPage)
{
    // Chosen before opening, so the snapshot holds the general page and not the form page of a
    // fresh dialog.
    Config().configTreeView->setCurrentItem(Node(0));
    Open();
    const QFont font = Config().fontPreviewPanel->font();
    Config().UseLowerCaseForHashValue->setChecked(false);
    Config().restoreFormCheckBox->setChecked(true);
    Config().defaultDigestComboBox->setCurrentIndex(4);
    // Each chooser takes its answer from a queue, so the answer has to be there before the
    // button's handler is called.
    dialogs->fontAnswers.push_back(BoldItalic());
    Config().fontChangeButtonClick();
    dialogs->colorAnswers.push_back(QColor(Qt::red));
    Config().BGColorChangeButtonClick();
    EXPECT_EQ(Config().fontNameLabel->text(), "ＭＳ Ｐゴシック 14pt");
    Config().configTreeView->setCurrentItem(Node(2));

    QTest::mouseClick(Config().CancelButton, Qt::LeftButton);
    EXPECT_FALSE(Config().isVisible());
    EXPECT_TRUE(Config().UseLowerCaseForHashValue->isChecked());
    EXPECT_TRUE(Main().Options().OutputLowerCase());
    EXPECT_FALSE(Config().restoreFormCheckBox->isChecked());
    EXPECT_EQ(Config().defaultDigestComboBox->currentIndex(), 0);
    EXPECT_EQ(Config().fontPreviewPanel->font(), font);
    EXPECT_EQ(Config().PreviewBackgroundColor(), clWindow);
    EXPECT_EQ(Config().fontNameLabel->text(), "ＭＳ ゴシック 9pt");
    // The page goes back to the one in the snapshot but the tree does not: its current node is
    // still the font node, so the two may differ after Cancel.
    EXPECT_EQ(ActivePage(), Config().GeneralTabSheet);
    EXPECT_EQ(Config().configTreeView->currentItem(), Node(2));
    // Cancel uses up the snapshot, and the next opening takes a fresh one.
    EXPECT_FALSE(Config().HasSnapshot());
    // The lists never changed.
    EXPECT_FALSE(Main().fileListView->font().bold());
}

TEST_F(ConfigFormTest, EscapeIsCancel)
{
    Open();
    Config().UseLowerCaseForHashValue->setChecked(false);
    // The key goes through the same restoring as the Cancel button and does not merely hide the
    // dialog.
    QTest::keyClick(&Config(), Qt::Key_Escape);
    EXPECT_FALSE(Config().isVisible());
    EXPECT_TRUE(Config().UseLowerCaseForHashValue->isChecked());
}

TEST_F(ConfigFormTest, CancelOnTheFirstOpeningReturnsToTheFormPage)
{
    Open();
    // Taking the focus, the tree selected its first node after the snapshot was taken.
    Config().configTreeView->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(Config().configTreeView->currentItem(), Node(0));
    EXPECT_EQ(ActivePage(), Config().GeneralTabSheet);
    Config().CancelButtonClick();
    // The snapshot was taken while the form page still showed, before the tree selected its first
    // node, so that is the page Cancel returns to.
    EXPECT_EQ(ActivePage(), Config().FormSettingTabSheet);
    Open();
    // The tree already has a current node this time, so taking the focus selects nothing and the
    // page is not turned.
    EXPECT_EQ(Config().configTreeView->currentItem(), Node(0));
    EXPECT_EQ(ActivePage(), Config().FormSettingTabSheet);
}

TEST_F(ConfigFormTest, OkAppliesTheWholeFontToBothListsAndOnlyNameSizeAndColourComeBack)
{
    // The order matters: locals are destroyed in reverse, so the list goes before its parent. The
    // other way round the parent would delete a child that lives on the stack.
    QWidget digestWindow;
    TListView digestList(&digestWindow);
    Main().SetDigestListParts({&digestWindow, &digestList});
    Open();
    dialogs->fontAnswers.push_back(BoldItalic());
    Config().fontChangeButtonClick();
    dialogs->colorAnswers.push_back(QColor(0x10, 0x20, 0x30));
    Config().BGColorChangeButtonClick();
    QTest::mouseClick(Config().OKButton, Qt::LeftButton);
    EXPECT_FALSE(Config().isVisible());
    for (const TListView* list : {Main().fileListView, &digestList}) {
        EXPECT_EQ(list->font(), BoldItalic());
        EXPECT_EQ(list->horizontalHeader()->font(), BoldItalic());
        // The colour is kept with red in the lowest byte: 0x10, 0x20, 0x30 for red, green and blue
        // becomes 0x00302010.
        EXPECT_EQ(list->BackgroundColor(), 0x00302010);
    }
    // The main window was given pointers to two locals of this test, so they are withdrawn before
    // it closes and before the locals go out of scope.
    Main().SetDigestListParts({});
    Close();

    // A second start reads the settings back. Family, size and colour are stored, but bold and
    // italic are not, so they hold only until the program ends.
    Start();
    const QFont restored = Main().fileListView->font();
    EXPECT_EQ(restored.family(), "ＭＳ Ｐゴシック");
    EXPECT_EQ(restored.pointSize(), 14);
    EXPECT_FALSE(restored.bold());
    EXPECT_FALSE(restored.italic());
    // The headers of both lists too, as after OK.
    for (const TListView* list : {Main().fileListView, forms->HashListForm->HashListView})
        EXPECT_EQ(list->horizontalHeader()->font(), restored);
    EXPECT_EQ(Main().fileListView->BackgroundColor(), 0x00302010);
    EXPECT_EQ(Config().fontNameLabel->text(), "ＭＳ Ｐゴシック 14pt");
}

TEST_F(ConfigFormTest, TheFontChooserIsPresetFromThePreviewAndCancellingItChangesNothing)
{
    Open();
    // An empty answer stands for a chooser that was cancelled.
    dialogs->fontAnswers.push_back(std::nullopt);
    Config().fontChangeButtonClick();
    ASSERT_EQ(dialogs->fontsOffered.size(), 1u);
    EXPECT_EQ(dialogs->fontsOffered[0], Config().fontPreviewPanel->font());
    EXPECT_EQ(Config().fontNameLabel->text(), "ＭＳ ゴシック 9pt");
}

TEST_F(ConfigFormTest, TheFontChoosersColourStartsAtThePreviewsAndReachesTheListsAndTheFile)
{
    Open();
    // The preview starts with the system's text colour, so the chooser must be offered what that
    // resolves to under the dialog's own palette.
    const QColor systemText = ColorToQColor(clWindowText, QApplication::palette(&Config()));
    // Two fonts but a single colour: the second confirmation has no colour answer of its own.
    dialogs->fontAnswers = {BoldItalic(), BoldItalic()};
    dialogs->fontColorAnswers = {QColor(0x11, 0x22, 0x33)};
    Config().fontChangeButtonClick();
    EXPECT_EQ(Config().PreviewFontColor(), 0x00332211);
    EXPECT_EQ(
        Config().fontPreviewPanel->palette().color(QPalette::WindowText), QColor(0x11, 0x22, 0x33));
    // Confirmed again without touching the colour: the value stays.
    Config().fontChangeButtonClick();
    EXPECT_EQ(
        dialogs->fontColorsOffered, (std::vector<QColor> {systemText, QColor(0x11, 0x22, 0x33)}));
    EXPECT_EQ(Config().PreviewFontColor(), 0x00332211);
    Config().OKButtonClick();
    EXPECT_EQ(Main().fileListView->FontColor(), 0x00332211);
    Close();
    // The file holds the colour as a decimal number: 0x332211 is 51 * 65536 + 34 * 256 + 17 =
    // 3351057.
    EXPECT_TRUE(Settings().contains("FontColor=3351057\r\n"));
}

TEST_F(ConfigFormTest, TheColourChooserStartsBlackThenWithTheLastColourConfirmedInIt)
{
    Open();
    // Red is confirmed in the first opening, then the chooser is cancelled, then green is
    // confirmed.
    dialogs->colorAnswers = {QColor(Qt::red), std::nullopt, QColor(Qt::green)};
    Config().BGColorChangeButtonClick();
    Config().CancelButtonClick();
    Open();
    Config().BGColorChangeButtonClick();
    Config().BGColorChangeButtonClick();
    // Black comes first as nothing was chosen yet. Red is offered twice: cancelling the dialog
    // restores the preview but not the chooser's last colour, and cancelling the chooser does not
    // change it either.
    EXPECT_EQ(dialogs->colorsOffered,
        (std::vector<QColor> {QColor(Qt::black), QColor(Qt::red), QColor(Qt::red)}));
    EXPECT_EQ(Config().PreviewBackgroundColor(), ColorFromQColor(Qt::green));
}

TEST_F(ConfigFormTest, TheCloseBoxKeepsOptionChangesAndLeavesTheChosenFontInThePreview)
{
    Open();
    Config().UseLowerCaseForHashValue->setChecked(false);
    dialogs->fontAnswers.push_back(BoldItalic());
    Config().fontChangeButtonClick();
    // The close box of the dialog's own caption: the window manager's would bring more buttons.
    ASSERT_TRUE(Config().windowFlags().testFlag(Qt::FramelessWindowHint));
    auto* closeBox = Config().findChild<QToolButton*>(QStringLiteral("CaptionCloseBox"));
    ASSERT_NE(closeBox, nullptr);
    QTest::mouseClick(closeBox, Qt::LeftButton);
    EXPECT_FALSE(Config().isVisible());
    // The snapshot is dropped without being restored, which is what sets the close box apart from
    // Cancel.
    EXPECT_FALSE(Config().HasSnapshot());
    EXPECT_FALSE(Config().UseLowerCaseForHashValue->isChecked());
    // Nor does it act like OK: the chosen font stays in the preview and does not reach the list.
    EXPECT_FALSE(Main().fileListView->font().bold());
    // The next opening's snapshot holds what the close box left.
    Open();
    Config().CancelButtonClick();
    EXPECT_FALSE(Config().UseLowerCaseForHashValue->isChecked());
    EXPECT_EQ(Config().fontPreviewPanel->font(), BoldItalic());
}

TEST_F(ConfigFormTest, TheMenuCommandBringsAnOpenDialogToTheFrontWithoutANewSnapshot)
{
    Open();
    EXPECT_TRUE(Config().isVisible());
    Config().restoreFormCheckBox->setChecked(true);
    // The dialog is still open here. A new snapshot would hold the ticked box, and Cancel would
    // then leave it ticked instead of clearing it.
    Open();
    Config().CancelButtonClick();
    EXPECT_FALSE(Config().restoreFormCheckBox->isChecked());
}

TEST_F(ConfigFormTest, ClosingTheMainWindowSavesTheControlsAsTheyStandButNotThePreview)
{
    Open();
    Config().droppedAndSelectCheckBox->setChecked(true);
    Config().defaultDigestComboBox->setCurrentIndex(2);
    dialogs->fontAnswers.push_back(BoldItalic());
    Config().fontChangeButtonClick();
    // The main window is closed while the dialog is still open, with neither OK nor Cancel
    // pressed.
    Close();
    // The tick and the chosen type are written as the controls show them, while the font size
    // below is still that of the list, not the 14 of the preview.
    EXPECT_TRUE(Settings().contains("autoSelectAtDnD=1\r\ndefaultDigestType=2\r\n"));
    EXPECT_TRUE(Settings().contains("FontSize=9\r\n"));
    // The default digest type reaches the main selector at the next start only.
    EXPECT_EQ(Main().digestComboBox->currentIndex(), 0);
    // Only now is the stored type 2 read into the main selector.
    Start();
    EXPECT_EQ(Main().digestComboBox->currentIndex(), 2);
}
