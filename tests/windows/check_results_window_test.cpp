// The check's verdict in the digest list window: each compared row's result with its marks, the
// summary line, the results saved and copied.
#include "hash_list_fixture.h"
#include "platform/text/SjisCodec.h"
#include "windows/CheckResultLook.h"

#include <QAction>
#include <QClipboard>
#include <QCryptographicHash>
#include <QGuiApplication>
#include <QTest>

namespace {

QByteArray Sha256(const QByteArray& content)
{
    // Computed with Qt directly, so expected values do not come from the program's own digest
    // code. The result is 64 lowercase hex digits.
    return QCryptographicHash::hash(content, QCryptographicHash::Sha256).toHex();
}

// The cell options the list's delegate paints a cell with.
class OptionsOf : public TCheckResultDelegate
{
public:
    using TCheckResultDelegate::TCheckResultDelegate;

    // Returns the icon and background the delegate would paint with, without painting.
    // initStyleOption is protected, so it takes a derived class to call it.
    QStyleOptionViewItem Of(const QModelIndex& index) const
    {
        QStyleOptionViewItem option;
        initStyleOption(&option, index);
        return option;
    }
};

} // namespace

class CheckResultsWindowTest : public HashListTest
{
protected:
    // A downloaded folder checked against its list: one good file, one corrupted, one deleted,
    // one renamed, one never digested, and one that the list does not name.
    void CheckDownloadFolder()
    {
        // The names and contents set up one case each: bad.bin differs from the listed "original",
        // deleted.bin is not created, and renamed-new.bin has the content listed under
        // renamed-old.bin.
        const QString folder = MakeFolder("dl");
        WriteFile("dl/good.bin", "good");
        WriteFile("dl/bad.bin", "corrupted");
        WriteFile("dl/renamed-new.bin", "renamed");
        WriteFile("dl/never.bin", "never");
        WriteFile("dl/extra.bin", "extra");
        Drop({folder});
        // Written after the drop, so that the list is not a file of the main list.
        WriteFile("dl/SHA256SUMS",
            Sha256("good") + "  ./good.bin\n" + Sha256("original") + "  bad.bin\n" + Sha256("gone")
                + "  deleted.bin\n" + Sha256("renamed") + "  renamed-old.bin\n" + Sha256("never")
                + "  never.bin\n");
        form.fileListView->SelectAllRows();
        // Takes never.bin out of the full selection, so the run leaves it in the main list without
        // a digest.
        form.fileListView->selectionModel()->select(
            form.fileList->index(int(RowOf(QFile::encodeName(Path("dl/never.bin")))), 0),
            QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
        RunWith("SHA256");
        dialogs->fileAnswers.push_back(Path("dl/SHA256SUMS"));
        form.LoadMenuItem->trigger();
        // Five rows, one for each line of the list; extra.bin is in the folder but not listed. A
        // failed assertion here leaves only this helper, not the calling test.
        ASSERT_EQ(hashList().RowCount(), 5);
        CompareAll();
    }

    QStringList Results() { return HashColumn(THashListModel::ResultColumn); }
};

TEST_F(CheckResultsWindowTest, EachComparedRowGetsItsResultAndTheSummarySaysWhatWasFound)
{
    CheckDownloadFolder();
    EXPECT_EQ(Results(), QStringList({"OK", "不一致", "ファイルなし", "名前違い", "未計算"}));
    // A matched path appears only where the digest was found, under the same name or another. The
    // mismatch has a file of that name, but it is given in the tooltip instead.
    EXPECT_EQ(HashColumn(THashListModel::MatchedColumn),
        QStringList({Path("dl/good.bin"), "", "", Path("dl/renamed-new.bin"), ""}));
    const QModelIndex mismatch = hashList().index(1, THashListModel::ResultColumn);
    EXPECT_EQ(mismatch.data(Qt::ToolTipRole).toString(),
        "同名のファイル: " + Path("dl/bad.bin") + "\nその値: " + Sha256("corrupted"));
    // The file exists under the listed name but has no digest to compare, which sets this case
    // apart from a missing file.
    EXPECT_EQ(hashList().index(4, THashListModel::ResultColumn).data(Qt::ToolTipRole).toString(),
        "同名のファイル: " + Path("dl/never.bin") + "\n値はまだ計算されていません");
    // The two files not in the list are bad.bin and extra.bin, whose digests no row holds.
    // never.bin has no digest and is not counted among them.
    EXPECT_EQ(hashForm().SummaryText(),
        u"問題あり　比較 5 件: OK 1 ・ 名前違い 1 ・ 不一致 1 ・ 未計算 1 ・ ファイルなし 1　"
        u"リストにないファイル 2"_qs);
    EXPECT_EQ(hashForm().accessibleDescription(), hashForm().SummaryText());
    EXPECT_TRUE(dialogs->boxes.empty()) << dialogs->Texts().join('\n').toStdString();
}

TEST_F(CheckResultsWindowTest, LoadingSaysHowManyRowsItAdded)
{
    // The first value is cut to 32 digits, the second has only two. Both lines count as rows, so
    // loading does not insist on a known digest length.
    const QString list = WriteFile("list.md5", Sha256("a").left(32) + " *a\n" + "ab *b\n");
    dialogs->fileAnswers.push_back(list);
    form.LoadMenuItem->trigger();
    EXPECT_EQ(hashForm().SummaryText(), "2 件読み込みました (list.md5)");
    const QString mail = WriteFile("mail.txt", "Dear all,\nno values here.\n");
    dialogs->fileAnswers.push_back(mail);
    form.LoadMenuItem->trigger();
    // A file without values is reported as zero rows with the reason, in the summary line.
    EXPECT_EQ(hashForm().SummaryText(),
        "0 件読み込みました (mail.txt): ダイジェスト値が見つかりませんでした");
}

TEST_F(CheckResultsWindowTest, OnlySelectedRowsCountAndAllOkReadsAsSuccess)
{
    AddMainRows({Sha256("a"), Sha256("b")});
    AddExpected({Sha256("a"), Sha256("missing"), Sha256("b")});
    // Row 1, whose digest no file has, stays unselected. It must neither get a result nor spoil
    // the verdict.
    hashForm().HashListView->SelectRows(0, 0);
    hashForm().HashListView->SelectRows(2, 2);
    hashForm().CompareBitBtnClick();
    // The fixture's rows name "name", which no file bears.
    EXPECT_EQ(Results(), QStringList({"名前違い", "", "名前違い"}));
    // A match under another name still counts as success, so two such rows and no OK row read as
    // all well.
    EXPECT_EQ(hashForm().SummaryText(),
        u"すべて OK　比較 2 件: OK 0 ・ 名前違い 2 ・ 不一致 0 ・ 未計算 0 ・ ファイルなし 0　"
        u"リストにないファイル 0"_qs);
    // The expected colour is worked out from the window's actual background, so the test holds
    // under a light or a dark theme.
    const QString successColor
        = SuccessTextColor(hashForm().palette().color(QPalette::Window)).name();
    EXPECT_TRUE(hashForm().SummaryLabel->text().startsWith(
        "<span style=\"color:" + successColor + "\">すべて OK</span>"))
        << hashForm().SummaryLabel->text().toStdString();

    // Now row 1 is compared as well, and its missing file turns the verdict to a problem.
    CompareAll();
    EXPECT_EQ(Results(), QStringList({"名前違い", "ファイルなし", "名前違い"}));
    EXPECT_TRUE(hashForm().SummaryText().startsWith(u"問題あり　比較 3 件"_qs));
    // The coloured span belongs to the success verdict and must not stay behind from the
    // comparison before.
    EXPECT_FALSE(hashForm().SummaryLabel->text().contains("<span"));
}

TEST_F(CheckResultsWindowTest, CancelSaysHowManyOfTheSelectedRowsWereCompared)
{
    AddMainRows({Sha256("a")});
    AddExpected({Sha256("a"), Sha256("b"), Sha256("c")});
    // The hook is given the number of rows done. Cancelling from it at 1 stops the comparison at
    // an exact row without depending on timing.
    hashForm().CompareRowHook = [&](qsizetype done) {
        if (done == 1)
            progress().CancelButton->click();
    };
    CompareAll();
    EXPECT_EQ(Results(), QStringList({"名前違い", "", ""}));
    // The summary gives both numbers, 1 compared out of 3 selected, and its counts cover the
    // compared row alone.
    EXPECT_EQ(hashForm().SummaryText(),
        u"中止しました: 3 件中 1 件を比較　OK 0 ・ 名前違い 1 ・ 不一致 0 ・ 未計算 0 ・ "
        u"ファイルなし 0　リストにないファイル 0"_qs);
}

TEST_F(CheckResultsWindowTest, ARowNotComparedKeepsItsResult)
{
    AddMainRows({Sha256("a")});
    AddExpected({Sha256("a"), Sha256("b")});
    CompareAll();
    // Replaces the digest of the only main row, so the value row 0 matched is gone and row 1's
    // value is now present.
    form.fileList->SetDigest(0, Sha256("b"), 2);
    hashForm().HashListView->DeselectAllRows();
    hashForm().HashListView->SelectRows(1, 1);
    hashForm().CompareBitBtnClick();
    // Row 1 changes from missing to a match. Row 0 was not selected, so it keeps its earlier
    // result and path although a new comparison would find no match.
    EXPECT_EQ(Results(), QStringList({"名前違い", "名前違い"}));
    EXPECT_EQ(Matched(0), Path("f0.txt"));
}

TEST_F(CheckResultsWindowTest, ResultCellsHaveAnIconAndProblemRowsABackgroundOfTheirOwn)
{
    CheckDownloadFolder();
    const OptionsOf delegate;
    // The five rows bring five different results, so each kind passes through the checks once.
    for (qsizetype row = 0; row < hashList().RowCount(); ++row) {
        const auto result = hashList().At(row).result;
        SCOPED_TRACE(CheckResultText(result).toStdString());
        const QStyleOptionViewItem cell
            = delegate.Of(hashList().index(int(row), THashListModel::ResultColumn));
        EXPECT_FALSE(cell.icon.isNull());
        // The value cell stands for the rest of the row: it carries the row's background but no
        // icon, which belongs to the result cell.
        const QStyleOptionViewItem value
            = delegate.Of(hashList().index(int(row), THashListModel::ValueColumn));
        EXPECT_TRUE(value.icon.isNull());
        // Only a mismatch or a missing file gets a background. A different name or a value not yet
        // computed is told by icon and text alone.
        const bool problem = result == TCheckResult::Mismatch || result == TCheckResult::Missing;
        EXPECT_EQ(value.backgroundBrush.style() != Qt::NoBrush, problem);
    }
    // Adds a sixth row, index 5, that has not been compared and so has no icon.
    AddExpected({"ab"});
    EXPECT_TRUE(delegate.Of(hashList().index(5, THashListModel::ResultColumn)).icon.isNull());
}

TEST_F(CheckResultsWindowTest, ProblemRowsStayReadableOnLightAndDarkBackgrounds)
{
    for (const QColor& background :
        {QColor(Qt::white), QColor(30, 30, 30), QColor(255, 255, 224)}) {
        // The tint is derived from the list's own background, so white, near black and pale yellow
        // each give a different colour.
        const QColor tinted = ProblemRowColor(background);
        EXPECT_NE(tinted, background);
        // More red than green keeps the tint reddish on each of the backgrounds.
        EXPECT_GT(tinted.red(), tinted.green());
        // Near the background's own lightness, so the list's text colour keeps its contrast.
        EXPECT_LT(std::abs(tinted.lightness() - background.lightness()), 60)
            << background.name().toStdString();
    }
}

TEST_F(CheckResultsWindowTest, HeaderClickSortsByTheOrderOfTheResults)
{
    CheckDownloadFolder();
    hashForm().HashListViewColumnClick(THashListModel::ResultColumn);
    // The order runs from good to bad by the result itself, not by the text shown: OK, other name,
    // mismatch, not computed, missing.
    EXPECT_EQ(Results(), QStringList({"OK", "名前違い", "不一致", "未計算", "ファイルなし"}));
    EXPECT_EQ(hashList().Captions()[THashListModel::ResultColumn], "結果↓");
    // A second click on the same column reverses the order.
    hashForm().HashListViewColumnClick(THashListModel::ResultColumn);
    EXPECT_EQ(Results(), QStringList({"ファイルなし", "未計算", "不一致", "名前違い", "OK"}));
}

TEST_F(CheckResultsWindowTest, ResultsAreSavedAsCsvWithTheFilesTheListDoesNotName)
{
    CheckDownloadFolder();
    // Type 1 is saved in Shift_JIS through the button and type 2 in UTF-8 through the menu item,
    // so the two rounds cover both encodings and both ways to the command.
    for (const int type : {1, 2}) {
        SCOPED_TRACE(type);
        const QString saved = Path(QStringLiteral("results%1.csv").arg(type));
        dialogs->fileAnswers.push_back(saved);
        dialogs->fileTypeAnswers.push_back(type);
        if (type == 1)
            hashForm().SaveResultsButton->click();
        else
            hashForm().SaveResultsMenuItem->trigger();
        QFile file(saved);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        const QString text = type == 1 ? DecodeSjis(bytes) : QString::fromUtf8(bytes);
        const QStringList lines = text.split("\r\n");
        // The five rows, then the two files with a value that no row holds (the corrupted file
        // among them) in the main list's order, then the end of the last line.
        ASSERT_EQ(lines.size(), 9) << text.toStdString();
        EXPECT_EQ(lines[0],
            "\"値\",\"Bits\",\"ファイル名\",\"合致したファイル\",\"結果\",\"同名のファイル\"");
        EXPECT_EQ(lines[2],
            "\"" + Sha256("original") + "\",\"256\",\" bad.bin\",\"\",\"不一致\",\""
                + Path("dl/bad.bin") + "\"");
        // Builds the line for a file the list does not name: the name field is empty and the path
        // stands in the matched field.
        const auto notInList = [&](const QByteArray& content, const QString& path) {
            return "\"" + Sha256(content) + "\",\"256\",\"\",\"" + path
                + "\",\"リストにない\",\"\"";
        };
        EXPECT_EQ(QSet<QString>(lines.begin() + 6, lines.begin() + 8),
            QSet<QString>({notInList("extra", Path("dl/extra.bin")),
                notInList("corrupted", Path("dl/bad.bin"))}));
        EXPECT_EQ(lines[8], "");
    }
    // The last dialog shown is the one from the second round.
    const TFileDialog& shown = dialogs->fileDialogsShown.back();
    EXPECT_EQ(shown.kind, TFileDialog::TKind::Save);
    EXPECT_EQ(shown.title, "Orvex - 結果の保存");
    ASSERT_EQ(shown.types.size(), 2u);
    EXPECT_EQ(shown.types[0].label, "カンマ区切り(*.csv)");
    EXPECT_EQ(shown.types[1].label, "カンマ区切り UTF-8(*.csv)");
    EXPECT_EQ(shown.types[1].pattern, "*.csv");
    EXPECT_TRUE(shown.overwritePrompt);
}

TEST_F(CheckResultsWindowTest, CopyKeyCopiesTheSelectedRowsAsTabSeparatedTextWithTheCaptions)
{
    CheckDownloadFolder();
    QGuiApplication::clipboard()->setText("before");
    hashForm().HashListView->DeselectAllRows();
    // With no row selected, the key must leave the clipboard as it was and not even put the
    // captions there.
    QTest::keyClick(hashForm().HashListView, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "before");
    hashForm().HashListView->SelectRows(0, 0);
    hashForm().HashListView->SelectRows(3, 3);
    QTest::keyClick(hashForm().HashListView, Qt::Key_C, Qt::ControlModifier);
    // Six columns give five tabs a line, and each line ends in a line feed. The last field is
    // empty for both rows, so a tab stands right before the line end.
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
        "値\tBits\tファイル名\t合致したファイル\t結果\t同名のファイル\n" + Sha256("good")
            + "\t256\t ./good.bin\t" + Path("dl/good.bin") + "\tOK\t\n" + Sha256("renamed")
            + "\t256\t renamed-old.bin\t" + Path("dl/renamed-new.bin") + "\t名前違い\t\n");
}

TEST_F(CheckResultsWindowTest, EscapeInTheProgressWindowPressesCancel)
{
    AddMainRows({Sha256("a")});
    AddExpected({Sha256("a"), Sha256("b"), Sha256("c")});
    hashForm().CompareRowHook = [&](qsizetype done) {
        // Sent to the progress bar, not the button, so Escape has to work wherever the focus is in
        // the progress window.
        if (done == 1)
            QTest::keyClick(progress().calcProgressBar, Qt::Key_Escape);
    };
    CompareAll();
    EXPECT_EQ(Results(), QStringList({"名前違い", "", ""}));
    // The button must be ready again afterwards, because the same progress window serves the
    // digest run below.
    EXPECT_TRUE(progress().CancelButton->isEnabled());

    for (int i = 0; i < 4; ++i)
        WriteFile(QStringLiteral("run%1.txt").arg(i), "x");
    // Removes the row the comparison used, so the column read at the end holds just the four
    // dropped files.
    form.fileList->Clear();
    Drop({Path("run0.txt"), Path("run1.txt"), Path("run2.txt"), Path("run3.txt")});
    form.fileListView->SelectAllRows();
    // The same check for a digest run, this time with the key sent to the button itself once two
    // files are done.
    form.RunRowHook = [&](qsizetype done) {
        if (done == 2)
            QTest::keyClick(progress().CancelButton, Qt::Key_Escape);
    };
    RunWith("MD5");
    // The files finished before the cancel keep their digests, and the other two stay without a
    // type.
    EXPECT_EQ(Column(TFileListModel::TypeColumn), QStringList({"MD5", "MD5", "", ""}));
}
