/*
 * Supplies the file list's cells, marks and digest type names. Rows keep raw values (native path
 * bytes, numbers, a type number) and RowCell makes the text when a cell is asked for. Marks lie
 * apart from the rows, keyed by path, and data answers the tooltip and mark roles from them before
 * it turns to the base model.
 */
#include "FileListModel.h"

#include "platform/text/NativeNames.h"
#include "platform/text/TimeStamp.h"

#include <algorithm>

QString DigestTypeText(int type)
{
    const std::optional<TDigestAlgorithm> algorithm = DigestAlgorithmOfType(type);
    if (!algorithm)
        return QString();
    const std::string_view text = DigestAlgorithmRow(*algorithm).typeText;
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

int DigestTypeIndex(QStringView text)
{
    // The match is exact, case included; a text that fits no row of the table gives -1.
    for (const TDigestAlgorithmRow& row : DigestAlgorithmTable)
        if (text == QLatin1StringView(row.typeText.data(), qsizetype(row.typeText.size())))
            return int(row.algorithm);
    return -1;
}

QStringList DigestTypeTexts()
{
    QStringList texts;
    for (const TDigestAlgorithmRow& row : DigestAlgorithmTable)
        texts << DigestTypeText(int(row.algorithm));
    return texts;
}

TFileListModel::TFileListModel(QObject* parent)
    : TRowStoreModel(DefaultCaptions(),
        {Qt::AlignLeft, Qt::AlignLeft, Qt::AlignLeft, Qt::AlignRight, Qt::AlignLeft}, parent)
{
}

QStringList TFileListModel::DefaultCaptions()
{
    // The order has to agree with the column numbers and with the alignments handed to the base
    // model.
    return {tr("ファイル名"), tr("値"), tr("タイプ"), tr("サイズ"), tr("タイムスタンプ")};
}

void TFileListModel::SetDigest(qsizetype row, const QByteArray& value, int type)
{
    TFileRow& stored = MutableAt(row);
    stored.value = value;
    ShrinkToExactSize(stored.value);
    // A type that names no algorithm is stored as -1, whatever number came in.
    stored.type = std::int8_t(DigestAlgorithmOfType(type) ? type : -1);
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

void TFileListModel::SetRowMarks(QHash<QByteArray, TRowMark> marks)
{
    // The new marks replace the old ones entirely, so any row may gain or lose one and the whole
    // list is announced as changed.
    marks_ = std::move(marks);
    // An empty list has no last row to form the range with.
    if (RowCount() > 0)
        emit dataChanged(index(0, 0), index(int(RowCount()) - 1, columnCount() - 1));
}

// The pointer leads into marks_ and holds only until SetRowMarks runs again. Rows with the same
// path share one mark.
const TFileListModel::TRowMark* TFileListModel::RowMark(qsizetype row) const
{
    if (marks_.isEmpty())
        return nullptr;
    const auto found = marks_.constFind(At(row).path);
    return found == marks_.constEnd() ? nullptr : &*found;
}

QVariant TFileListModel::data(const QModelIndex& index, int role) const
{
    if (index.isValid() && (role == Qt::ToolTipRole || role == MarkRole)) {
        // A row without a mark falls through to the base model's answer.
        if (const TRowMark* mark = RowMark(index.row()))
            return role == MarkRole ? QVariant(mark->good) : QVariant(mark->text);
    }
    return TRowStoreModel::data(index, role);
}
