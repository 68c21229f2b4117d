#include "HashListModel.h"

#include "platform/SjisCodec.h"

#include <QScopeGuard>
#include <algorithm>
#include <limits>

THashListModel::THashListModel(QObject* parent)
    : TRowStoreModel(DefaultCaptions(), {}, parent)
{
}

QStringList THashListModel::DefaultCaptions()
{
    return {QStringLiteral("値"), QStringLiteral("Bits"), QStringLiteral("ファイル名"),
        QStringLiteral("合致したファイル")};
}

void THashListModel::AppendEntries(
    digestListArray&& entries, const std::function<void()>& afterEachRow)
{
    if (entries.empty())
        return;
    // Exactly the rows of a first load; later loads grow the storage geometrically.
    const qsizetype needed = RowCount() + qsizetype(entries.size());
    const auto capacity = qsizetype(Rows().capacity());
    if (needed > capacity)
        Reserve(capacity == 0 ? needed : std::max(needed, capacity * 2));
    const std::uint32_t chunk = AdoptChunk(entries.TakeBytes());
    // A chunk that got no row (a hook failed before the first) is not kept.
    const auto dropUnused = qScopeGuard([this, chunk] {
        if (chunks_[chunk].rows == 0)
            chunks_[chunk].bytes = QByteArray();
    });
    const TAppendBatch batch(*this);
    for (size_t i = 0; i < entries.size(); ++i) {
        // A width beyond 32 bits is shown as 0, as a failed conversion of its text gave.
        const quint64 bits = entries.Bits(i);
        THashRow row {chunk,
            bits <= std::numeric_limits<std::uint32_t>::max() ? std::uint32_t(bits) : 0,
            entries.Start(i), entries.ValueLength(i), entries.FileNameLength(i), QString()};
        ++chunks_[chunk].rows;
        Append(std::move(row));
        if (afterEachRow)
            afterEachRow();
    }
}

std::uint32_t THashListModel::AdoptChunk(QByteArray bytes)
{
    const auto unused = std::find_if(
        chunks_.begin(), chunks_.end(), [](const TChunk& chunk) { return chunk.rows == 0; });
    if (unused != chunks_.end()) {
        unused->bytes = std::move(bytes);
        return std::uint32_t(unused - chunks_.begin());
    }
    chunks_.push_back({std::move(bytes), 0});
    return std::uint32_t(chunks_.size() - 1);
}

QByteArrayView THashListModel::BytesOf(const THashRow& row) const
{
    return QByteArrayView(chunks_[row.chunk].bytes)
        .sliced(row.start, row.valueLength + row.nameLength);
}

QByteArrayView THashListModel::Value(qsizetype row) const
{
    const THashRow& stored = At(row);
    return BytesOf(stored).first(stored.valueLength);
}

QByteArrayView THashListModel::FileName(qsizetype row) const
{
    const THashRow& stored = At(row);
    return BytesOf(stored).sliced(stored.valueLength);
}

void THashListModel::SetMatchedFile(qsizetype row, const QString& path)
{
    MutableAt(row).matchedFile = path;
    CellsChanged(row, MatchedColumn, MatchedColumn);
}

QString THashListModel::RowCell(const THashRow& row, int column) const
{
    switch (column) {
    case ValueColumn:
        return DecodeSjis(BytesOf(row).first(row.valueLength));
    case BitsColumn:
        return QString::number(row.bits);
    case FileNameColumn:
        return DecodeSjis(BytesOf(row).sliced(row.valueLength));
    case MatchedColumn:
        return row.matchedFile;
    default:
        return QString();
    }
}

void THashListModel::RemoveStorage(const std::vector<qsizetype>& rows)
{
    for (const qsizetype row : rows) {
        TChunk& chunk = chunks_[At(row).chunk];
        if (--chunk.rows == 0)
            chunk.bytes = QByteArray();
    }
    TRowStoreModel::RemoveStorage(rows);
}

void THashListModel::ClearStorage()
{
    TRowStoreModel::ClearStorage();
    chunks_.clear();
    chunks_.shrink_to_fit();
}
