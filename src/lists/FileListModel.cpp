/*
 * Keeps the file list's rows as path bytes, digest digits and numbers, and makes text of them only
 * when a cell is asked for. A digest's type is held as an index into DigestTypeNames, which two
 * free functions turn into text and back. SetDigest alters a stored row in place and then
 * announces the changed cells.
 */
#include "FileListModel.h"

#include "platform/text/NativeNames.h"
#include "platform/text/TimeStamp.h"

#include <algorithm>

QString DigestTypeText(int type)
{
    if (type < 0 || type >= int(DigestTypeNames.size()))
        return QString();
    return DigestTypeNames[std::size_t(type)].toString();
}

int DigestTypeIndex(QStringView text)
{
    const auto found = std::find(DigestTypeNames.begin(), DigestTypeNames.end(), text);
    return found == DigestTypeNames.end() ? -1 : int(found - DigestTypeNames.begin());
}

TFileListModel::TFileListModel(QObject* parent)
    : TRowStoreModel(DefaultCaptions(),
        {Qt::AlignLeft, Qt::AlignLeft, Qt::AlignLeft, Qt::AlignRight, Qt::AlignLeft}, parent)
{
}

QStringList TFileListModel::DefaultCaptions()
{
    return {QStringLiteral("ファイル名"), QStringLiteral("値"), QStringLiteral("タイプ"),
        QStringLiteral("サイズ"), QStringLiteral("タイムスタンプ")};
}

void TFileListModel::SetDigest(qsizetype row, const QByteArray& value, int type)
{
    TFileRow& stored = MutableAt(row);
    stored.value = value;
    ShrinkToExactSize(stored.value);
    // The range is tested on the int, before it is narrowed: 256 cut to eight bits would be 0 and
    // show as MD5. Whatever lies outside the table is stored as -1, an empty type cell.
    stored.type = std::int8_t(type >= 0 && type < int(DigestTypeNames.size()) ? type : -1);
    CellsChanged(row, ValueColumn, TypeColumn);
}

QString TFileListModel::RowCell(const TFileRow& row, int column) const
{
    switch (column) {
    case PathColumn:
        return NativeNameText(row.path);
    case ValueColumn:
        return QString::fromLatin1(row.value);
    case TypeColumn:
        return DigestTypeText(row.type);
    case SizeColumn:
        return QString::number(row.size);
    case TimeColumn:
        return TimeStampText(row.modified);
    default:
        return QString();
    }
}

void TFileListModel::Compact(TFileRow& row) const
{
    ShrinkToExactSize(row.path);
    ShrinkToExactSize(row.value);
}
