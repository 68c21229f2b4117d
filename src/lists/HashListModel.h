#pragma once

#include "lists/ParseDigestLines.h"
#include "platform/ListModel.h"

#include <QByteArray>
#include <QString>
#include <cstdint>

// One row of the digest list window: the expected value and file name as the list text gave them
// (Shift-JIS bytes), the width in bits, and the file the last comparison matched.
struct THashRow
{
    QByteArray value;
    QByteArray fileName;
    QString matchedFile;
    std::uint32_t bits = 0;
};

// The digest list window's list: "値", "Bits", "ファイル名", "合致したファイル".
class THashListModel : public TRowStoreModel<THashRow>
{
    Q_OBJECT

public:
    enum TColumn { ValueColumn, BitsColumn, FileNameColumn, MatchedColumn };

    explicit THashListModel(QObject* parent = nullptr);

    static QStringList DefaultCaptions();

    // A row made from an entry, its "合致したファイル" empty. The entry's bytes are taken over.
    static THashRow RowOf(DigestListEntry&& entry);
    // Appends one row per entry, in order; the entries' bytes are taken over.
    void AppendEntries(digestListArray&& entries);

    void SetMatchedFile(qsizetype row, const QString& path);

protected:
    QString RowCell(const THashRow& row, int column) const override;
    void Compact(THashRow& row) const override;
};
