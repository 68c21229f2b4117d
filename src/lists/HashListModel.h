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

// What the rows of one parse share: the byte buffer their values and names are ranges of (bytes
// as the list text gave them, in Shift-JIS or, from a UTF-8 list or text that Shift-JIS cannot
// hold, in UTF-8), the folder of the list file they came from and how the bytes are written. It
// goes with the last of them.
struct THashRowSource
{
    QByteArray bytes;
    QString listFolder; // empty for pasted rows
    TNameEncoding encoding = TNameEncoding::ShiftJis;
};

// What the last comparison found for a row besides its result: the matched file, and the file
// bearing the row's name, kept for a "不一致" or "未計算" result only.
struct THashRowMatch
{
    QString matchedFile;
    std::shared_ptr<const TNamedFile> namedFile;
};

// One row of the digest list window: its expected value and file name (a range of its source's
// bytes), the width in bits and the algorithm, and what the last comparison found. Its texts are
// shared, so that a million rows take a few dozen bytes each beside their bytes.
struct THashRow
{
    std::shared_ptr<const THashRowSource> source;
    std::shared_ptr<const THashRowMatch> match; // null while nothing was matched or named
    qsizetype start = 0; // the value's bytes from here, the name's right after them
    qsizetype valueLength = 0;
    qsizetype nameLength = 0;
    std::uint32_t bits = 0;
    TCheckResult result = TCheckResult::None;
    TNameForm nameForm = TNameForm::LayoutText;
    std::optional<TDigestAlgorithm> algorithm; // what the value is read as (digestListArray)
    bool algorithmStated = false; // digestListArray::AlgorithmStated

    QByteArrayView Value() const { return Bytes().sliced(start, valueLength); }
    QByteArrayView FileName() const { return Bytes().sliced(start + valueLength, nameLength); }
    TNameEncoding Encoding() const { return source ? source->encoding : TNameEncoding::ShiftJis; }
    QStringView ListFolder() const { return source ? QStringView(source->listFolder) : QStringView(); }
    QString MatchedFile() const { return match ? match->matchedFile : QString(); }
    const TNamedFile* NamedFile() const { return match ? match->namedFile.get() : nullptr; }
    TExpectedRow Expected() const
    {
        return {Value(), FileName(), bits, ListFolder(), Encoding(), nameForm};
    }

private:
    QByteArrayView Bytes() const { return source ? QByteArrayView(source->bytes) : QByteArrayView(); }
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
    // listFolder is the folder of the list file the entries were read from (empty when pasted);
    // encoding is how their bytes are written. Each row takes its entry's algorithm and name form.
    void AppendEntries(digestListArray&& entries, const std::function<void()>& afterEachRow = {},
        const QString& listFolder = {}, TNameEncoding encoding = TNameEncoding::ShiftJis);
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

    // The row's line of the results file: its five cells and the file bearing its name; the name
    // without the blank of GNU's text form, as it names the file.
    TResultsLine ResultsLine(qsizetype row) const;

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // Only as much of the value and the name is decoded as is shown.
    QString CellDisplayText(qsizetype row, int column) const override;

protected:
    QString RowCell(const THashRow& row, int column) const override;
};
