#pragma once

#include "lists/CheckResults.h"
#include "lists/ParseDigestLines.h"
#include "lists/ResultsFile.h"
#include "platform/text/ListModel.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

// One row of the digest list window: its expected value and file name (Shift-JIS bytes as the
// list text gave them), the width in bits and the algorithm, the folder of the list file it came
// from, and what the last comparison found. The value and name are a range of `bytes`, the byte
// buffer of the parse the row came from, which every row of that parse shares (as they share their
// folder's text): the buffer goes with the last of them.
struct THashRow
{
    QByteArray bytes;
    QString matchedFile;
    QString listFolder; // empty for pasted rows
    // The file bearing the row's name, kept for a "不一致" or "未計算" result only.
    std::shared_ptr<const TNamedFile> namedFile;
    qsizetype start = 0; // the value's bytes from here, the name's right after them
    qsizetype valueLength = 0;
    qsizetype nameLength = 0;
    std::uint32_t bits = 0;
    TCheckResult result = TCheckResult::None;
    std::optional<TDigestAlgorithm> algorithm; // what the value is read as (digestListArray)
    bool algorithmStated = false; // digestListArray::AlgorithmStated

    QByteArrayView Value() const { return QByteArrayView(bytes).sliced(start, valueLength); }
    QByteArrayView FileName() const
    {
        return QByteArrayView(bytes).sliced(start + valueLength, nameLength);
    }
    TExpectedRow Expected() const { return {Value(), FileName(), bits, listFolder}; }
};

// The digest list window's list: "値", "Bits", "ファイル名", "合致したファイル", "結果".
class THashListModel : public TRowStoreModel<THashRow>
{
    Q_OBJECT

public:
    enum TColumn { ValueColumn, BitsColumn, FileNameColumn, MatchedColumn, ResultColumn };
    // Any cell of a row gives the row's TCheckResult (as an int) for this role, so that a view
    // can mark the row by its result.
    static constexpr int ResultRole = Qt::UserRole;

    explicit THashListModel(QObject* parent = nullptr);

    static QStringList DefaultCaptions();

    // Appends one row per entry, in order, their "合致したファイル" and "結果" empty; the rows take
    // the entries' buffer over without a copy. afterEachRow runs after each row is appended.
    // listFolder is the folder of the list file the entries were read from (empty when pasted).
    void AppendEntries(digestListArray&& entries, const std::function<void()>& afterEachRow = {},
        const QString& listFolder = {});
    // Makes room for that many rows more: exactly for the first rows, so a first load holds no
    // spare rows; later, growing geometrically.
    void MakeRoomFor(qsizetype moreRows);

    void SetMatchedFile(qsizetype row, const QString& path);
    // The algorithm a verification found the row's value to have, where its line stated none.
    void SetAlgorithm(qsizetype row, TDigestAlgorithm algorithm);
    // What a comparison found for the row: its result, the matched file's path, and the file
    // bearing its name (for "不一致" and "未計算"; null otherwise).
    void SetCheck(qsizetype row, TCheckResult result, const QString& matchedFile,
        std::shared_ptr<const TNamedFile> namedFile);

    // The row's line of the results file: its five cells and the file bearing its name.
    TResultsLine ResultsLine(qsizetype row) const;

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // Only as much of the value and the name is decoded as is shown.
    QString CellDisplayText(qsizetype row, int column) const override;

protected:
    QString RowCell(const THashRow& row, int column) const override;
};
