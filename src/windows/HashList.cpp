#include "HashList.h"

#include "check/ListUpdate.h"
#include "check/ValueComparison.h"
#include "lists/FileListCheckFiles.h"
#include "lists/ListSort.h"
#include "lists/ListWriters.h"
#include "platform/base/Exception.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/FormLook.h"
#include "platform/widgets/GuardedConnect.h"
#include "platform/widgets/WindowGeometry.h"
#include "platform/widgets/WindowGuards.h"
#include "windows/CheckResultLook.h"
#include "windows/MainListAccess.h"
#include "windows/Processing.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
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

// The busy cursor while a command works.
class TBusyCursor
{
public:
    TBusyCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TBusyCursor() { QGuiApplication::restoreOverrideCursor(); }
    TBusyCursor(const TBusyCursor&) = delete;
    TBusyCursor& operator=(const TBusyCursor&) = delete;
};

} // namespace

THashListForm::THashListForm(QWidget* parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("HashListForm"));
    setWindowTitle(tr("Orvex - リスト"));
    setFont(WindowFont());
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
    SetUpListView(*HashListView, hashList,
        {QStringLiteral("HashListView"), tr("値の一覧"), tr("リストの値と比較の結果"),
            {250, 54, 200, 200, 90}});
    HashListView->SetHideSelection(true);
    HashListView->setItemDelegate(new TCheckResultDelegate(HashListView));
    // "結果" is shown before "合致したファイル", so that it is in sight at the designed size; the
    // path, last, takes the spare width. The model's order, which the results file and the copy
    // keep, is unchanged.
    QHeaderView* header = HashListView->horizontalHeader();
    header->moveSection(
        header->visualIndex(THashListModel::ResultColumn), THashListModel::MatchedColumn);
    header->setStretchLastSection(true);
    ConnectListViewHandlers(*HashListView, this,
        {[this] { HashListViewSelectItem(); }, [this] { HashListViewChange(); },
            [this](int column) { HashListViewColumnClick(column); }});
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
    UpdateListMenuItem = PopupMenu1->addAction(tr("リストを更新(&U)..."));
    UpdateListMenuItem->setObjectName(QStringLiteral("UpdateListMenuItem"));
    ConnectGuarded(UpdateListMenuItem, this, &THashListForm::UpdateListMenuItemClick);
    CompareClipboardMenuItem = PopupMenu1->addAction(tr("クリップボードの値と比較(&B)"));
    CompareClipboardMenuItem->setObjectName(QStringLiteral("CompareClipboardMenuItem"));
    CompareClipboardMenuItem->setEnabled(false);
    CompareClipboardMenuItem->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V));
    CompareClipboardMenuItem->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    HashListView->addAction(CompareClipboardMenuItem);
    ConnectGuarded(CompareClipboardMenuItem, this, &THashListForm::CompareClipboardMenuItemClick);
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
    CompareClipboardMenuItem->setEnabled(selected);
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
    CompareClipboardMenuItem->setEnabled(selected);
}

void THashListForm::HashListViewColumnClick(int column)
{
    SortListByColumnClick(
        hashSortKey, column, *hashList, HashListSortColumns, mainList_->Collation(), SortCells());
}

int THashListForm::HashListViewCompare(qsizetype rowA, qsizetype rowB) const
{
    return CompareRows(
        hashSortKey.Key(), HashListSortColumns, mainList_->Collation(), SortCells(), rowA, rowB);
}

// The returned functions point to this window and read the model when called. They must not
// outlive the window, and the rows asked for must exist at that time.
TListCells THashListForm::SortCells() const
{
    // The text columns compare their cell texts, the results column the order of the results.
    return {[this](qsizetype row, int column) { return hashList->CellText(row, column); },
        [this](qsizetype row, int) { return qint64(hashList->At(row).result); }};
}

void THashListForm::AddHashValueButtonClick()
{
    Q_ASSERT(pasteWindow_ != nullptr);
    ShowModalToApplication(*pasteWindow_);
}

void THashListForm::SelectAllButtonClick()
{
    HashListView->SelectAllRows();
}

void THashListForm::DeleteSelectItemsButtonClick()
{
    const TRepaintSuspension frozen(*HashListView);
    // The selection is read in full before any row goes, so its numbers all refer to the list
    // before the removal.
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
    // With the rows goes what the summary said of them.
    ShowSummary(QString());
    UpdateHashListButtons();
}

// The window is only hidden: its rows, results and summary are there when it is shown again.
void THashListForm::CloseBitBtnClick()
{
    hide();
}

// The label gets the text escaped, because it reads markup; the accessible description is plain
// and takes it unchanged.
void THashListForm::ShowSummary(const QString& text)
{
    SummaryLabel->setText(text.toHtmlEscaped());
    setAccessibleDescription(text);
}

void THashListForm::ShowCompareSummary(const TCheckTotals& totals, const QString& notes)
{
    // Only the verdict "すべて OK" is coloured; the words say it all the same.
    QString verdict = CompareVerdictText(totals).toHtmlEscaped();
    if (AllOk(totals)) {
        verdict = QStringLiteral("<span style=\"color:%1\">%2</span>")
                      .arg(SuccessTextColor(palette().color(QPalette::Window)).name(), verdict);
    }
    const QString rest = notes.isEmpty() ? notes : SummaryPartSeparator() + notes;
    SummaryLabel->setText(
        verdict + SummaryPartSeparator() + (CompareTotalsText(totals) + rest).toHtmlEscaped());
    setAccessibleDescription(CompareSummaryText(totals) + rest);
}

// Taken from the description because the label's text holds markup. It is empty until a summary
// has been shown.
QString THashListForm::SummaryText() const
{
    return accessibleDescription();
}

void THashListForm::ShowLoadSummary(qsizetype rows, const QString& source, const QString& notes)
{
    ShowSummary(
        LoadSummaryText(rows, source) + (notes.isEmpty() ? notes : SummaryPartSeparator() + notes));
}

std::vector<qsizetype> THashListForm::FilesNoRowHolds(const TCheckFiles& files) const
{
    std::vector<QStringView> named;
    for (const THashRow& row : hashList->Rows()) {
        if (const TNamedFile* file = row.NamedFile())
            named.push_back(file->path);
    }
    return FilesWithoutPaths(files,
        FilesNotInList(files, hashList->RowCount(),
            [this](qsizetype row) { return hashList->At(row).Value(); }),
        named);
}

std::vector<TResultsLine> THashListForm::ResultsLines() const
{
    std::vector<TResultsLine> lines;
    lines.reserve(std::size_t(hashList->RowCount()));
    for (qsizetype row = 0; row < hashList->RowCount(); ++row)
        lines.push_back(hashList->ResultsLine(row));
    Q_ASSERT(mainList_ != nullptr);
    const TFileListCheckFiles files(mainList_->MainListRows());
    for (const qsizetype file : FilesNoRowHolds(files))
        lines.push_back(NotInListLine(files.PathText(file), files.Value(file)));
    return lines;
}

void THashListForm::SaveResultsButtonClick()
{
    if (!Application().Dialogs().RunFileDialog(ResultsSaveDialog))
        return;
    SaveResults(ResultsSaveDialog.fileName,
        ResultsSaveDialog.typeIndex == 2 ? TResultsEncoding::Utf8 : TResultsEncoding::ShiftJis);
}

void THashListForm::SaveResults(const QString& fileName, TResultsEncoding encoding)
{
    const std::vector<TResultsLine> lines = ResultsLines();
    // A name Shift-JIS cannot hold would be written as "?": the user is told first and offered
    // the UTF-8 type; キャンセル writes nothing.
    if (encoding == TResultsEncoding::ShiftJis) {
        if (const QString lacking = FirstCellShiftJisLacks(lines); !lacking.isEmpty()) {
            if (!Application().Dialogs().ConfirmWarning(tr("警告"), ShiftJisLacksQuestion(lacking)))
                return;
            encoding = TResultsEncoding::Utf8;
        }
    }
    WriteListFile(fileName, ResultsCsvBytes(lines, encoding));
}

void THashListForm::VerifyMenuItemClick()
{
    Q_ASSERT(mainList_ != nullptr);
    mainList_->VerifyMenuItemClick();
}

void THashListForm::UpdateListMenuItemClick()
{
    Q_ASSERT(mainList_ != nullptr);
    if (const std::optional<QString> path = mainList_->ChooseListFile())
        UpdateListFile(*path);
}

void THashListForm::CompareClipboardMenuItemClick()
{
    const std::optional<TClipboardValue> value
        = ClipboardValue(QGuiApplication::clipboard()->text());
    if (!value) {
        ShowSummary(tr("クリップボードにダイジェストの値がありません"));
        return;
    }
    qsizetype same = 0;
    QStringList matched;
    const std::vector<qsizetype> rows = HashListView->SelectedRows();
    for (const qsizetype row : rows) {
        if (SameValue(hashList->At(row).Value(), *value)) {
            ++same;
            matched << hashList->CellText(row, THashListModel::FileNameColumn);
        }
    }
    const QString verdict = ValueComparisonText(same > 0, value->algorithm);
    ShowSummary(same == 0
            ? tr("クリップボードの値: %1 (選択した %2 行のどれとも違います)")
                  .arg(verdict)
                  .arg(rows.size())
            : tr("クリップボードの値: %1 (%2)").arg(verdict, matched.join(QStringLiteral(", "))));
}

void THashListForm::UpdateListFile(const QString& fileName)
{
    const QFileInfo list(fileName);
    TListUpdate update;
    {
        // The windows paint while the folder is walked and digested; neither list changes
        // meanwhile.
        const TMainListGate::THold held(mainList_->MainListGate());
        const TDisabledWindow disabled(*this);
        const TBusyCursor busy;
        update = UpdateList(QFile::encodeName(list.absoluteFilePath()), false,
            [] { Application().ProcessMessages(); });
    }
    if (update.status == ListUpdateTrouble)
        throw Exception(tr("%1 を更新できません: %2")
                            .arg(list.fileName(), QString::fromLocal8Bit(update.error))
                            .toStdString());
    ShowSummary(ListUpdateSummary(update, list.fileName()));
}

void THashListForm::SaveResultsMenuItemClick()
{
    SaveResultsButtonClick();
}

// Copies the selected rows alone, without the lines for files not in the list that saving adds.
// With nothing selected the clipboard keeps its content.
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

void THashListForm::FitResultColumn()
{
    // The widest result with its mark, in the list's font, which the settings may have changed.
    const QFontMetrics metrics(HashListView->font());
    int widest = 0;
    for (const TCheckResult result : CheckResultsInOrder)
        widest = std::max(widest, metrics.horizontalAdvance(CheckResultText(result)));
    const int margins
        = 4 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, HashListView) + 1);
    const int needed = widest + metrics.height() + margins;
    if (HashListView->columnWidth(THashListModel::ResultColumn) < needed)
        HashListView->setColumnWidth(THashListModel::ResultColumn, needed);
}

void THashListForm::showEvent(QShowEvent* event)
{
    if (!resultColumnFitted_) {
        resultColumnFitted_ = true;
        FitResultColumn();
    }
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
    // Keeps the button's left edge 732 - 647 = 85 pixels from the strip's right edge; the other
    // buttons stay at their places on the left.
    KeepAtRightEdge(*CloseBitBtn, DesignedStripWidth - CloseButtonLeft);
}
