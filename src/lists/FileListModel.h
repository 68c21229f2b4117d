#pragma once

#include "platform/base/DigestAlgorithms.h"
#include "platform/text/ListModel.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <array>
#include <cstdint>

// The type cell's text for a type index (DigestAlgorithmTable's typeText): the digest selector's
// entry of that index; empty for -1 (no type) or any index outside the table.
QString DigestTypeText(int type);
// The index of a type text, -1 for the empty text or any other text.
int DigestTypeIndex(QStringView text);
// Every type text, in the order of their indices: the digest selector's entries.
QStringList DigestTypeTexts();

// One row of the main window's file list, stored compactly; the cells are rendered on demand.
struct TFileRow
{
    QByteArray path; // native bytes, as the folder listing or the drop gave them
    QByteArray value; // hexadecimal digits as written, empty until digested
    qint64 size = 0;
    qint64 modified = 0; // seconds since the epoch, cut to an even local second
    std::int8_t type = -1; // the value's TDigestAlgorithm, -1 while the type cell is empty
};

// The main window's file list: file name, value, type, size and time-stamp cells. The file-name
// cell is the display text of the path's native bytes.
class TFileListModel : public TRowStoreModel<TFileRow>
{
    Q_OBJECT

public:
    enum TColumn { PathColumn, ValueColumn, TypeColumn, SizeColumn, TimeColumn };

    explicit TFileListModel(QObject* parent = nullptr);

    static QStringList DefaultCaptions();

    // Writes the value cell, then the type cell.
    void SetDigest(qsizetype row, const QByteArray& value, int type);

    // A comparison's answer beside a row (the clipboard's value, two files): its words, shown as
    // the row's tooltip, and whether it is good (the view's colour and icon). Kept by path, so a
    // sort keeps it with its row; the next comparison's marks replace them all.
    struct TRowMark
    {
        QString text;
        bool good = false;
    };
    // Any cell of a marked row gives `good` (a bool) for this role.
    static constexpr int MarkRole = Qt::UserRole + 1;
    void SetRowMarks(QHash<QByteArray, TRowMark> marks);
    const TRowMark* RowMark(qsizetype row) const;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

protected:
    QString RowCell(const TFileRow& row, int column) const override;
    void Compact(TFileRow& row) const override;

private:
    QHash<QByteArray, TRowMark> marks_;
};
