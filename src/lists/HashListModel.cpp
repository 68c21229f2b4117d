#include "HashListModel.h"

#include "platform/SjisCodec.h"

#include <algorithm>

THashListModel::THashListModel(QObject* parent)
    : TRowStoreModel(DefaultCaptions(), {}, parent)
{
}

QStringList THashListModel::DefaultCaptions()
{
    return {QStringLiteral("値"), QStringLiteral("Bits"), QStringLiteral("ファイル名"),
        QStringLiteral("合致したファイル")};
}

THashRow THashListModel::RowOf(DigestListEntry&& entry)
{
    // The parser writes bits as the decimal text of a width, so it is kept as that number.
    return {std::move(entry.value), std::move(entry.fileName), QString(), entry.bits.toUInt()};
}

void THashListModel::AppendEntries(digestListArray&& entries)
{
    // Exactly the rows of a first load; later loads grow the storage geometrically.
    const qsizetype needed = RowCount() + qsizetype(entries.size());
    const auto capacity = qsizetype(Rows().capacity());
    if (needed > capacity)
        Reserve(capacity == 0 ? needed : std::max(needed, capacity * 2));
    const TAppendBatch batch(*this);
    for (DigestListEntry& entry : entries)
        Append(RowOf(std::move(entry)));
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
        return DecodeSjis(row.value);
    case BitsColumn:
        return QString::number(row.bits);
    case FileNameColumn:
        return DecodeSjis(row.fileName);
    case MatchedColumn:
        return row.matchedFile;
    default:
        return QString();
    }
}

void THashListModel::Compact(THashRow& row) const
{
    ShrinkToExactSize(row.value);
    ShrinkToExactSize(row.fileName);
}
