#include "HashListModel.h"

#include "platform/text/SjisCodec.h"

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
    // Exactly the rows of a first load; later loads grow the storage geometrically.
    const qsizetype needed = RowCount() + qsizetype(entries.size());
    const auto capacity = qsizetype(Rows().capacity());
    if (needed > capacity)
        Reserve(capacity == 0 ? needed : std::max(needed, capacity * 2));
    const QByteArray bytes = entries.TakeBytes();
    const TUpdateBatch batch(*this);
    for (size_t i = 0; i < entries.size(); ++i) {
        // A width beyond 32 bits is shown as 0, as a failed conversion of its text gave.
        const quint64 bits = entries.Bits(i);
        Append(
            {bytes, QString(), entries.Start(i), entries.ValueLength(i), entries.FileNameLength(i),
                bits <= std::numeric_limits<std::uint32_t>::max() ? std::uint32_t(bits) : 0});
        if (afterEachRow)
            afterEachRow();
    }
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
        return DecodeSjis(row.Value());
    case BitsColumn:
        return QString::number(row.bits);
    case FileNameColumn:
        return DecodeSjis(row.FileName());
    case MatchedColumn:
        return row.matchedFile;
    default:
        return QString();
    }
}
