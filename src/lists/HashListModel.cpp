/*
 * Holds the rows of a digest list and renders their cells, tooltips and result role on demand.
 * AppendEntries stores for each row only ranges into one shared byte buffer, which RowCell and
 * CellDisplayText decode when a cell is asked for. Later calls fill in the algorithm, the matched
 * file and the result, each announcing the cells it touched so that views repaint them.
 */
#include "HashListModel.h"

#include "lists/CheckSummary.h"
#include "platform/text/ShownText.h"
#include "platform/text/TextEncoding.h"

#include <algorithm>
#include <limits>

THashListModel::THashListModel(QObject* parent)
    : TRowStoreModel(DefaultCaptions(), {}, parent)
{
}

QStringList THashListModel::DefaultCaptions()
{
    // The order must follow TColumn, whose values index the columns.
    return {tr("値"), QStringLiteral("Bits"), tr("ファイル名"), tr("合致したファイル"), tr("結果")};
}

void THashListModel::AppendEntries(digestListArray&& entries,
    const std::function<void()>& afterEachRow, const QString& listFolder, TNameEncoding encoding)
{
    MakeRoomFor(qsizetype(entries.size()));
    // The buffer leaves `entries` here, yet the loop still reads the positions from it; they are
    // offsets into these same bytes, now kept alive by every row's `source`.
    const auto source = std::make_shared<const THashRowSource>(
        THashRowSource {entries.TakeBytes(), listFolder, encoding});
    const TUpdateBatch batch(*this);
    for (size_t i = 0; i < entries.size(); ++i) {
        // A width beyond 32 bits is shown as 0, as a failed conversion of its text gave.
        const quint64 bits = entries.Bits(i);
        THashRow row;
        row.source = source;
        row.start = entries.Start(i);
        row.valueLength = entries.ValueLength(i);
        row.nameLength = entries.FileNameLength(i);
        // The range test comes before the cast because the cast alone would wrap: 4294967552 would
        // show as 256, a plausible width, instead of 0.
        row.bits = bits <= std::numeric_limits<std::uint32_t>::max() ? std::uint32_t(bits) : 0;
        row.algorithm = entries.Algorithm(i);
        row.nameForm = entries.NameForm(i);
        row.algorithmStated = entries.AlgorithmStated(i);
        Append(std::move(row));
        if (afterEachRow)
            afterEachRow();
    }
}

void THashListModel::SetAlgorithm(qsizetype row, TDigestAlgorithm algorithm)
{
    MutableAt(row).algorithm = algorithm;
    CellsChanged(row, BitsColumn, BitsColumn);
}

void THashListModel::MakeRoomFor(qsizetype moreRows)
{
    const qsizetype needed = RowCount() + moreRows;
    const auto capacity = qsizetype(Rows().capacity());
    // With room for 1000 rows and 900 held, 200 more need 1100, so 2000 are reserved; doubling
    // keeps repeated small appends from moving all rows each time.
    if (needed > capacity)
        Reserve(capacity == 0 ? needed : std::max(needed, capacity * 2));
}

namespace {

std::shared_ptr<const THashRowMatch> MatchOf(
    const QString& matchedFile, std::shared_ptr<const TNamedFile> namedFile)
{
    // A row with nothing to remember keeps a null pointer, so it costs no allocation.
    if (matchedFile.isEmpty() && !namedFile)
        return nullptr;
    return std::make_shared<const THashRowMatch>(THashRowMatch {matchedFile, std::move(namedFile)});
}

} // namespace

void THashListModel::SetMatchedFile(qsizetype row, const QString& path)
{
    THashRow& stored = MutableAt(row);
    // The match is const, so a new one replaces it, carrying over the named file of the last
    // comparison.
    stored.match = MatchOf(path, stored.match ? stored.match->namedFile : nullptr);
    CellsChanged(row, MatchedColumn, MatchedColumn);
}

QString THashListModel::CellDisplayText(qsizetype row, int column) const
{
    const THashRow& shown = At(row);
    switch (column) {
    case ValueColumn:
        // The bytes are cut before decoding, so a very long value costs little to paint; RowCell
        // decodes it whole.
        return ShownText(DecodedText(ShownPart(shown.Value(), shown.Encoding()), shown.Encoding()));
    case FileNameColumn:
        return ShownText(
            DecodedText(ShownPart(shown.FileName(), shown.Encoding()), shown.Encoding()));
    default:
        return TRowStoreModel::CellDisplayText(row, column);
    }
}

void THashListModel::SetCheck(qsizetype row, TCheckResult result, const QString& matchedFile,
    std::shared_ptr<const TNamedFile> namedFile)
{
    THashRow& stored = MutableAt(row);
    stored.match = MatchOf(matchedFile, std::move(namedFile));
    stored.result = result;
    // One range covers both cells because the two columns are adjacent in TColumn.
    CellsChanged(row, MatchedColumn, ResultColumn);
}

TResultsLine THashListModel::ResultsLine(qsizetype row) const
{
    const THashRow& stored = At(row);
    return {RowCell(stored, ValueColumn), RowCell(stored, BitsColumn),
        ListedNameText(RowCell(stored, FileNameColumn), stored.nameForm), stored.MatchedFile(),
        CheckResultText(stored.result), stored.NamedFile() ? stored.NamedFile()->path : QString()};
}

QVariant THashListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const THashRow& row = At(index.row());
    if (role == ResultRole)
        return int(row.result);
    // Tested before the algorithm note, so on the result cell the named file's detail wins.
    if (role == Qt::ToolTipRole && index.column() == ResultColumn && row.NamedFile())
        return NamedFileDetail(*row.NamedFile(), row.result);
    if (role == Qt::ToolTipRole
        && (index.column() == BitsColumn || index.column() == ResultColumn)) {
        // An empty note falls through to the base model's answer.
        if (const QString note = AlgorithmNoteOf(row.algorithm, row.bits); !note.isEmpty())
            return note;
    }
    return TRowStoreModel::data(index, role);
}

QString THashListModel::RowCell(const THashRow& row, int column) const
{
    switch (column) {
    case ValueColumn:
        return DecodedText(row.Value(), row.Encoding());
    case BitsColumn:
        return QString::number(row.bits);
    case FileNameColumn:
        return DecodedText(row.FileName(), row.Encoding());
    case MatchedColumn:
        return row.MatchedFile();
    case ResultColumn:
        return CheckResultText(row.result);
    default:
        return QString();
    }
}
