// What the digest list window's comparison needs of the main window: the list in value order.
#include "lists/ListSort.h"
#include "lists/ValueSearch.h"
#include "mainGui.h"

void TMainForm::RestoreValueOrder()
{
    const int key = mainSortKey.Key();
    if (key != 2 && key != -2)
        return;
    const auto valueOf = [this](qsizetype row) { return QByteArrayView(fileList->At(row).value); };
    if (InValueOrder(fileList->RowCount(), valueOf, key > 0, TValueOrder(collation_)))
        return;
    fileList->permuteRows(SortedRowOrder(
        fileList->RowCount(), key, MainListSortColumns, collation_, FileListSortCells(*fileList)));
}

bool TMainForm::PutInValueOrder()
{
    const int key = GetMainSortKey();
    if (key != 2 && key != -2)
        fileListViewColumnClick(TFileListModel::ValueColumn);
    else
        RestoreValueOrder();
    return GetMainSortKey() == 2;
}
