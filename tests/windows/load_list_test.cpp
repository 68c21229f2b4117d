// Loading a list file into the digest list window through "リスト読み込み(&L)".
#include "hash_list_fixture.h"
#include "platform/text/ShownText.h"
#include "platform/widgets/Application.h"
#include "windows/Process.h"

#include <QAction>
#include <QTimer>

namespace {

// The 32 hex digits stand for 128 bits, which is the figure the second column must show wherever
// this value is loaded.
const QByteArray Md5Abc = "900150983cd24fb0d6963f7d28e17f72";
const QString Refusal
    = QStringLiteral("このファイルは読んでもしょうがない気がするので読みません。");

} // namespace

// Dialogs are scripted: a test queues the answers first, acts on the window, then reads what the
// fixture's dialogs recorded. No test here waits for a user.
class LoadListTest : public HashListTest
{
protected:
    // Queues the path as the open dialog's next answer before triggering the item. The order
    // matters, since the dialog is asked for inside trigger(). The load has run to its end when
    // this returns, so callers check rows, windows and boxes straight away.
    void Load(const QString& path)
    {
        dialogs->fileAnswers.push_back(path);
        form.LoadMenuItem->trigger();
    }
};

// Opens the dialog twice, once answered and once cancelled, and then compares the two recorded
// set-ups. The second must show what the first left behind (the type) and what changed in between
// (the working folder).
TEST_F(LoadListTest, OpenDialogOffersTwoTypesStartsInTheWorkingFolderAndKeepsTheTypeChosen)
{
    const QString list = WriteFile("list.md5", Md5Abc + " *a.txt\n");
    const QString before = QDir::currentPath();
    QDir::setCurrent(scratch.path());
    // Types count from 1, so 2 chooses the entry found at types[1].
    dialogs->fileTypeAnswers.push_back(2);
    Load(list);
    QDir::setCurrent(MakeFolder("sub"));
    // An empty answer stands for a cancelled dialog.
    dialogs->fileAnswers.push_back(std::nullopt);
    form.LoadMenuItem->trigger();
    // The working folder belongs to the whole process. It is put back before the first ASSERT,
    // which would leave the test on failure and let later tests run in a scratch folder.
    QDir::setCurrent(before);

    ASSERT_EQ(dialogs->fileDialogsShown.size(), 2u);
    const TFileDialog& first = dialogs->fileDialogsShown[0];
    EXPECT_EQ(first.kind, TFileDialog::TKind::Open);
    EXPECT_TRUE(first.title.isEmpty());
    ASSERT_EQ(first.types.size(), 2u);
    EXPECT_EQ(first.types[0].label, "GNU md5sum 互換(*.md5)");
    EXPECT_EQ(first.types[0].pattern, "*.md5");
    EXPECT_EQ(first.types[1].label, "すべてのファイル(*.*)");
    // Every name, also one without a dot (SHA256SUMS), which "*.*" would leave out here.
    EXPECT_EQ(first.types[1].pattern, "*");
    EXPECT_EQ(first.typeIndex, 1);
    EXPECT_EQ(first.defaultExtension, "md5");
    // The dialog lets a missing name through; the load itself then reports it, as
    // MissingFileGivesTheFileOpenErrorAndShowsNothing checks.
    EXPECT_FALSE(first.fileMustExist);
    EXPECT_EQ(first.initialFolder, scratch.path());
    const TFileDialog& second = dialogs->fileDialogsShown[1];
    EXPECT_EQ(second.initialFolder, Path("sub"));
    EXPECT_EQ(second.typeIndex, 2);
    // Cancelling loaded nothing more.
    EXPECT_EQ(hashList().RowCount(), 1);
}

// The limit is on the size alone. The first 15 digits of a value are refused with a message, while
// 16 digits are read and the window comes up, although they are too few to give a row.
TEST_F(LoadListTest, FilesBelow16BytesAreRefusedAndA16ByteFileIsLoaded)
{
    struct Case
    {
        QByteArray content;
        bool refused;
    };
    const Case cases[] = {{"", true}, {Md5Abc.left(15), true}, {Md5Abc.left(16), false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content.size());
        dialogs->boxes.clear();
        // Hidden anew for each case, so that the visibility checked below comes from this load.
        hashForm().hide();
        Load(WriteFile("list.txt", c.content));
        EXPECT_EQ(dialogs->Texts(), c.refused ? QStringList({Refusal}) : QStringList());
        EXPECT_EQ(hashForm().isVisible(), !c.refused);
    }
    EXPECT_EQ(hashList().RowCount(), 0);
}

// A file that is not there must give the open error, not the refusal meant for short files.
TEST_F(LoadListTest, MissingFileGivesTheFileOpenErrorAndShowsNothing)
{
    const QString missing = Path("missing.md5");
    Load(missing);
    ASSERT_EQ(dialogs->boxes.size(), 1u);
    EXPECT_EQ(dialogs->boxes[0].icon, TMessageIcon::Stop);
    // The box ends with a full stop that the message thrown by LoadDigestListFile does not have.
    EXPECT_EQ(dialogs->boxes[0].text, "ファイル " + missing + " は開けません.");
    EXPECT_FALSE(hashForm().isVisible());
}

TEST_F(LoadListTest, RowsFollowTheOnesThereAndTheWindowIsShownEvenWhenNothingWasAdded)
{
    // The second entry has two blanks and no asterisk between value and name. One blank is the
    // separator and the other stays in the name, hence " b c.txt" below.
    const QString list
        = WriteFile("list.md5", Md5Abc + " *a.txt\r\n" + Md5Abc.toUpper() + "  b c.txt\r\n");
    Load(list);
    EXPECT_TRUE(hashForm().isVisible());
    // Marks a row of the first load, to show that the second load leaves the rows already there
    // untouched.
    hashList().SetMatchedFile(0, "kept");
    Load(list);
    EXPECT_EQ(HashColumn(0), QStringList({Md5Abc, Md5Abc.toUpper(), Md5Abc, Md5Abc.toUpper()}));
    EXPECT_EQ(HashColumn(1), QStringList({"128", "128", "128", "128"}));
    EXPECT_EQ(HashColumn(2), QStringList({"a.txt", " b c.txt", "a.txt", " b c.txt"}));
    EXPECT_EQ(HashColumn(3), QStringList({"kept", "", "", ""}));

    hashForm().hide();
    // These 37 bytes pass the size limit but hold no value. The load adds no row, says nothing and
    // still shows the window.
    Load(WriteFile("mail.txt", "nothing that looks like a value here\n"));
    EXPECT_EQ(hashList().RowCount(), 4);
    EXPECT_TRUE(hashForm().isVisible());
    EXPECT_TRUE(dialogs->boxes.empty());
}

// 0x83 is a Shift-JIS lead byte. If it took the next byte as its partner, the CR would vanish into
// the character. The second line ends the file on such a byte, with nothing at all behind it, and
// its value must still be found.
TEST_F(LoadListTest, ALineEndingInsideADoubleByteCharacterIsReadLikeAnyOther)
{
    Load(WriteFile("cut.txt", "a line that ends inside \x83\r\n" + Md5Abc + " \x83"));
    EXPECT_TRUE(dialogs->boxes.empty());
    EXPECT_EQ(HashColumn(0), QStringList({Md5Abc}));
    EXPECT_TRUE(hashForm().isVisible());
}

// 中止 in the adding window, which a load shows while it lets messages run, ends the load: none of
// the list is added, the windows take input again and nothing is said.
TEST_F(LoadListTest, StopInTheAddingWindowEndsTheLoadWithNothingAdded)
{
    // One row is loaded beforehand, so the count after the stopped load tells "nothing added" (1)
    // from "list emptied" (0).
    const QString first = WriteFile("first.md5", Md5Abc + " *a.txt\r\n");
    Load(first);
    hashForm().hide();
    const QString list = WriteFile("list.md5", (Md5Abc + " *b.txt\r\n").repeated(1000));
    TProcessingForm& adding = *forms->ProcessingForm;
    bool offered = false;
    // A zero timer fires as soon as messages are run. Nothing runs them before the load does, so
    // the click arrives in the middle of it.
    QTimer::singleShot(0, &adding, [&] {
        offered = adding.isVisible() && adding.OffersCancel() && !form.isEnabled();
        adding.CancelButtonClick();
    });
    Application().ResetMessagePump();
    Load(list);
    EXPECT_TRUE(offered);
    EXPECT_EQ(hashList().RowCount(), 1);
    EXPECT_FALSE(hashForm().isVisible());
    EXPECT_FALSE(adding.isVisible());
    EXPECT_TRUE(form.isEnabled());
    EXPECT_TRUE(hashForm().isEnabled());
    EXPECT_TRUE(dialogs->boxes.empty());

    // The same list loads whole the next time, so the stop does not carry over: 1 row there plus
    // 1000 new ones.
    Load(list);
    EXPECT_EQ(hashList().RowCount(), 1001);
}

TEST_F(LoadListTest, AFileThatBeginsWithNulSaysThereIsNoValueAndShowsNoWindow)
{
    // The NUL is made with a length, because a QByteArray built from a plain literal would end at
    // it and be empty. The file is long enough to pass the size limit, so it is the leading NUL
    // that leads to the message.
    const QString list = WriteFile("nul.md5", QByteArray(1, '\0') + Md5Abc + " *a.txt\n");
    Load(list);
    ASSERT_EQ(dialogs->boxes.size(), 1u);
    EXPECT_EQ(dialogs->boxes[0].icon, TMessageIcon::None);
    EXPECT_EQ(dialogs->boxes[0].text, "リストに値がありません: " + list);
    EXPECT_EQ(hashList().RowCount(), 0);
    EXPECT_FALSE(hashForm().isVisible());
}

// A list whose one "name" is 32 MB: loaded whole, painted and tipped with a bounded text, as is
// a message box. The toolkit laid such a text out whole: 8 MB took seconds and hundreds of MB to
// paint, 65 MB froze the window for half a minute and 195 MB overflowed the text layout's buffer.
TEST_F(LoadListTest, AListWithAHugeNameLoadsAndPaintsWithABoundedCell)
{
    constexpr qsizetype nameBytes = 32 << 20;
    QByteArray text = Md5Abc + " *";
    text += QByteArray(nameBytes, 'n');
    text += "\r\n";
    const QString list = WriteFile("huge.md5", text);
    // Frees the test's own copy, so that the load does not run with a second 32 MB held beside it.
    text = {};
    Load(list);
    ASSERT_EQ(hashList().RowCount(), 1);
    // The model keeps the name whole; the bound applies to the text handed out for display.
    EXPECT_EQ(hashList().At(0).FileName().size(), nameBytes);
    TListView& view = *hashForm().HashListView;
    view.setColumnWidth(THashListModel::FileNameColumn, 200);
    // grab() renders the window into a pixmap, so the cell is really painted without the window
    // being shown.
    hashForm().grab();
    const QModelIndex name = hashList().index(0, THashListModel::FileNameColumn);
    const QString shown = name.data().toString();
    EXPECT_EQ(shown.size(), ShownTextLimit);
    EXPECT_TRUE(shown.startsWith("nnnn"));
    EXPECT_EQ(view.CutOffText(name), shown);
    EXPECT_EQ(hashList().index(0, THashListModel::ValueColumn).data().toString(), Md5Abc);
}
