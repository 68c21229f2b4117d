#pragma once

#include "lists/ColumnSort.h"

class TFileListModel;
class TListModel;

// A click on the header of `column` of a list: the sort state and the arrow in the captions move
// as TSortState::ClickColumn says, then the whole list is sorted once by the new key, the
// selection following its rows. A column outside the list does nothing. Both lists sort this way,
// each with its own state, columns and cells.
void SortListByColumnClick(TSortState& state, int column, TListModel& list,
    std::span<const TSortColumn> columns, const TCollation& collation, const TListCells& cells);

// What the sort compares in the file list: the cell texts of the text columns, the 64-bit size and
// the time stamp's seconds of the other two.
TListCells FileListSortCells(const TFileListModel& list);
