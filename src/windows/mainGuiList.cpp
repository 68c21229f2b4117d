// The main window's list: sorting by a header click, the list commands, the context menu and the
// value copy to the clipboard.
#include "lists/ListSort.h"
#include "mainGui.h"
#include "platform/widgets/Application.h"
#include "windows/ListCommands.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>

// Carries out the main list's header clicks, buttons, context menu and copy key. Sorting, clearing
// and deleting change or reorder rows, so each returns at once unless MainListOpen() allows it;
// selecting and copying leave the rows alone and do not ask. Menu items forward to the button
// handlers, so a check or question added there covers both routes.
void TMainForm::fileListViewColumnClick(int column)
{
    if (!MainListOpen())
        return;
    SortListByColumnClick(mainSortKey, column, *fileList, MainListSortColumns, collation_,
        FileListSortCells(*fileList));
}

// Takes the same key, columns, collation and cells as the header-click sort, so both must change
// together or the two orders would disagree.
int TMainForm::fileListViewCompare(qsizetype rowA, qsizetype rowB) const
{
    return CompareRows(mainSortKey.Key(), MainListSortColumns, collation_,
        FileListSortCells(*fileList), rowA, rowB);
}

void TMainForm::selectAllButtonClick()
{
    fileListView->SelectAllRows();
}

void TMainForm::deselectButtonClick()
{
    fileListView->DeselectAllRows();
}

void TMainForm::clearButtonClick()
{
    if (!MainListOpen())
        return;
    // Anything but a confirmation leaves the rows and the value field as they were.
    if (!Application().Dialogs().ConfirmWarning(
            tr("警告"), tr("アイテムを全部消しますが、よろしいですか？")))
        return;
    {
        // Scoped to the block, so painting resumes before the edit field and the buttons are
        // brought up to date.
        const TRepaintSuspension frozen(*fileListView);
        fileList->Clear();
    }
    HashValEdit->clear();
    UpdateListButtons();
}

void TMainForm::deleteSelectedMenuItemClick()
{
    if (!MainListOpen())
        return;
    const TRepaintSuspension frozen(*fileListView);
    fileList->RemoveRows(fileListView->SelectedRows());
}

void TMainForm::copyToClipboardMenuItemClick()
{
    std::vector<TCopiedRow> copied;
    // With nothing selected the loop adds no rows, yet the clipboard is still set;
    // fileListViewCopyKey checks the menu item first.
    for (qsizetype row : fileListView->SelectedRows()) {
        const TFileRow& stored = fileList->At(row);
        copied.push_back({QString::fromLatin1(stored.value),
            fileList->CellText(row, TFileListModel::PathColumn)});
    }
    QGuiApplication::clipboard()->setText(CopiedValuesText(copied));
}

// The menu items that stand for a button run its handler, whether the button is enabled or not.
void TMainForm::execGetHashMenuItemClick()
{
    execButtonClick();
}

void TMainForm::selectAllMenuItemClick()
{
    selectAllButtonClick();
}

void TMainForm::deselectMenuItemClick()
{
    deselectButtonClick();
}

void TMainForm::clearMenuItemClick()
{
    clearButtonClick();
}

void TMainForm::ListViewPopupMenuPopup()
{
    const TPopupMenuStates states
        = PopupMenuStates(fileList->RowCount(), fileListView->SelectedCount());
    execGetHashMenuItem->setEnabled(states.execGetHash);
    copyToClipboardMenuItem->setEnabled(states.copyToClipboard);
    compareClipboardMenuItem->setEnabled(states.compareClipboard);
    compareTwoFilesMenuItem->setEnabled(states.compareTwoFiles);
    selectAllMenuItem->setEnabled(states.selectAll);
    deselectMenuItem->setEnabled(states.deselect);
    deleteSelectedMenuItem->setEnabled(states.deleteSelected);
    clearMenuItem->setEnabled(states.clear);
}

void TMainForm::fileListViewCopyKey()
{
    // The key can come without the menu having opened, so the enabled states are worked out afresh
    // from the current row and selection counts.
    ListViewPopupMenuPopup();
    if (copyToClipboardMenuItem->isEnabled())
        copyToClipboardMenuItemClick();
}
