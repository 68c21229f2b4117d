// The paste window: typed or pasted text whose digest values are added to the digest list.
#include "hash_list_fixture.h"

#include <QApplication>
#include <QPlainTextEdit>

namespace {

const QByteArray Md5 = "900150983cd24fb0d6963f7d28e17f72";
// Forty hex digits, so 160 in the bits column, against 128 for the 32 digits of the MD5 value.
const QByteArray Sha1 = "a9993e364706816aba3e25717850c26c9cd0d89d";
const QString NoneFound = QStringLiteral("それらしい文字列は見あたりませんでした。");

} // namespace

// Drives the paste window through its own controls and reads the outcome from the digest list and
// the recorded boxes, which the base fixture provides.
class PasteWindowTest : public HashListTest
{
protected:
    TAddHashValueForm& paste() { return *forms->AddHashValueForm; }

    void Open() { hashForm().AddHashValueButton->click(); }

    // Replaces the whole text, then presses the add button. click() does nothing on a disabled
    // button, so the change of text must have enabled it by then; an empty text would add nothing
    // and show no box.
    void Paste(const QString& text)
    {
        paste().AddHashValueMemo->setPlainText(text);
        paste().AddBitBtn->click();
    }
};

TEST_F(PasteWindowTest, HasItsCaptionButtonsAndStartingStates)
{
    EXPECT_EQ(paste().windowTitle(), "Orvex - 貼り付けて追加してください");
    // The outer geometry is compared after the window has been shown and its events have run, when
    // the frame is known.
    paste().show();
    QApplication::processEvents();
    EXPECT_EQ(paste().frameGeometry(), QRect(735, 445, 506, 253));
    EXPECT_EQ(paste().AddHashValueMemo->lineWrapMode(), QPlainTextEdit::NoWrap);
    EXPECT_FALSE(paste().AddHashValueMemo->isReadOnly());
    EXPECT_EQ(paste().ClearBitBtn->text(), "削除(&D)");
    EXPECT_EQ(paste().AddBitBtn->text(), "追加(&A)");
    EXPECT_EQ(paste().CloseBitBtn->text(), "閉じる(&C)");
    EXPECT_TRUE(paste().ClearBitBtn->isEnabled());
    EXPECT_FALSE(paste().AddBitBtn->isEnabled());
    EXPECT_TRUE(paste().CloseBitBtn->isEnabled());
}

// The click returns while the window is still up, so opening it is modal to the user but does not
// hold up the caller.
TEST_F(PasteWindowTest, OpensModallyWithTheFocusInTheTextBox)
{
    hashForm().show();
    Open();
    EXPECT_TRUE(paste().isVisible());
    EXPECT_TRUE(paste().isModal());
    // focusWidget() names the child that has or will get the focus, so this holds even if the
    // window system has not made the window active.
    EXPECT_EQ(paste().focusWidget(), paste().AddHashValueMemo);
}

// A lone line break counts as a line and enables the button, although adding it finds no value.
// The button follows the text, not the outcome of an add.
TEST_F(PasteWindowTest, AddButtonIsEnabledExactlyWhenTheTextHasALine)
{
    struct Case
    {
        QString text;
        bool enabled;
    };
    for (const Case& c : {Case {"", false}, Case {"\n", true}, Case {"x", true}}) {
        paste().AddHashValueMemo->setPlainText(c.text);
        EXPECT_EQ(paste().AddBitBtn->isEnabled(), c.enabled) << c.text.toStdString();
    }
    paste().ClearBitBtn->click();
    EXPECT_TRUE(paste().AddHashValueMemo->toPlainText().isEmpty());
    EXPECT_FALSE(paste().AddBitBtn->isEnabled());
}

// Each case gives the pasted text, the values and bit counts expected as rows, and the message.
// The number in the message counts rows, not values found.
TEST_F(PasteWindowTest, AddsOneRowPerEntryAndReportsTheCount)
{
    struct Case
    {
        QString text;
        QStringList values;
        QStringList bits;
        QString message;
    };
    // In the first case the blank line between two values becomes a row of its own with 0 bits, so
    // 3 are reported. In the third the blank line comes before the first value and adds nothing. A
    // text that gives no row gets the "none found" message.
    const Case cases[] = {
        {Md5 + " *a.txt\n\n" + Sha1 + " *b.txt", {Md5, "", Sha1}, {"128", "0", "160"},
            "3 個追加されました。"},
        {"MD5 (a.txt) = " + Md5 + "\nanything\n", {Md5, "nything"}, {"128", "128"},
            "2 個追加されました。"},
        {"Subject: files\n\nsha1 " + Sha1 + "\nmd5: " + Md5.toUpper() + "\n", {Sha1, Md5.toUpper()},
            {"160", "128"}, "2 個追加されました。"},
        {"\n", {}, {}, NoneFound},
        {"no values here", {}, {}, NoneFound},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        // Adding appends, so the rows and boxes of the case before must go first.
        hashList().Clear();
        dialogs->boxes.clear();
        Paste(c.text);
        EXPECT_EQ(HashColumn(0), c.values);
        EXPECT_EQ(HashColumn(1), c.bits);
        ASSERT_EQ(dialogs->boxes.size(), 1u);
        EXPECT_EQ(dialogs->boxes[0].title, "情報");
        EXPECT_EQ(dialogs->boxes[0].icon, TMessageIcon::Information);
        EXPECT_EQ(dialogs->boxes[0].text, c.message);
        // An add leaves the text in the box, so pressing the button again would add it again.
        EXPECT_EQ(paste().AddHashValueMemo->toPlainText(), c.text);
    }
}

// Equal values are not merged: two adds give two rows behind "ab" and one message each. Unlike a
// list load, an add does not bring up the digest list window.
TEST_F(PasteWindowTest, AddingTwiceAddsTwiceBehindTheRowsThereWithoutShowingTheList)
{
    AddExpected({"ab"});
    paste().show();
    Paste(Md5);
    Paste(Md5);
    EXPECT_EQ(HashColumn(0), QStringList({"ab", Md5, Md5}));
    EXPECT_EQ(dialogs->Texts(), QStringList({"1 個追加されました。", "1 個追加されました。"}));
    EXPECT_FALSE(hashForm().isVisible());
    EXPECT_TRUE(paste().isVisible());
}

TEST_F(PasteWindowTest, TheAddingWindowIsShownAndThePasteWindowDisabledDuringTheAdd)
{
    paste().show();
    int rows = 0;
    // Called after each row, while the add is still under way. This is the moment at which the
    // adding window is up and the paste window takes no input.
    paste().AddedRowHook = [&] {
        ++rows;
        EXPECT_TRUE(forms->ProcessingForm->isVisible());
        EXPECT_FALSE(paste().isEnabled());
    };
    Paste(Md5 + "\n" + Sha1);
    // Proves that the checks inside the hook ran, once for each of the two lines.
    EXPECT_EQ(rows, 2);
    EXPECT_FALSE(forms->ProcessingForm->isVisible());
    EXPECT_TRUE(paste().isEnabled());
}

// The add lets messages run after each row, so the digest list window can be emptied meanwhile;
// the rows still to come are added with their own texts.
TEST_F(PasteWindowTest, RowsRemovedDuringTheAddLeaveTheRestWhole)
{
    const QByteArray sha256 = "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad";
    struct Case
    {
        const char* name;
        std::function<void()> removeShownRows;
    };
    // Two ways for the user to empty the list. The first asks for confirmation, so its answer is
    // queued before the click.
    const Case cases[] = {
        {"全削除",
            [&] {
                dialogs->confirmAnswers.push_back(true);
                hashForm().AllClearButton->click();
            }},
        {"削除 of every row",
            [&] {
                hashForm().HashListView->SelectAllRows();
                hashForm().DeleteSelectItemsButton->click();
            }},
    };
    hashForm().show();
    for (const Case& c : cases) {
        hashList().Clear();
        int rows = 0;
        paste().AddedRowHook = [&] {
            // Acts once, after the second of three rows. The two rows there are removed, and the
            // third must arrive with its own value and name, not those of a removed one.
            if (++rows == 2) {
                // The two rows added so far shown, as a pass of the message pump shows them.
                hashList().AnnounceChanges();
                c.removeShownRows();
            }
        };
        Paste(Md5 + " *a.txt\n" + Sha1 + " *b.txt\n" + sha256 + " *c.txt");
        // The hook still ran for the third row, so removing rows did not end the add.
        EXPECT_EQ(rows, 3) << c.name;
        EXPECT_EQ(HashColumn(THashListModel::ValueColumn), QStringList({sha256})) << c.name;
        EXPECT_EQ(HashColumn(THashListModel::FileNameColumn), QStringList({"c.txt"})) << c.name;
    }
}

// The line is read up to its 4096th byte, cut before a double-byte character that the cut would
// split; the text's other lines are added all the same.
TEST_F(PasteWindowTest, ALineCutNearADoubleByteCharacterLeavesTheOtherLinesValues)
{
    // The 4095 letters fill the line up to one byte below the limit, and the two-byte character
    // would take bytes 4096 and 4097. The cut falls before it, and the MD5 value behind is not
    // read. The letter g is no hex digit, so what remains of the line gives no value.
    Paste(QString(4095, QLatin1Char('g')) + QStringLiteral("ア") + Md5 + "\n" + Sha1);
    EXPECT_EQ(dialogs->Texts(), QStringList({"1 個追加されました。"}));
    EXPECT_EQ(HashColumn(THashListModel::ValueColumn), QStringList({Sha1}));
}

// Both ways hide the window, but the text survives the close box and is there at the next opening.
// The button clears it, which also turns the add button off.
TEST_F(PasteWindowTest, CloseButtonEmptiesTheTextTheCloseBoxDoesNot)
{
    paste().show();
    paste().AddHashValueMemo->setPlainText("kept");
    paste().close();
    EXPECT_FALSE(paste().isVisible());
    EXPECT_EQ(paste().AddHashValueMemo->toPlainText(), "kept");
    paste().show();
    paste().CloseBitBtn->click();
    EXPECT_FALSE(paste().isVisible());
    EXPECT_TRUE(paste().AddHashValueMemo->toPlainText().isEmpty());
    EXPECT_FALSE(paste().AddBitBtn->isEnabled());
}
