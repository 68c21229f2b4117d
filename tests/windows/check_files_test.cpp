// A check from end to end through the windows: digest a folder, save its md5sum list, load the
// list back and compare.
#include "hash_list_fixture.h"

#include <QAction>

class CheckFilesTest : public HashListTest
{
};

TEST_F(CheckFilesTest, SavedListLoadedBackNamesEveryFileItsOwn)
{
    const QString folder = MakeFolder("data");
    // File i holds i × 100 bytes of its own letter, spread over folders 0 to 2; file 0 is empty.
    // No two contents are equal, so each digest leads to one file.
    for (int i = 0; i < 12; ++i)
        WriteFile(
            QString("data/%1/file%2.bin").arg(i % 3).arg(i), QByteArray(i * 100, char('a' + i)));
    Drop({folder});
    ASSERT_EQ(Rows(), 12);
    form.fileListView->SelectAllRows();
    RunWith("MD5");

    const QString list = Path("saved.md5");
    // Answers are queued before the command that asks for them, since the scripted dialogs reply
    // at once.
    dialogs->fileAnswers.push_back(list);
    dialogs->fileTypeAnswers.push_back(1);
    form.SaveMenuItem->trigger();
    dialogs->fileAnswers.push_back(list);
    form.LoadMenuItem->trigger();
    ASSERT_TRUE(hashForm().isVisible());
    ASSERT_EQ(hashList().RowCount(), 12);

    hashForm().SelectAllButton->click();
    hashForm().CompareBitBtn->click();
    for (qsizetype row = 0; row < 12; ++row) {
        const QString name = hashList().CellText(row, THashListModel::FileNameColumn);
        // The slash makes the name match a whole path component, not just the end of a longer
        // name.
        EXPECT_TRUE(Matched(row).endsWith("/" + name)) << Matched(row).toStdString();
        EXPECT_TRUE(Matched(row).startsWith(folder)) << Matched(row).toStdString();
    }
    EXPECT_TRUE(dialogs->boxes.empty()) << dialogs->Texts().join('\n').toStdString();
}
