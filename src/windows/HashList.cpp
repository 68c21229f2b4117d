#include "HashList.h"

#include "lists/FileListCheckFiles.h"
#include "lists/ListSort.h"
#include "lists/ListWriters.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/FormLook.h"
#include "platform/widgets/GuardedConnect.h"
#include "platform/widgets/WindowGeometry.h"
#include "windows/AddHashValue.h"
#include "windows/CheckResultLook.h"
#include "windows/Processing.h"
#include "windows/mainGui.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// The designed width of the button strip, from which the close button keeps its distance.
constexpr int DesignedStripWidth = 732;
constexpr int CloseButtonLeft = 647;

// The file bearing a row's name, kept with a result that tells of it.
std::shared_ptr<const TNamedFile> NamedFileOf(
    const TFileListCheckFiles& files, const TRowVerdict& verdict)
{
    const bool told = verdict.result == TCheckResult::Mismatch
        || verdict.result == TCheckResult::NotComputed
        || verdict.result == TCheckResult::Unreadable;
    if (!told || verdict.namedFile < 0)
        return nullptr;
    return std::make_shared<const TNamedFile>(TNamedFile {verdict.namedPath,
        files.Value(verdict.namedFile).toByteArray(), files.ReadProblem(verdict.namedFile)});
}

// A row whose name gives something that is there but is no file to read (a folder): no main-list
// file bears the name, yet the file is not missing.
void TellOfUnreadableName(const TVerificationFindings& findings, qsizetype row,
    TRowVerdict& verdict, std::shared_ptr<const TNamedFile>& named)
{
    const auto unreadable = findings.unreadableNames.constFind(row);
    if (unreadable == findings.unreadableNames.constEnd())
        return;
    verdict.result = DecideResult({false, true, false, TNamedValue::Unreadable});
    named = std::make_shared<const TNamedFile>(*unreadable);
}

} // namespace

THashListForm::THashListForm(QWidget* parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("HashListForm"));
    setWindowTitle(tr("Orvex - リスト"));
    setFont(JapaneseFont(QStringLiteral("ＭＳ Ｐゴシック")));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    CreateList();
    CreateButtonStrip();
    CreatePopupMenu();
    SummaryLabel = new QLabel(this);
    SummaryLabel->setObjectName(QStringLiteral("SummaryLabel"));
    SummaryLabel->setTextFormat(Qt::RichText);
    SummaryLabel->setWordWrap(true);
    SummaryLabel->setContentsMargins(8, 4, 8, 0);
    layout->addWidget(HashListView, 1);
    layout->addWidget(SummaryLabel);
    layout->addWidget(Panel1);
    ResultsSaveDialog.kind = TFileDialog::TKind::Save;
    ResultsSaveDialog.title = tr("Orvex - 結果の保存");
    ResultsSaveDialog.types = {{tr("カンマ区切り(*.csv)"), QStringLiteral("*.csv")},
        {tr("カンマ区切り UTF-8(*.csv)"), QStringLiteral("*.csv")}};
    ResultsSaveDialog.defaultExtension = QStringLiteral("csv");
    ResultsSaveDialog.overwritePrompt = true;
    ResultsSaveDialog.initialFolder = QDir::currentPath();
    TWindowGeometry& geometry = TWindowGeometry::Of(*this);
    geometry.SetOuterGeometry(DesignedGeometry);
    geometry.SetOuterMinimumSize(MinimumOuterSize);
}

void THashListForm::CreateList()
{
    hashList = new THashListModel(this);
    HashListView = new TListView(this);
    HashListView->setObjectName(QStringLiteral("HashListView"));
    HashListView->setAccessibleName(tr("値の一覧"));
    HashListView->setAccessibleDescription(tr("リストの値と比較の結果"));
    HashListView->setFont(JapaneseFont(QStringLiteral("ＭＳ ゴシック")));
    HashListView->SetListModel(hashList);
    HashListView->SetHideSelection(true);
    HashListView->setItemDelegate(new TCheckResultDelegate(HashListView));
    const int widths[] = {250, 54, 200, 200, 90};
    for (int column = 0; column < 5; ++column)
        HashListView->setColumnWidth(column, widths[column]);
    for (auto changed : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(hashList, changed, this, &THashListForm::HashListViewChange);
    connect(hashList, &QAbstractItemModel::modelReset, this, &THashListForm::HashListViewChange);
    connect(hashList, &QAbstractItemModel::dataChanged, this, &THashListForm::HashListViewChange);
    connect(HashListView, &TListView::SelectionChanged, this, [this] {
        Application().Guard([this] {
            HashListViewSelectItem();
            HashListViewChange();
        });
    });
    connect(HashListView, &TListView::ColumnClick, this, [this](int column) {
        Application().Guard([this, column] { HashListViewColumnClick(column); });
    });
    connect(HashListView, &TListView::CopyKeyPressed, this,
        [this] { Application().Guard([this] { CopySelectedResults(); }); });
}

void THashListForm::CreateButtonStrip()
{
    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedHeight(39);
    struct TButton
    {
        QPushButton*& button;
        const char* name;
        QString caption;
        int left;
        bool enabled;
        void (THashListForm::*handler)();
    };
    const TButton buttons[] = {
        {AddHashValueButton, "AddHashValueButton", tr("追加(&A)"), 8, true,
            &THashListForm::AddHashValueButtonClick},
        {CompareBitBtn, "CompareBitBtn", tr("比較(&P)"), 104, false,
            &THashListForm::CompareBitBtnClick},
        {SelectAllButton, "SelectAllButton", tr("全選択(&S)"), 200, true,
            &THashListForm::SelectAllButtonClick},
        {DeleteSelectItemsButton, "DeleteSelectItemsButton", tr("削除(&D)"), 280, false,
            &THashListForm::DeleteSelectItemsButtonClick},
        {AllClearButton, "AllClearButton", tr("全削除(&E)"), 360, false,
            &THashListForm::AllClearButtonClick},
        {SaveResultsButton, "SaveResultsButton", tr("結果を保存(&R)..."), 440, false,
            &THashListForm::SaveResultsButtonClick},
        {CloseBitBtn, "CloseBitBtn", tr("閉じる(&C)"), CloseButtonLeft, true,
            &THashListForm::CloseBitBtnClick},
    };
    for (const TButton& entry : buttons) {
        entry.button = new QPushButton(entry.caption, Panel1);
        entry.button->setObjectName(QLatin1String(entry.name));
        entry.button->setGeometry(entry.left, 8, 75, 25);
        entry.button->setEnabled(entry.enabled);
        ConnectGuarded(entry.button, this, entry.handler);
    }
    // The longest caption does not fit the 75 pixels of its neighbours in this toolkit's fonts; its
    // button takes the width the caption needs, in the room left before 閉じる.
    SaveResultsButton->resize(std::max(75, SaveResultsButton->sizeHint().width()), 25);
    CloseBitBtn->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
}

void THashListForm::CreatePopupMenu()
{
    PopupMenu1 = new QMenu(HashListView);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    N1 = PopupMenu1->addAction(tr("選択アイテムを削除(&D)"));
    N1->setObjectName(QStringLiteral("N1"));
    N1->setEnabled(false);
    ConnectGuarded(N1, this, &THashListForm::N1Click);
    // Delete in the list removes the selected rows, as the item does (only while it is enabled).
    N1->setShortcut(QKeySequence(Qt::Key_Delete));
    N1->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    HashListView->addAction(N1);
    SaveResultsMenuItem = PopupMenu1->addAction(tr("結果を保存(&R)..."));
    SaveResultsMenuItem->setObjectName(QStringLiteral("SaveResultsMenuItem"));
    SaveResultsMenuItem->setEnabled(false);
    ConnectGuarded(SaveResultsMenuItem, this, &THashListForm::SaveResultsMenuItemClick);
    VerifyMenuItem = PopupMenu1->addAction(tr("リストで検証(&V)..."));
    VerifyMenuItem->setObjectName(QStringLiteral("VerifyMenuItem"));
    ConnectGuarded(VerifyMenuItem, this, &THashListForm::VerifyMenuItemClick);
    HashListView->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(HashListView, &QWidget::customContextMenuRequested, this, [this](const QPoint& place) {
        PopupMenu1->popup(HashListView->viewport()->mapToGlobal(place));
    });
}

void THashListForm::UpdateHashListButtons()
{
    const bool selected = HashListView->SelectedCount() >= 1;
    const bool hasRows = hashList->RowCount() >= 1;
    CompareBitBtn->setEnabled(selected);
    DeleteSelectItemsButton->setEnabled(selected);
    N1->setEnabled(selected);
    AllClearButton->setEnabled(hasRows);
    SelectAllButton->setEnabled(hasRows);
    SaveResultsButton->setEnabled(hasRows);
    SaveResultsMenuItem->setEnabled(hasRows);
}

void THashListForm::HashListViewChange()
{
    UpdateHashListButtons();
}

void THashListForm::HashListViewSelectItem()
{
    const bool selected = HashListView->SelectedCount() >= 1;
    DeleteSelectItemsButton->setEnabled(selected);
    N1->setEnabled(selected);
}

void THashListForm::HashListViewColumnClick(int column)
{
    SortListByColumnClick(
        hashSortKey, column, *hashList, HashListSortColumns, mainForm_->Collation(), SortCells());
}

int THashListForm::HashListViewCompare(qsizetype rowA, qsizetype rowB) const
{
    return CompareRows(
        hashSortKey.Key(), HashListSortColumns, mainForm_->Collation(), SortCells(), rowA, rowB);
}

TListCells THashListForm::SortCells() const
{
    // The text columns compare their cell texts, the results column the order of the results.
    return {[this](qsizetype row, int column) { return hashList->CellText(row, column); },
        [this](qsizetype row, int) { return qint64(hashList->At(row).result); }};
}

void THashListForm::AddHashValueButtonClick()
{
    Q_ASSERT(addHashValueForm_ != nullptr);
    addHashValueForm_->ShowModal();
}

void THashListForm::SelectAllButtonClick()
{
    HashListView->SelectAllRows();
}

void THashListForm::DeleteSelectItemsButtonClick()
{
    const TRepaintSuspension frozen(*HashListView);
    hashList->RemoveRows(HashListView->SelectedRows());
}

void THashListForm::N1Click()
{
    DeleteSelectItemsButtonClick();
}

void THashListForm::AllClearButtonClick()
{
    if (!Application().Dialogs().ConfirmWarning(
            tr("警告"), tr("アイテムを全部消しますが、よろしいですか？")))
        return;
    {
        const TRepaintSuspension frozen(*HashListView);
        hashList->Clear();
    }
    UpdateHashListButtons();
}

void THashListForm::CloseBitBtnClick()
{
    hide();
}

void THashListForm::CompareBitBtnClick()
{
    Q_ASSERT(mainForm_ != nullptr);
    // With no file in the main list there is nothing to compare with.
    if (mainForm_->fileList->RowCount() == 0)
        return;
    CompareGivenRows(HashListView->SelectedRows());
}

void THashListForm::CompareGivenRows(
    const std::vector<qsizetype>& rows, const TVerificationFindings* findings)
{
    Q_ASSERT(mainForm_ != nullptr && progressForm_ != nullptr);
    TMainForm& main = *mainForm_;
    // A drop, a digest run or another comparison holds the main list; this one waits for its end.
    if (!main.MainListOpen())
        return;
    const int key = main.GetMainSortKey();
    if (key != 2 && key != -2)
        main.fileListViewColumnClick(TFileListModel::ValueColumn);
    else
        main.RestoreValueOrder();
    const TMainListGate::THold held(main.MainListGate());
    TProgressRowLoop loop(*progressForm_, *this, *HashListView, *hashList, main);
    CompareRowsIn(loop, rows, findings);
}

void THashListForm::CompareRowsIn(TProgressRowLoop& loop, const std::vector<qsizetype>& rows,
    const TVerificationFindings* findings)
{
    TMainForm& main = *mainForm_;
    const TFileListCheckFiles files(
        *main.fileList, findings ? &findings->unreadableFiles : nullptr);
    TChecker checker(files, main.Collation(), main.GetMainSortKey() == 2,
        [] { Application().ProcessMessages(); });
    TCheckTotals totals;
    totals.selected = qsizetype(rows.size());
    const auto compareRow = [&](qsizetype i) {
        const qsizetype row = rows[std::size_t(i)];
        // A copy (it shares the texts): the search lets messages run, and a list loaded
        // meanwhile may move the rows.
        const THashRow held = hashList->At(row);
        TExpectedRow expected = held.Expected();
        // Null when the cell holds the name whole.
        const QString written = findings ? findings->namesAsWritten.value(row) : QString();
        expected.fileNameText = written;
        TRowVerdict verdict = checker.Check(expected);
        std::shared_ptr<const TNamedFile> named = NamedFileOf(files, verdict);
        if (findings != nullptr && verdict.result == TCheckResult::Missing)
            TellOfUnreadableName(*findings, row, verdict, named);
        hashList->SetCheck(row, verdict.result, verdict.matchedPath, named);
        totals.Add(verdict.result);
        return true;
    };
    totals.compared = loop.Run(totals.selected, compareRow, CompareRowHook);
    totals.filesNotInList
        = qsizetype(FilesNotInList(files, hashList->RowCount(), [this](qsizetype row) {
              return hashList->At(row).Value();
          }).size());
    ShowCompareSummary(totals);
}

void THashListForm::ShowSummary(const QString& text)
{
    SummaryLabel->setText(text.toHtmlEscaped());
    setAccessibleDescription(text);
}

void THashListForm::ShowCompareSummary(const TCheckTotals& totals)
{
    // Only the verdict "すべて OK" is coloured; the words say it all the same.
    QString verdict = CompareVerdictText(totals).toHtmlEscaped();
    if (AllOk(totals)) {
        verdict = QStringLiteral("<span style=\"color:%1\">%2</span>")
                      .arg(SuccessTextColor(palette().color(QPalette::Window)).name(), verdict);
    }
    SummaryLabel->setText(verdict + QChar(0x3000) + CompareTotalsText(totals).toHtmlEscaped());
    setAccessibleDescription(CompareSummaryText(totals));
}

QString THashListForm::SummaryText() const
{
    return accessibleDescription();
}

void THashListForm::ShowLoadSummary(qsizetype rows, const QString& source)
{
    ShowSummary(LoadSummaryText(rows, source));
}

std::vector<TResultsLine> THashListForm::ResultsLines() const
{
    std::vector<TResultsLine> lines;
    lines.reserve(std::size_t(hashList->RowCount()));
    for (qsizetype row = 0; row < hashList->RowCount(); ++row)
        lines.push_back(hashList->ResultsLine(row));
    Q_ASSERT(mainForm_ != nullptr);
    const TFileListCheckFiles files(*mainForm_->fileList);
    const std::vector<qsizetype> extra = FilesNotInList(
        files, hashList->RowCount(), [this](qsizetype row) { return hashList->At(row).Value(); });
    for (const qsizetype file : extra)
        lines.push_back(NotInListLine(files.PathText(file), files.Value(file)));
    return lines;
}

void THashListForm::SaveResultsButtonClick()
{
    if (!Application().Dialogs().RunFileDialog(ResultsSaveDialog))
        return;
    const TResultsEncoding encoding
        = ResultsSaveDialog.typeIndex == 2 ? TResultsEncoding::Utf8 : TResultsEncoding::ShiftJis;
    WriteListFile(ResultsSaveDialog.fileName, ResultsCsvBytes(ResultsLines(), encoding));
}

void THashListForm::VerifyMenuItemClick()
{
    Q_ASSERT(mainForm_ != nullptr);
    mainForm_->VerifyMenuItemClick();
}

void THashListForm::SaveResultsMenuItemClick()
{
    SaveResultsButtonClick();
}

void THashListForm::CopySelectedResults()
{
    const std::vector<qsizetype> rows = HashListView->SelectedRows();
    if (rows.empty())
        return;
    std::vector<TResultsLine> lines;
    lines.reserve(rows.size());
    for (const qsizetype row : rows)
        lines.push_back(hashList->ResultsLine(row));
    QGuiApplication::clipboard()->setText(ResultsTabText(lines));
}

void THashListForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    emit VisibilityChanged(true);
}

void THashListForm::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    emit VisibilityChanged(false);
}

void THashListForm::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    KeepAtRightEdge(*CloseBitBtn, DesignedStripWidth - CloseButtonLeft);
}
