/*
 * Moves a list window's look and layout between the widgets and their stored values. Loading
 * applies grid lines and look every time, but geometry and column widths only when restoring is
 * asked for. Saving reads back geometry and widths alone; the look is read separately through
 * ListLookOf.
 */
#include "ListWindowSettings.h"

#include "platform/base/Exception.h"
#include "platform/text/SjisCodec.h"
#include "platform/widgets/ListView.h"
#include "platform/widgets/WindowGeometry.h"

#include <QFontInfo>
#include <QHeaderView>
#include <QWidget>

namespace {

// The longest font name the platform's fonts take, in bytes.
constexpr qsizetype FontNameBytes = 31;

QString CutFontName(const QString& name)
{
    const QByteArray bytes = EncodeSjis(name);
    if (bytes.size() <= FontNameBytes)
        return name;
    qsizetype end = 0;
    // Steps by whole characters, two bytes after a lead byte and one otherwise. Sixteen
    // double-byte characters make 32 bytes: end reaches 30, the next step would give 32, past the
    // limit of 31, so fifteen characters are kept.
    while (end < bytes.size()) {
        const qsizetype next = end + (IsSjisLeadByte(static_cast<uint8_t>(bytes[end])) ? 2 : 1);
        if (next > FontNameBytes)
            break;
        end = next;
    }
    return DecodeSjis(QByteArrayView(bytes).first(end));
}

void ApplyColumnWidth(TListView& list, int column, int width)
{
    if (width < -2)
        throw ERangeError();
    // The codes -1 and -2 are resolved once, at this call; SaveListWindow later stores the
    // resulting width in pixels, not the code.
    if (width == -1)
        list.resizeColumnToContents(column);
    else if (width == -2)
        list.setColumnWidth(column, list.horizontalHeader()->sectionSizeHint(column));
    else
        list.setColumnWidth(column, width);
}

} // namespace

int FontPointSize(const QFont& font)
{
    // QFont::pointSize() is -1 for a font sized in pixels; QFontInfo then supplies the point size
    // of the font in use.
    return font.pointSize() > 0 ? font.pointSize() : QFontInfo(font).pointSize();
}

TListLook ListLookOf(const TListView& list)
{
    return {
        list.font().family(), FontPointSize(list.font()), list.FontColor(), list.BackgroundColor()};
}

void ApplyListLook(TListView& list, const TListLook& look)
{
    QFont font = list.font();
    if (!look.fontName.isEmpty())
        font.setFamily(CutFontName(look.fontName));
    if (look.fontSize >= 1)
        font.setPointSize(look.fontSize);
    list.setFont(font);
    list.SetFontColor(look.fontColor);
    list.SetBackgroundColor(look.backgroundColor);
}

void ApplyColumnWidths(TListView& list, const std::vector<int>& widths)
{
    for (size_t column = 0; column < widths.size(); ++column)
        ApplyColumnWidth(list, int(column), widths[column]);
}

void LoadListWindow(const TListWindowParts& parts, bool gridLines, const TListLook& look,
    const TListWindowValues& place, bool restoreGeometry)
{
    if (parts.list != nullptr) {
        parts.list->SetGridLines(gridLines);
        ApplyListLook(*parts.list, look);
    }
    if (!restoreGeometry)
        return;
    if (parts.window != nullptr)
        TWindowGeometry::Of(*parts.window).SetRestoredGeometry(place.geometry);
    if (parts.list != nullptr)
        ApplyColumnWidths(*parts.list, place.columnWidths);
}

void SaveListWindow(const TListWindowParts& parts, TListWindowValues& place)
{
    if (parts.window != nullptr)
        place.geometry = TWindowGeometry::Of(*parts.window).OuterGeometry();
    if (parts.list == nullptr)
        return;
    // The length of the caller's vector decides how many columns are read, so an empty vector
    // stores no widths.
    for (size_t column = 0; column < place.columnWidths.size(); ++column)
        place.columnWidths[column] = parts.list->columnWidth(int(column));
}
