#include "HashList.h"

#include "lists/ListSort.h"
#include "lists/ValueSearch.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/FormLook.h"
#include "platform/widgets/GuardedConnect.h"
#include "platform/widgets/WindowGeometry.h"
#include "windows/AddHashValue.h"
#include "windows/Processing.h"
#include "windows/mainGui.h"

#include <QAction>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// The designed width of the button strip, from which the close button keeps its distance.
constexpr int DesignedStripWidth = 732;
constexpr int CloseButtonLeft = 647;

} // namespace

THashListForm::THashListForm(QWidget* parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("HashListForm"));
    setWindowTitle(QStringLiteral("Orvex - リスト"));
    setFont(JapaneseFont(QStringLiteral("ＭＳ Ｐゴシック")));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    CreateList();
    CreateButtonStrip();
    CreatePopupMenu();
    layout->addWidget(HashListView, 1);
    layout->addWidget(Panel1);
    TWindowGeometry& geometry = TWindowGeometry::Of(*this);
    geometry.SetOuterGeometry(DesignedGeometry);
    geometry.SetOuterMinimumSize(MinimumOuterSize);
}

void THashListForm::CreateList()
{
    hashList = new THashListModel(this);
    HashListView = new TListView(this);
    HashListView->setObjectName(QStringLiteral("HashListView"));
    HashListView->setAccessibleName(QStringLiteral("値の一覧"));
    HashListView->setAccessibleDescription(QStringLiteral("リストの値と比較の結果"));
    HashListView->setFont(JapaneseFont(QStringLiteral("ＭＳ ゴシック")));
    HashListView->SetListModel(hashList);
    HashListView->SetHideSelection(true);
    const int widths[] = {250, 54, 200, 200};
    for (int column = 0; column < 4; ++column)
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
        {AddHashValueButton, "AddHashValueButton", QStringLiteral("追加(&A)"), 8, true,
            &THashListForm::AddHashValueButtonClick},
        {CompareBitBtn, "CompareBitBtn", QStringLiteral("比較(&P)"), 104, false,
            &THashListForm::CompareBitBtnClick},
        {SelectAllButton, "SelectAllButton", QStringLiteral("全選択(&S)"), 200, true,
            &THashListForm::SelectAllButtonClick},
        {DeleteSelectItemsButton, "DeleteSelectItemsButton", QStringLiteral("削除(&D)"), 280, false,
            &THashListForm::DeleteSelectItemsButtonClick},
        {AllClearButton, "AllClearButton", QStringLiteral("全削除(&E)"), 360, false,
            &THashListForm::AllClearButtonClick},
        {CloseBitBtn, "CloseBitBtn", QStringLiteral("閉じる(&C)"), CloseButtonLeft, true,
            &THashListForm::CloseBitBtnClick},
    };
    for (const TButton& entry : buttons) {
        entry.button = new QPushButton(entry.caption, Panel1);
        entry.button->setObjectName(QLatin1String(entry.name));
        entry.button->setGeometry(entry.left, 8, 75, 25);
        entry.button->setEnabled(entry.enabled);
        ConnectGuarded(entry.button, this, entry.handler);
    }
    CloseBitBtn->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
}

void THashListForm::CreatePopupMenu()
{
    PopupMenu1 = new QMenu(HashListView);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    N1 = PopupMenu1->addAction(QStringLiteral("選択アイテムを削除(&D)"));
    N1->setObjectName(QStringLiteral("N1"));
    N1->setEnabled(false);
    ConnectGuarded(N1, this, &THashListForm::N1Click);
    // Delete in the list removes the selected rows, as the item does (only while it is enabled).
    N1->setShortcut(QKeySequence(Qt::Key_Delete));
    N1->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    HashListView->addAction(N1);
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
    // Every column of this list compares its cell texts.
    return {[this](qsizetype row, int column) { return hashList->CellText(row, column); }, {}};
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
            QStringLiteral("警告"), QStringLiteral("アイテムを全部消しますが、よろしいですか？")))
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
    Q_ASSERT(mainForm_ != nullptr && progressForm_ != nullptr);
    TMainForm& main = *mainForm_;
    // A drop, a digest run or another comparison holds the main list; this one waits for its end.
    if (main.fileList->RowCount() == 0 || !main.MainListOpen())
        return;
    const int key = main.GetMainSortKey();
    if (key != 2 && key != -2)
        main.fileListViewColumnClick(TFileListModel::ValueColumn);
    else
        main.RestoreValueOrder();
    const TMainListGate::THold held(main.MainListGate());
    TProgressRowLoop loop(*progressForm_, *this, *HashListView, *hashList, main);
    CompareSelectedRows(loop);
}

void THashListForm::CompareSelectedRows(TProgressRowLoop& loop)
{
    const std::vector<qsizetype> rows = HashListView->SelectedRows();
    IndexMainValues();
    const auto forget = qScopeGuard([this] { mainIndex_.reset(); });
    const auto compareRow = [&](qsizetype i) {
        const qsizetype row = rows[std::size_t(i)];
        // A copy: the search lets messages run, and a list loaded meanwhile may move the rows.
        const QByteArray value = hashList->At(row).Value().toByteArray();
        hashList->SetMatchedFile(row, FindRowByValue(value));
        return true;
    };
    loop.Run(qsizetype(rows.size()), compareRow, CompareRowHook);
}

QString THashListForm::FindRowByValue(QByteArrayView value) const
{
    // An empty expected value (a blank line of a list) says nothing about any file.
    if (value.isEmpty())
        return QString();
    const TFileListModel& list = *mainForm_->fileList;
    const auto valueOf = [&list](qsizetype row) { return QByteArrayView(list.At(row).value); };
    const bool ascending = mainForm_->GetMainSortKey() == 2;
    const auto letMessagesRun = [] { Application().ProcessMessages(); };
    qsizetype found = -1;
    if (mainIndex_ && TValueOrder::IsHex(value)) {
        const std::uint64_t prefix = THexValueIndex::PrefixOf(value);
        found = FindValueRow(
            list.RowCount(),
            [&](qsizetype row) { return mainIndex_->Compare(prefix, value, row, valueOf); },
            ascending, letMessagesRun);
    } else {
        const TValueOrder order(mainForm_->Collation());
        found = FindValueRow(
            list.RowCount(), [&](qsizetype row) { return order.Compare(value, valueOf(row)); },
            ascending, letMessagesRun);
    }
    return found < 0 ? QString() : list.CellText(found, TFileListModel::PathColumn);
}

void THashListForm::IndexMainValues()
{
    // The main list is held still during a comparison, so its values are indexed once for every
    // search, when they are all hexadecimal and the collation orders them as the index does.
    const TFileListModel& list = *mainForm_->fileList;
    const std::vector<TFileRow>& rows = list.Rows();
    const bool allHex = std::all_of(rows.begin(), rows.end(),
        [](const TFileRow& row) { return TValueOrder::IsHex(row.value); });
    if (allHex && mainForm_->Collation().HasHexOrder()) {
        mainIndex_.emplace(
            list.RowCount(), [&list](qsizetype row) { return QByteArrayView(list.At(row).value); });
    }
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
