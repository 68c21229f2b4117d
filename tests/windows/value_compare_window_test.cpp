// The main list's comparisons without a list, driven through the real window: the clipboard's
// value against the selected files (a value of another algorithm computed first, nothing added to
// any list), and two selected files; the answer is each row's mark and the status line. The
// digest list window compares the clipboard's value with its selected rows' values.
#include "hash_list_fixture.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <algorithm>

namespace {

// Hex digests of the three bytes "abc", the content of rows 0 and 2 below: 64 digits for SHA256
// and 32 for MD5. Changing the content written in SetUp means changing both.
const QByteArray Sha256OfAbc = "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad";
const QByteArray Md5OfAbc = "900150983cd24fb0d6963f7d28e17f72";

class ValueCompareTest : public MainWindowTest
{
protected:
    // The tests address the files by index, so the order of the drop matters: rows 0 and 2 hold
    // the same bytes, row 1 holds others of the same length. The fatal check on the count keeps a
    // test body from running with indexes that do not exist.
    void SetUp() override
    {
        MainWindowTest::SetUp();
        Drop({WriteFile("abc.txt", "abc"), WriteFile("other.txt", "xyz"),
            WriteFile("abc copy.txt", "abc")});
        ASSERT_EQ(Rows(), 3);
    }

    // Three states: an invalid QVariant for a row that carries no mark, true for a match, false
    // for a mismatch.
    QVariant Mark(qsizetype row) const
    {
        return form.fileList->data(
            form.fileList->index(int(row), TFileListModel::ValueColumn), TFileListModel::MarkRole);
    }
    // The words for the mark come from the tooltip of the path column, while the mark itself is
    // read from the value column.
    QString MarkText(qsizetype row) const
    {
        return form.fileList
            ->data(form.fileList->index(int(row), TFileListModel::PathColumn), Qt::ToolTipRole)
            .toString();
    }
    // The menu is not opened here, so its aboutToShow is emitted by hand, after the clipboard is
    // filled and before the item's state is read. A failed assertion returns only from this
    // helper; the calling test goes on.
    void CompareClipboard(const QString& text)
    {
        QGuiApplication::clipboard()->setText(text);
        emit form.ListViewPopupMenu->aboutToShow();
        ASSERT_TRUE(form.compareClipboardMenuItem->isEnabled());
        form.compareClipboardMenuItem->trigger();
    }
};

TEST_F(ValueCompareTest, TheClipboardsValueAgainstTheSelectedFiles)
{
    struct Case
    {
        const char* what;
        QString clipboard;
        std::vector<qsizetype> selected;
        std::vector<bool> good; // each selected row's mark
        QString status;
    };
    // The cases share one list and run in order, each leaving its values and marks to the next.
    // The SHA1 below is that of "abc", so row 1 with "xyz" must fail; being the last to touch row
    // 1, this case also decides the type checked after the loop.
    const Case cases[] = {
        {"a bare value of a type the rows do not have yet", QString::fromLatin1(Sha256OfAbc),
            {0, 1}, {true, false}, QStringLiteral("OK (SHA256) 1 件、不一致 (SHA256) 1 件")},
        {"a value with a name", QString::fromLatin1(Md5OfAbc) + QStringLiteral("  abc.iso\n"),
            {0, 2}, {true, true}, QStringLiteral("abc.iso): OK (MD5)")},
        {"another algorithm's value",
            QStringLiteral("SHA1 (abc) = a9993e364706816aba3e25717850c26c9cd0d89d"), {1}, {false},
            QStringLiteral("不一致 (SHA1)")},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        // SelectRows adds to the selection, as rows 0 and 2 need; without this, row 1 of the first
        // case would still be selected in the second.
        form.fileListView->DeselectAllRows();
        for (const qsizetype row : test.selected)
            form.fileListView->SelectRows(row, row);
        CompareClipboard(test.clipboard);
        EXPECT_TRUE(form.ComparisonStatusText().contains(test.status))
            << form.ComparisonStatusText().toStdString();
        for (std::size_t i = 0; i < test.selected.size(); ++i) {
            EXPECT_EQ(Mark(test.selected[i]), QVariant(test.good[i])) << i;
            EXPECT_TRUE(
                MarkText(test.selected[i])
                    .startsWith(test.good[i] ? QStringLiteral("OK") : QStringLiteral("不一致")));
        }
        // Only the compared rows are marked.
        for (qsizetype row = 0; row < Rows(); ++row) {
            // This also catches stale marks: row 1 is marked false by the first case and must be
            // blank after the second, which compares rows 0 and 2.
            if (std::find(test.selected.begin(), test.selected.end(), row) == test.selected.end()) {
                EXPECT_FALSE(Mark(row).isValid()) << row;
            }
        }
    }
    // The values were computed with the clipboard's algorithm; no row was added anywhere.
    EXPECT_EQ(Cell(1, TFileListModel::TypeColumn), QStringLiteral("SHA1"));
    EXPECT_EQ(Rows(), 3);
    EXPECT_EQ(forms->HashListForm->hashList->RowCount(), 0);
    EXPECT_TRUE(dialogs->boxes.empty()) << dialogs->Texts().join('|').toStdString();
}

TEST_F(ValueCompareTest, JunkInTheClipboardMarksNothing)
{
    SelectOnly({0});
    // The helper asserts that the item is enabled, so junk is refused only once the command runs,
    // and before any digest is computed.
    CompareClipboard(QStringLiteral("not a value, only words"));
    EXPECT_EQ(form.ComparisonStatusText(),
        QStringLiteral("クリップボードにダイジェストの値がありません"));
    EXPECT_FALSE(Mark(0).isValid());
    EXPECT_EQ(Cell(0, TFileListModel::ValueColumn), QString());
}

TEST_F(ValueCompareTest, TwoFilesTheSameOrNot)
{
    SelectOnly({0, 2});
    emit form.ListViewPopupMenu->aboutToShow();
    ASSERT_TRUE(form.compareTwoFilesMenuItem->isEnabled());
    form.compareTwoFilesMenuItem->trigger();
    EXPECT_EQ(form.ComparisonStatusText(), QStringLiteral("同じ内容です"));
    EXPECT_EQ(Mark(0), QVariant(true));
    EXPECT_EQ(Mark(2), QVariant(true));
    EXPECT_FALSE(Mark(1).isValid());

    // Row 0 stays selected while its partner changes from row 2 to row 1. "abc" and "xyz" differ
    // in their first byte, which the status line counts as byte 0.
    SelectOnly({0, 1});
    form.compareTwoFilesMenuItem->trigger();
    EXPECT_TRUE(form.ComparisonStatusText().startsWith(QStringLiteral("異なります")));
    EXPECT_TRUE(form.ComparisonStatusText().contains(QStringLiteral("最初の違いは 0 バイト目")));
    EXPECT_EQ(Mark(1), QVariant(false));
    // The earlier answer is gone.
    EXPECT_FALSE(Mark(2).isValid());
    // No digest was needed.
    EXPECT_EQ(Cell(0, TFileListModel::ValueColumn), QString());
}

class DigestListClipboardTest : public HashListTest
{
};

TEST_F(DigestListClipboardTest, TheClipboardsValueAgainstTheSelectedRows)
{
    struct Case
    {
        const char* what;
        QString clipboard;
        QString summary;
    };
    const Case cases[] = {
        {"the value of a selected row, in upper case", QString::fromLatin1(Md5OfAbc.toUpper()),
            QStringLiteral("クリップボードの値: OK (MD5) (name)")},
        {"another value", QString::fromLatin1(Sha256OfAbc),
            QStringLiteral(
                "クリップボードの値: 不一致 (SHA256) (選択した 2 行のどれとも違います)")},
        {"junk", QStringLiteral("words"),
            QStringLiteral("クリップボードにダイジェストの値がありません")},
    };
    // Only rows 0 and 1 get selected. The SHA256 in row 2 equals the clipboard's value in the
    // second case, yet the answer must be a mismatch among 2 rows, which shows that unselected
    // rows are not consulted.
    AddExpected({Md5OfAbc, "0123456789abcdef0123456789abcdef", Sha256OfAbc});
    hashForm().show();
    hashForm().HashListView->SelectRows(0, 1);
    ASSERT_TRUE(hashForm().CompareClipboardMenuItem->isEnabled());
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        QGuiApplication::clipboard()->setText(test.clipboard);
        hashForm().CompareClipboardMenuItem->trigger();
        // The whole text is compared, so each answer must replace the one before it.
        EXPECT_EQ(hashForm().SummaryText(), test.summary);
    }
    // The clipboard's value is only compared, not added as a fourth row.
    EXPECT_EQ(hashList().RowCount(), 3);
}

} // namespace
