// The check's verdict in the digest list window: each compared row's result with its marks, the
// summary line, the results saved and copied.
#include "hash_list_fixture.h"
#include "platform/text/SjisCodec.h"
#include "windows/CheckResultLook.h"

#include <QAction>
#include <QClipboard>
#include <QCryptographicHash>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QTest>

namespace {

// 64 lower-case hexadecimal digits, the form in which the lists written by these tests and the
// expected cells hold a value.
QByteArray Sha256(const QByteArray& content)
{
    return QCryptographicHash::hash(content, QCryptographicHash::Sha256).toHex();
}

// The cell options the list's delegate paints a cell with.
class OptionsOf : public TCheckResultDelegate
{
public:
    using TCheckResultDelegate::TCheckResultDelegate;

    // initStyleOption is protected, so the subclass is what makes it reachable. The option comes
    // back filled with icon and background, and the tests can check the look without painting a
    // pixel.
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
        const QString folder = MakeFolder("dl");
        WriteFile("dl/good.bin", "good");
        WriteFile("dl/bad.bin", "corrupted");
        WriteFile("dl/renamed-new.bin", "renamed");
        WriteFile("dl/never.bin", "never");
        WriteFile("dl/extra.bin", "extra");
        // The folder is dropped with its five files already in it, since the rows are made from
        // what it holds at this moment.
        Drop({folder});
        // Written after the drop, so that the list is not a file of the main list.
        WriteFile("dl/SHA256SUMS",
            Sha256("good") + "  ./good.bin\n" + Sha256("original") + "  bad.bin\n" + Sha256("gone")
                + "  deleted.bin\n" + Sha256("renamed") + "  renamed-old.bin\n" + Sha256("never")
                + "  never.bin\n");
        // Everything is selected and never.bin then taken out again, so the run gives values to
        // four files and leaves that one without. This is what later produces "未計算" instead of
        // "OK".
        form.fileListView->SelectAllRows();
        form.fileListView->selectionModel()->select(
            form.fileList->index(int(RowOf(QFile::encodeName(Path("dl/never.bin")))), 0),
            QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
        RunWith("SHA256");
        // The answer is queued before the command runs, because the file dialog is answered while
        // trigger() is still executing.
        dialogs->fileAnswers.push_back(Path("dl/SHA256SUMS"));
        form.LoadMenuItem->trigger();
        // One row for each line of the list. extra.bin is in the folder but not in the list, so it
        // gets no row and shows up only in the summary and the saved results.
        ASSERT_EQ(hashList().RowCount(), 5);
        CompareAll();
    }

    // The result texts from the top row to the bottom one; a row that was never compared gives an
    // empty string.
    QStringList Results() { return HashColumn(THashListModel::ResultColumn); }
};

TEST_F(CheckResultsWindowTest, EachComparedRowGetsItsResultAndTheSummarySaysWhatWasFound)
{
    CheckDownloadFolder();
    // In the order of the list's lines: good.bin has the right value, and "./" before its name
    // does no harm; bad.bin has another value; deleted.bin is nowhere; the value of
    // renamed-old.bin is found under another name; never.bin has no value yet.
    EXPECT_EQ(Results(), QStringList({"OK", "不一致", "ファイルなし", "名前違い", "未計算"}));
    // A matched file is named where the value itself was found. bad.bin and never.bin were found
    // by name alone, so they stay out of this column and appear in the tooltip instead.
    EXPECT_EQ(HashColumn(THashListModel::MatchedColumn),
        QStringList({Path("dl/good.bin"), "", "", Path("dl/renamed-new.bin"), ""}));
    const QModelIndex mismatch = hashList().index(1, THashListModel::ResultColumn);
    EXPECT_EQ(mismatch.data(Qt::ToolTipRole).toString(),
        "同名のファイル: " + Path("dl/bad.bin") + "\nその値: " + Sha256("corrupted"));
    // A file without a value is still named, with a sentence in place of the value, so that it
    // cannot be taken for a mismatch.
    EXPECT_EQ(hashList().index(4, THashListModel::ResultColumn).data(Qt::ToolTipRole).toString(),
        "同名のファイル: " + Path("dl/never.bin") + "\n値はまだ計算されていません");
    // The corrupted file is its row's "不一致", not a file beside the list.
    EXPECT_EQ(hashForm().SummaryText(),
        u"問題あり　比較 5 件: OK 1 ・ 名前違い 1 ・ 不一致 1 ・ 未計算 1 ・ ファイルなし 1　"
        u"リストにないファイル 1"_qs);
    // The label may carry colour markup, while the accessible description holds the plain text.
    EXPECT_EQ(hashForm().accessibleDescription(), hashForm().SummaryText());
    EXPECT_TRUE(dialogs->boxes.empty()) << dialogs->Texts().join('\n').toStdString();
}

TEST_F(CheckResultsWindowTest, LoadingSaysHowManyRowsItAdded)
{
    // The SHA-256 value is cut to 32 digits, the length of an MD5 value. The second line has just
    // two digits and is still counted as a row, hence 2.
    const QString list = WriteFile("list.md5", Sha256("a").left(32) + " *a\n" + "ab *b\n");
    dialogs->fileAnswers.push_back(list);
    form.LoadMenuItem->trigger();
    EXPECT_EQ(hashForm().SummaryText(), "2 件読み込みました (list.md5)");
    // Text without any value is no error box: the summary reports 0 rows and adds the reason.
    const QString mail = WriteFile("mail.txt", "Dear all,\nno values here.\n");
    dialogs->fileAnswers.push_back(mail);
    form.LoadMenuItem->trigger();
    EXPECT_EQ(hashForm().SummaryText(),
        "0 件読み込みました (mail.txt): ダイジェスト値が見つかりませんでした");
}

// The summary counts every row of the window: a row never compared keeps "すべて OK" away, a
// problem found earlier stays a problem when other rows are compared later, and 全削除 clears it.
TEST_F(CheckResultsWindowTest, TheSummaryCoversEveryRowAndAllOkReadsAsSuccess)
{
    AddMainRows({Sha256("a"), Sha256("b")});
    AddExpected({Sha256("a"), Sha256("missing"), Sha256("b")});
    // The second SelectRows adds to the first, so rows 0 and 2 are compared and row 1 is left out.
    hashForm().HashListView->SelectRows(0, 0);
    hashForm().HashListView->SelectRows(2, 2);
    hashForm().CompareBitBtnClick();
    // The fixture's rows name "name", which no file bears.
    EXPECT_EQ(Results(), QStringList({"名前違い", "", "名前違い"}));
    // Two rows compared and one not: the verdict speaks of the compared rows only, and "未比較 1"
    // joins the counts. That part is absent when no row is left over, as in the later summaries.
    EXPECT_EQ(hashForm().SummaryText(),
        u"比較した行は OK　比較 2 件: OK 0 ・ 名前違い 2 ・ 不一致 0 ・ 未計算 0 ・ ファイルなし 0 "
        u"・ 未比較 1　リストにないファイル 0"_qs);
    // The success colour is kept for "すべて OK"; a partly compared list must not look finished.
    EXPECT_FALSE(hashForm().SummaryLabel->text().contains("<span"));

    hashForm().HashListView->DeselectAllRows();
    hashForm().HashListView->SelectRows(1, 1);
    hashForm().CompareBitBtnClick();
    // Neither the value nor the name of row 1 is found among the files, so it is "ファイルなし". Rows 0
    // and 2 keep their results from the first comparison.
    EXPECT_EQ(Results(), QStringList({"名前違い", "ファイルなし", "名前違い"}));
    EXPECT_TRUE(hashForm().SummaryText().startsWith(u"問題あり　比較 3 件"_qs))
        << hashForm().SummaryText().toStdString();
    hashForm().HashListView->DeselectAllRows();
    hashForm().HashListView->SelectRows(0, 0);
    hashForm().CompareBitBtnClick();
    // Only row 0 was compared again; row 1 is still missing.
    EXPECT_TRUE(hashForm().SummaryText().startsWith(u"問題あり　比較 3 件"_qs))
        << hashForm().SummaryText().toStdString();

    // Removing the missing row takes the only problem out of the window, so the two that remain
    // can reach "すべて OK".
    hashForm().HashListView->DeselectAllRows();
    hashForm().HashListView->SelectRows(1, 1);
    hashForm().DeleteSelectItemsButtonClick();
    hashForm().HashListView->SelectAllRows();
    hashForm().CompareBitBtnClick();
    // A file found under another name counts as success: the verdict is "すべて OK" although the OK
    // count is 0.
    EXPECT_EQ(hashForm().SummaryText(),
        u"すべて OK　比較 2 件: OK 0 ・ 名前違い 2 ・ 不一致 0 ・ 未計算 0 ・ ファイルなし 0　"
        u"リストにないファイル 0"_qs);
    // The colour is worked out from the window's own background, so the expected markup fits a
    // light as well as a dark theme.
    const QString successColor
        = SuccessTextColor(hashForm().palette().color(QPalette::Window)).name();
    EXPECT_TRUE(hashForm().SummaryLabel->text().startsWith(
        "<span style=\"color:" + successColor + "\">すべて OK</span>"))
        << hashForm().SummaryLabel->text().toStdString();

    // Clearing the window asks for confirmation first, and the answer must be waiting when the
    // question comes.
    dialogs->confirmAnswers.push_back(true);
    hashForm().AllClearButtonClick();
    EXPECT_EQ(hashForm().SummaryText(), QString());
    EXPECT_EQ(hashForm().SummaryLabel->text(), QString());
}

TEST_F(CheckResultsWindowTest, CancelSaysHowManyOfTheSelectedRowsWereCompared)
{
    AddMainRows({Sha256("a")});
    AddExpected({Sha256("a"), Sha256("b"), Sha256("c")});
    // The hook gets the number of rows done so far. Pressing Cancel at 1 stops the comparison at a
    // known row, with no dependence on timing. It has to be set before CompareAll, which does the
    // whole comparison.
    hashForm().CompareRowHook = [&](qsizetype done) {
        if (done == 1)
            progress().CancelButton->click();
    };
    CompareAll();
    EXPECT_EQ(Results(), QStringList({"名前違い", "", ""}));
    // The selection had 3 rows and 1 was done, which leaves "未比較 2". The result already found is
    // kept and counted.
    EXPECT_EQ(hashForm().SummaryText(),
        u"中止しました: 3 件中 1 件を比較　OK 0 ・ 名前違い 1 ・ 不一致 0 ・ 未計算 0 ・ "
        u"ファイルなし 0 ・ 未比較 2　リストにないファイル 0"_qs);
}

TEST_F(CheckResultsWindowTest, ARowNotComparedKeepsItsResult)
{
    AddMainRows({Sha256("a")});
    AddExpected({Sha256("a"), Sha256("b")});
    CompareAll();
    // File 0 now holds the value of "b", so comparing row 0 again would no longer find "a". Only
    // row 1 is compared below, which makes the old result of row 0 proof that it was left alone.
    form.fileList->SetDigest(0, Sha256("b"), 2);
    hashForm().HashListView->DeselectAllRows();
    hashForm().HashListView->SelectRows(1, 1);
    hashForm().CompareBitBtnClick();
    // Row 1 finds the new value in f0.txt, and row 0 still names that file from the first
    // comparison: two rows may point to the same file.
    EXPECT_EQ(Results(), QStringList({"名前違い", "名前違い"}));
    EXPECT_EQ(Matched(0), Path("f0.txt"));
}

TEST_F(CheckResultsWindowTest, ResultCellsHaveAnIconAndProblemRowsABackgroundOfTheirOwn)
{
    CheckDownloadFolder();
    const OptionsOf delegate;
    for (qsizetype row = 0; row < hashList().RowCount(); ++row) {
        const auto result = hashList().At(row).result;
        SCOPED_TRACE(CheckResultText(result).toStdString());
        // The same delegate is asked for two columns of each row: the icon belongs to the result
        // cell alone, while the background is checked on a cell elsewhere in the row.
        const QStyleOptionViewItem cell
            = delegate.Of(hashList().index(int(row), THashListModel::ResultColumn));
        EXPECT_FALSE(cell.icon.isNull());
        const QStyleOptionViewItem value
            = delegate.Of(hashList().index(int(row), THashListModel::ValueColumn));
        EXPECT_TRUE(value.icon.isNull());
        // A wrong value and an absent file are the problems. A different name or a value not yet
        // calculated gets an icon but no background.
        const bool problem = result == TCheckResult::Mismatch || result == TCheckResult::Missing;
        EXPECT_EQ(value.backgroundBrush.style() != Qt::NoBrush, problem);
    }
    // Added after the comparison, this row comes sixth, at index 5, and without a result it has no
    // icon.
    AddExpected({"ab"});
    EXPECT_TRUE(delegate.Of(hashList().index(5, THashListModel::ResultColumn)).icon.isNull());
}

TEST_F(CheckResultsWindowTest, ProblemRowsStayReadableOnLightAndDarkBackgrounds)
{
    // A light, a dark and a slightly yellow background: the tint has to work from the given
    // colour, as one fixed colour could not suit both white and near black.
    for (const QColor& background :
        {QColor(Qt::white), QColor(30, 30, 30), QColor(255, 255, 224)}) {
        const QColor tinted = ProblemRowColor(background);
        EXPECT_NE(tinted, background);
        // More red than green in each case, so the row reads as a warning on any of the three.
        EXPECT_GT(tinted.red(), tinted.green());
        // Near the background's own lightness, so the list's text colour keeps its contrast.
        EXPECT_LT(std::abs(tinted.lightness() - background.lightness()), 60)
            << background.name().toStdString();
    }
}

TEST_F(CheckResultsWindowTest, HeaderClickSortsByTheOrderOfTheResults)
{
    CheckDownloadFolder();
    // The first click sorts from best to worst by the rank of the result, not by its text, and the
    // second click turns the order round. From "OK, 不一致, ファイルなし, 名前違い, 未計算" the name difference
    // thus moves up to second place.
    hashForm().HashListViewColumnClick(THashListModel::ResultColumn);
    EXPECT_EQ(Results(), QStringList({"OK", "名前違い", "不一致", "未計算", "ファイルなし"}));
    EXPECT_EQ(hashList().Captions()[THashListModel::ResultColumn], "結果↓");
    hashForm().HashListViewColumnClick(THashListModel::ResultColumn);
    EXPECT_EQ(Results(), QStringList({"ファイルなし", "未計算", "不一致", "名前違い", "OK"}));
}

TEST_F(CheckResultsWindowTest, ResultsAreSavedAsCsvWithTheFilesTheListDoesNotName)
{
    CheckDownloadFolder();
    // Type 1 is saved as Shift-JIS through the button and type 2 as UTF-8 through the menu, so one
    // loop covers both encodings and both ways to the command.
    for (const int type : {1, 2}) {
        SCOPED_TRACE(type);
        const QString saved = Path(QStringLiteral("results%1.csv").arg(type));
        dialogs->fileAnswers.push_back(saved);
        dialogs->fileTypeAnswers.push_back(type);
        if (type == 1)
            hashForm().SaveResultsButton->click();
        else
            hashForm().SaveResultsMenuItem->trigger();
        // Opened without the Text flag, so the line ends arrive as they were written and splitting
        // at CR LF really checks them.
        QFile file(saved);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        const QString text = type == 1 ? DecodeSjis(bytes) : QString::fromUtf8(bytes);
        const QStringList lines = text.split("\r\n");
        // The five rows, their names without the blank of GNU's text form, then the file with
        // a value that no row holds (not the corrupted file: that is its row's), then the end of
        // the last line.
        ASSERT_EQ(lines.size(), 8) << text.toStdString();
        EXPECT_EQ(lines[0],
            "\"値\",\"Bits\",\"ファイル名\",\"合致したファイル\",\"結果\",\"同名のファイル\"");
        EXPECT_EQ(lines[2],
            "\"" + Sha256("original") + "\",\"256\",\"bad.bin\",\"\",\"不一致\",\""
                + Path("dl/bad.bin") + "\"");
        // Here the value comes from the file and not from the list, so the list's name stays empty
        // and the path stands in the column of the matched file.
        EXPECT_EQ(lines[6],
            "\"" + Sha256("extra") + "\",\"256\",\"\",\"" + Path("dl/extra.bin")
                + "\",\"リストにない\",\"\"");
        EXPECT_EQ(lines[7], "");
    }
    // The dialog of the second round; its types are in the order of the numbers used as answers
    // above, which count from 1.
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
    // A known text to recognise: with no row selected the key must leave the clipboard as it is,
    // not empty it or copy bare captions.
    QGuiApplication::clipboard()->setText("before");
    hashForm().HashListView->DeselectAllRows();
    QTest::keyClick(hashForm().HashListView, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "before");
    hashForm().HashListView->SelectRows(0, 0);
    hashForm().HashListView->SelectRows(3, 3);
    QTest::keyClick(hashForm().HashListView, Qt::Key_C, Qt::ControlModifier);
    // Rows 0 and 3 come out under a single caption line. Neither has a same-named file to report,
    // so each line ends with a tab before the line break.
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
        "値\tBits\tファイル名\t合致したファイル\t結果\t同名のファイル\n" + Sha256("good")
            + "\t256\t./good.bin\t" + Path("dl/good.bin") + "\tOK\t\n" + Sha256("renamed")
            + "\t256\trenamed-old.bin\t" + Path("dl/renamed-new.bin") + "\t名前違い\t\n");
}

TEST_F(CheckResultsWindowTest, EscapeInTheProgressWindowPressesCancel)
{
    AddMainRows({Sha256("a")});
    AddExpected({Sha256("a"), Sha256("b"), Sha256("c")});
    // The key goes to the progress bar, not the button, so Escape has to work wherever the focus
    // is in that window.
    hashForm().CompareRowHook = [&](qsizetype done) {
        if (done == 1)
            QTest::keyClick(progress().calcProgressBar, Qt::Key_Escape);
    };
    CompareAll();
    EXPECT_EQ(Results(), QStringList({"名前違い", "", ""}));
    // The button must be usable again after a cancelled comparison, as the digest run below shares
    // this window.
    EXPECT_TRUE(progress().CancelButton->isEnabled());

    for (int i = 0; i < 4; ++i)
        WriteFile(QStringLiteral("run%1.txt").arg(i), "x");
    form.fileList->Clear();
    Drop({Path("run0.txt"), Path("run1.txt"), Path("run2.txt"), Path("run3.txt")});
    form.fileListView->SelectAllRows();
    // The same key during a digest run, this time on the button itself. Two of four files are done
    // when it comes, so two rows get their type and two stay empty.
    form.RunRowHook = [&](qsizetype done) {
        if (done == 2)
            QTest::keyClick(progress().CancelButton, Qt::Key_Escape);
    };
    RunWith("MD5");
    EXPECT_EQ(Column(TFileListModel::TypeColumn), QStringList({"MD5", "MD5", "", ""}));
}

// Names that Shift-JIS cannot hold (Korean, an emoji, accented letters) from a UTF-8 list and from
// pasted text: shown, copied and matched as they are; a Shift-JIS results file asks first.
TEST_F(CheckResultsWindowTest, NamesOutsideShiftJisAreShownCopiedAndMatchedAsTheyAre)
{
    const QStringList names {u"한국어.txt"_qs, u"😀.txt"_qs, u"Ünïcödé.txt"_qs};
    QByteArray list;
    QStringList files;
    for (const QString& name : names) {
        // Each file holds its own name as content, so the three values differ and a mixed-up name
        // would show as a wrong match.
        files << WriteFile("names/" + name, name.toUtf8());
        list += Sha256(name.toUtf8()) + "  " + name.toUtf8() + '\n';
    }
    Drop(files);
    form.fileListView->SelectAllRows();
    RunWith("SHA256");
    dialogs->fileAnswers.push_back(WriteFile("names/SHA256SUMS", list));
    form.LoadMenuItem->trigger();
    const QModelIndex name = hashList().index(1, THashListModel::FileNameColumn);
    // GNU's text form puts two blanks after the value; the first separates and the second stays in
    // the cell. Comparing and copying leave it out, as the checks below show.
    EXPECT_EQ(name.data().toString(), u" 😀.txt"_qs);
    CompareAll();
    EXPECT_EQ(Results(), QStringList({"OK", "OK", "OK"}));
    EXPECT_EQ(HashColumn(THashListModel::MatchedColumn), files);

    hashForm().HashListView->SelectAllRows();
    QTest::keyClick(hashForm().HashListView, Qt::Key_C, Qt::ControlModifier);
    const QStringList copied = QGuiApplication::clipboard()->text().split('\n');
    // The caption line, three rows, and an empty piece after the last line break make 5.
    ASSERT_EQ(copied.size(), 5);
    // Skips the caption line and takes fields 2 and 3, counted from 0: the name in the list and
    // the matched file.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(copied[i + 1].section('\t', 2, 3), names[i] + '\t' + files[i]);

    // Pasted, the same lines give the same names.
    forms->AddHashValueForm->AddHashValueMemo->setPlainText(QString::fromUtf8(list));
    forms->AddHashValueForm->AddBitBtn->click();
    ASSERT_EQ(hashList().RowCount(), 6);
    // Pasted rows are added after the three loaded ones, so index 5 is the third name again.
    EXPECT_EQ(hashList().CellText(5, THashListModel::FileNameColumn), u" Ünïcödé.txt"_qs);

    const QString saved = Path("results.csv");
    // Both rounds choose the Shift-JIS type. Declining the question must leave no file behind, and
    // accepting it writes the same path as UTF-8. The question names the first name that does not
    // fit, once, and not all three.
    for (const bool utf8 : {false, true}) {
        dialogs->boxes.clear();
        dialogs->fileAnswers.push_back(saved);
        dialogs->fileTypeAnswers.push_back(1);
        dialogs->confirmAnswers.push_back(utf8);
        hashForm().SaveResultsButton->click();
        ASSERT_EQ(dialogs->boxes.size(), 1u);
        EXPECT_EQ(dialogs->boxes[0].text,
            u"한국어.txt は Shift-JIS で書けません。UTF-8 で保存しますか?"_qs);
        EXPECT_EQ(QFile::exists(saved), utf8);
    }
    QFile file(saved);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(file.readAll()).contains(u"\"😀.txt\",\""_qs + files[1]));
}
