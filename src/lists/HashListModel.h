#pragma once

#include "lists/ParseDigestLines.h"
#include "platform/ListModel.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>

// One row of the digest list window: where its expected value and file name stand (Shift-JIS
// bytes as the list text gave them, in one of the model's byte chunks), the width in bits, and
// the file the last comparison matched.
struct THashRow
{
    std::uint32_t chunk = 0;
    std::uint32_t bits = 0;
    qsizetype start = 0; // the value's bytes from here, the name's right after them
    qsizetype valueLength = 0;
    qsizetype nameLength = 0;
    QString matchedFile;
};

// The digest list window's list: "値", "Bits", "ファイル名", "合致したファイル".
// The rows of one parse share the parse's byte buffer, taken over without a copy; the buffer is
// released with the last of its rows.
class THashListModel : public TRowStoreModel<THashRow>
{
    Q_OBJECT

public:
    enum TColumn { ValueColumn, BitsColumn, FileNameColumn, MatchedColumn };

    explicit THashListModel(QObject* parent = nullptr);

    static QStringList DefaultCaptions();

    // Appends one row per entry, in order, their "合致したファイル" empty; the entries' bytes are
    // taken over. afterEachRow runs after each row is appended.
    void AppendEntries(digestListArray&& entries, const std::function<void()>& afterEachRow = {});

    QByteArrayView Value(qsizetype row) const;
    QByteArrayView FileName(qsizetype row) const;
    void SetMatchedFile(qsizetype row, const QString& path);

protected:
    QString RowCell(const THashRow& row, int column) const override;
    void RemoveStorage(const std::vector<qsizetype>& rows) override;
    void ClearStorage() override;

private:
    struct TChunk
    {
        QByteArray bytes;
        qsizetype rows = 0;
    };

    std::uint32_t AdoptChunk(QByteArray bytes);
    QByteArrayView BytesOf(const THashRow& row) const;

    std::vector<TChunk> chunks_;
};
