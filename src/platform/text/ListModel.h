#pragma once

#include <QAbstractTableModel>
#include <QMetaObject>
#include <QStringList>
#include <vector>

// The table model under a report-style list: column captions (a caption may carry a sort arrow)
// and alignments, cell texts rendered on demand from the rows a subclass stores, and the row
// operations both lists need to stay fast at 100,000 rows. Appended rows can be announced to the
// views in batches (see TUpdateBatch).
class TListModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    TListModel(
        QStringList captions, std::vector<Qt::Alignment> alignments, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(
        int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    const QStringList& Captions() const { return captions_; }
    void SetCaptions(const QStringList& captions);

    // Every stored row, also those not yet announced to the views.
    qsizetype RowCount() const { return StoredRowCount(); }
    virtual QString CellText(qsizetype row, int column) const = 0;
    // What the view shows of a cell, and its tooltip: the cell's text within ShownTextLimit
    // (ShownText). The row keeps its whole text for every other use.
    virtual QString CellDisplayText(qsizetype row, int column) const;

    // Reorders the rows: order[i] is the old index of the row that goes to position i. The
    // selection follows its rows.
    void permuteRows(const std::vector<qsizetype>& order);
    // Removes the given rows (any order, no duplicates).
    void RemoveRows(std::vector<qsizetype> rows);
    void Clear();

    // While a batch lives, appended rows and changed cells reach the views together: at each
    // pass of the message pump and when the batch ends. Rows become visible as they come, and
    // a run writing thousands of rows sends a handful of notifications rather than one per row.
    class TUpdateBatch
    {
    public:
        explicit TUpdateBatch(TListModel& model);
        ~TUpdateBatch();
        TUpdateBatch(const TUpdateBatch&) = delete;
        TUpdateBatch& operator=(const TUpdateBatch&) = delete;

    private:
        TListModel& model_;
    };

    // Announces the cells changed and the rows appended since the last announcement.
    void AnnounceChanges();

protected:
    virtual qsizetype StoredRowCount() const = 0;
    virtual void PermuteStorage(const std::vector<qsizetype>& order) = 0;
    // `rows` is ascending.
    virtual void RemoveStorage(const std::vector<qsizetype>& rows) = 0;
    virtual void ClearStorage() = 0;

    // Subclasses call these after they changed their storage.
    void RowsAppended();
    void CellsChanged(qsizetype row, int firstColumn, int lastColumn);

private:
    void RemoveRuns(const std::vector<qsizetype>& rows);

    QStringList captions_;
    std::vector<Qt::Alignment> alignments_;
    qsizetype announced_ = 0;
    // The rows and columns of the cells changed and not announced yet; none when first > last.
    qsizetype changedFirst_ = 0;
    qsizetype changedLast_ = -1;
    int changedFirstColumn_ = 0;
    int changedLastColumn_ = 0;
    int batchDepth_ = 0;
    QMetaObject::Connection pumpConnection_;
};

// Moves a text with spare capacity into an allocation of its exact size. Shrinking in place
// (squeeze) leaves the freed tail as a fragment that long-lived rows never give back.
template<typename Text> void ShrinkToExactSize(Text& text)
{
    if (text.capacity() > text.size())
        text = Text(text.constData(), text.size());
}

// A list model over a vector of typed rows; the subclass renders a row's cells.
template<typename Row> class TRowStoreModel : public TListModel
{
public:
    using TListModel::TListModel;

    const Row& At(qsizetype row) const { return rows_[std::size_t(row)]; }
    const std::vector<Row>& Rows() const { return rows_; }
    void Reserve(qsizetype count) { rows_.reserve(std::size_t(count)); }

    void Append(Row row)
    {
        Compact(row);
        rows_.push_back(std::move(row));
        RowsAppended();
    }

    QString CellText(qsizetype row, int column) const override { return RowCell(At(row), column); }

protected:
    virtual QString RowCell(const Row& row, int column) const = 0;
    // Gives back the spare capacity of a row's texts before it is stored for long.
    virtual void Compact(Row& /*row*/) const { }

    Row& MutableAt(qsizetype row) { return rows_[std::size_t(row)]; }

    qsizetype StoredRowCount() const override { return qsizetype(rows_.size()); }

    void PermuteStorage(const std::vector<qsizetype>& order) override
    {
        std::vector<Row> sorted;
        sorted.reserve(rows_.size());
        for (qsizetype from : order)
            sorted.push_back(std::move(rows_[std::size_t(from)]));
        rows_.swap(sorted);
    }

    void RemoveStorage(const std::vector<qsizetype>& rows) override
    {
        std::size_t kept = 0;
        std::size_t next = 0;
        for (std::size_t i = 0; i < rows_.size(); ++i) {
            if (next < rows.size() && qsizetype(i) == rows[next]) {
                ++next;
                continue;
            }
            if (kept != i)
                rows_[kept] = std::move(rows_[i]);
            ++kept;
        }
        rows_.resize(kept);
    }

    void ClearStorage() override
    {
        rows_.clear();
        rows_.shrink_to_fit();
    }

private:
    std::vector<Row> rows_;
};
