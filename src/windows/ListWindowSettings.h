#pragma once

#include "settings/SettingsValues.h"

#include <QFont>
#include <QRect>
#include <vector>

class QWidget;
class TListView;

// The pieces of a window with a list that the settings touch: the window for its geometry and
// its list for grid lines, columns, font and colours. Either may be missing (nullptr): then
// nothing is applied and the stored values are written back as they are.
struct TListWindowParts
{
    QWidget* window = nullptr;
    TListView* list = nullptr;
};

// A font's size in points, also for a font whose size was given in pixels.
int FontPointSize(const QFont& font);

// The stored look of a list: its font's name, size and colour and its background.
TListLook ListLookOf(const TListView& list);
// Gives the list the look: an empty name leaves the font's name, a name longer than 31 bytes
// (Shift-JIS) is cut to 31 without splitting a character, a size below 1 leaves the size.
void ApplyListLook(TListView& list, const TListLook& look);

// Column widths; -1 sizes a column to its contents, -2 to its header, below -2 raises
// ERangeError, leaving the columns after it unchanged.
void ApplyColumnWidths(TListView& list, const std::vector<int>& widths);

// Loading a list window: its list's grid lines and look and, when the geometry is restored, the
// window's outer geometry fitted to the screen (TWindowGeometry::SetRestoredGeometry) and then
// the column widths.
void LoadListWindow(const TListWindowParts& parts, bool gridLines, const TListLook& look,
    const TListWindowValues& place, bool restoreGeometry);
// Saving a list window: its geometry and column widths, where the pieces are there.
void SaveListWindow(const TListWindowParts& parts, TListWindowValues& place);
