/*
 * Sorts a list on a header click, and supplies the file list's cells for comparing.
 */
#include "ListSort.h"

#include "lists/FileListModel.h"

void SortListByColumnClick(TSortState& state, int column, TListModel& list,
    std::span<const TSortColumn> columns, const TCollation& collation, const TListCells& cells)
{
    QStringList captions = list.Captions();
    if (column < 0 || column >= captions.size())
        return;
    // Must precede the sort, which reads the new key from state.
    state.ClickColumn(column, captions);
    list.SetCaptions(captions);
    list.permuteRows(SortedRowOrder(list.RowCount(), state.Key(), columns, collation, cells));
}

TListCells FileListSortCells(const TFileListModel& list)
{
    // Both functions hold the list by reference, so it must outlive the returned cells.
    return {[&list](qsizetype row, int column) { return list.CellText(row, column); },
        [&list](qsizetype row, int column) {
            const TFileRow& stored = list.At(row);
            return column == TFileListModel::SizeColumn ? stored.size : stored.modified;
        }};
}
