#pragma once

#include "platform/text/ListModel.h"

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <array>
#include <cstdint>

// The digest selector's entries, by digest type; an entry's text is what a row's type cell gets.
inline constexpr std::array<QStringView, 5> DigestTypeNames {
    u"MD5", u"SHA1", u"SHA256", u"SHA384", u"SHA512"};

// The type cell's text for a type index; empty for -1 (no type) or any index outside the table.
QString DigestTypeText(int type);
// The index of a type text, -1 for the empty text or any other text.
int DigestTypeIndex(QStringView text);

// One row of the main window's file list, stored compactly; the cells are rendered on demand.
struct TFileRow
{
    QByteArray path; // native bytes, as the folder listing or the drop gave them
    QByteArray value; // hexadecimal digits as written, empty until digested
    qint64 size = 0;
    qint64 modified = 0; // seconds since the epoch, cut to an even local second
    std::int8_t type = -1; // index into DigestTypeNames, -1 while the type cell is empty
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

protected:
    QString RowCell(const TFileRow& row, int column) const override;
    void Compact(TFileRow& row) const override;
};
