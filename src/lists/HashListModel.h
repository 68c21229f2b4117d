#pragma once

#include "lists/ParseDigestLines.h"
#include "platform/text/ListModel.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>

// One row of the digest list window: its expected value and file name (Shift-JIS bytes as the
// list text gave them), the width in bits, and the file the last comparison matched. The value
// and name are a range of `bytes`, the byte buffer of the parse the row came from, which every
// row of that parse shares: the buffer goes with the last of them.
struct THashRow
{
    QByteArray bytes;
    QString matchedFile;
    qsizetype start = 0; // the value's bytes from here, the name's right after them
    qsizetype valueLength = 0;
    qsizetype nameLength = 0;
    std::uint32_t bits = 0;

    QByteArrayView Value() const { return QByteArrayView(bytes).sliced(start, valueLength); }
    QByteArrayView FileName() const
    {
        return QByteArrayView(bytes).sliced(start + valueLength, nameLength);
    }
};

// The digest list window's list: "値", "Bits", "ファイル名", "合致したファイル".
class THashListModel : public TRowStoreModel<THashRow>
{
    Q_OBJECT

public:
    enum TColumn { ValueColumn, BitsColumn, FileNameColumn, MatchedColumn };

    explicit THashListModel(QObject* parent = nullptr);

    static QStringList DefaultCaptions();

    // Appends one row per entry, in order, their "合致したファイル" empty; the rows take the
    // entries' buffer over without a copy. afterEachRow runs after each row is appended.
    void AppendEntries(digestListArray&& entries, const std::function<void()>& afterEachRow = {});

    void SetMatchedFile(qsizetype row, const QString& path);

protected:
    QString RowCell(const THashRow& row, int column) const override;
};
