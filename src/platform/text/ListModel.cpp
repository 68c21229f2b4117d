/*
 * Keeps the views in step with rows a subclass stores, through the gap between the stored row
 * count and announced_, the count the views have been told of. Appended rows and changed cells go
 * out at once or, while a batch is open, gather until AnnounceChanges runs. Reordering and
 * removing rows flush that pending state first, because both work on row numbers the views must
 * already know.
 */
#include "ListModel.h"

#include "platform/text/PumpPasses.h"
#include "platform/text/ShownText.h"

#include <algorithm>

namespace {

// Above this many separate runs of removed rows, one reset is cheaper than a removal per run.
constexpr std::size_t MaxRemovalRuns = 64;

// Counts stretches of consecutive numbers: {2, 3, 7} has two. The input must be ascending, or
// neighbours are missed.
std::size_t CountRuns(const std::vector<qsizetype>& ascending)
{
    std::size_t runs = 0;
    for (std::size_t i = 0; i < ascending.size(); ++i) {
        if (i == 0 || ascending[i] != ascending[i - 1] + 1)
            ++runs;
    }
    return runs;
}

} // namespace

TListModel::TListModel(QStringList captions, std::vector<Qt::Alignment> alignments, QObject* parent)
    : QAbstractTableModel(parent)
    , captions_(std::move(captions))
    , alignments_(std::move(alignments))
{
    // Pads a short list with left alignment and cuts a long one, so that any valid column can
    // index alignments_ directly.
    alignments_.resize(std::size_t(captions_.size()), Qt::AlignLeft);
}

int TListModel::rowCount(const QModelIndex& parent) const
{
    // Rows still waiting to be announced are left out, as a view must not see them before
    // beginInsertRows. A valid parent is a cell, and cells have no children.
    return parent.isValid() ? 0 : int(announced_);
}

int TListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(captions_.size());
}

QVariant TListModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return CellDisplayText(index.row(), index.column());
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(alignments_[std::size_t(index.column())] | Qt::AlignVCenter);
    default:
        return {};
    }
}

QString TListModel::CellDisplayText(qsizetype row, int column) const
{
    return ShownText(CellText(row, column));
}

QVariant TListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= captions_.size())
        return {};
    if (role == Qt::DisplayRole)
        return captions_.at(section);
    // A header is aligned like its column.
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(alignments_[std::size_t(section)] | Qt::AlignVCenter);
    return {};
}

Qt::ItemFlags TListModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

void TListModel::SetCaptions(const QStringList& captions)
{
    Q_ASSERT(captions.size() == captions_.size());
    captions_ = captions;
    emit headerDataChanged(Qt::Horizontal, 0, int(captions_.size()) - 1);
}

void TListModel::permuteRows(const std::vector<qsizetype>& order)
{
    // Rows must all be announced first, since `order` covers every stored row, and pending changes
    // hold row numbers that the move would make stale.
    AnnounceChanges();
    Q_ASSERT(qsizetype(order.size()) == StoredRowCount());
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // Inverts `order`: {2, 0, 1} puts old row 2 on top, so newPosition becomes {1, 2, 0}, the new
    // place of each old row.
    std::vector<qsizetype> newPosition(order.size());
    for (std::size_t to = 0; to < order.size(); ++to)
        newPosition[std::size_t(order[to])] = qsizetype(to);
    PermuteStorage(order);
    // Persistent indexes, which carry the selection, still name the old rows and must be remapped
    // before layoutChanged.
    const QModelIndexList persistent = persistentIndexList();
    QModelIndexList moved;
    moved.reserve(persistent.size());
    for (const QModelIndex& index : persistent)
        moved << createIndex(int(newPosition[std::size_t(index.row())]), index.column());
    changePersistentIndexList(persistent, moved);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void TListModel::RemoveRows(std::vector<qsizetype> rows)
{
    AnnounceChanges();
    std::sort(rows.begin(), rows.end());
    if (rows.empty())
        return;
    if (CountRuns(rows) > MaxRemovalRuns) {
        beginResetModel();
        RemoveStorage(rows);
        announced_ = StoredRowCount();
        endResetModel();
        return;
    }
    RemoveRuns(rows);
}

void TListModel::RemoveRuns(const std::vector<qsizetype>& rows)
{
    // From the bottom up, so the indices of the runs still to go stay valid.
    std::size_t end = rows.size();
    while (end > 0) {
        std::size_t begin = end - 1;
        while (begin > 0 && rows[begin - 1] + 1 == rows[begin])
            --begin;
        const std::vector<qsizetype> run(
            rows.begin() + qsizetype(begin), rows.begin() + qsizetype(end));
        beginRemoveRows({}, int(run.front()), int(run.back()));
        RemoveStorage(run);
        // Set before endRemoveRows, as views may ask for the row count again when it signals.
        announced_ = StoredRowCount();
        endRemoveRows();
        end = begin;
    }
}

void TListModel::Clear()
{
    beginResetModel();
    ClearStorage();
    announced_ = 0;
    // Pending changes are dropped, since their rows are gone; an open batch stays open.
    changedFirst_ = 0;
    changedLast_ = -1;
    endResetModel();
}

void TListModel::AnnounceChanges()
{
    if (changedFirst_ <= changedLast_) {
        const QModelIndex first = index(int(changedFirst_), changedFirstColumn_);
        const QModelIndex last = index(int(changedLast_), changedLastColumn_);
        // Emptied before the signal, so a slot that leads back here does not send the same range
        // again.
        changedFirst_ = 0;
        changedLast_ = -1;
        emit dataChanged(first, last);
    }
    const qsizetype stored = StoredRowCount();
    if (announced_ >= stored)
        return;
    beginInsertRows({}, int(announced_), int(stored - 1));
    announced_ = stored;
    endInsertRows();
}

void TListModel::RowsAppended()
{
    // Inside a batch nothing needs noting: the stored count running ahead of announced_ is the
    // record.
    if (batchDepth_ == 0)
        AnnounceChanges();
}

void TListModel::CellsChanged(qsizetype row, int firstColumn, int lastColumn)
{
    // A row not announced yet is announced whole, with what it holds then.
    if (row >= announced_)
        return;
    if (batchDepth_ == 0) {
        emit dataChanged(index(int(row), firstColumn), index(int(row), lastColumn));
        return;
    }
    if (changedFirst_ > changedLast_) {
        changedFirst_ = changedLast_ = row;
        changedFirstColumn_ = firstColumn;
        changedLastColumn_ = lastColumn;
        return;
    }
    // Grows one rectangle around all changes: row 2, column 1 and row 9, column 3 together
    // announce rows 2 to 9, columns 1 to 3.
    changedFirst_ = std::min(changedFirst_, row);
    changedLast_ = std::max(changedLast_, row);
    changedFirstColumn_ = std::min(changedFirstColumn_, firstColumn);
    changedLastColumn_ = std::max(changedLastColumn_, lastColumn);
}

TListModel::TUpdateBatch::TUpdateBatch(TListModel& model)
    : model_(model)
{
    // Only the outermost batch connects to the pump; nested ones just raise the depth. The batch
    // keeps a reference, so the model must outlive it.
    if (model_.batchDepth_++ == 0) {
        model_.pumpConnection_ = QObject::connect(&PumpPasses(),
            &TPumpPasses::aboutToProcessMessages, &model_, &TListModel::AnnounceChanges);
    }
}

TListModel::TUpdateBatch::~TUpdateBatch()
{
    if (--model_.batchDepth_ == 0) {
        QObject::disconnect(model_.pumpConnection_);
        model_.AnnounceChanges();
    }
}
