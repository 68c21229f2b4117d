// The main window's drop handler: adding dropped files and folders to the file list.
#include "lists/FileAdding.h"
#include "mainGui.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/FileDrop.h"
#include "platform/widgets/WindowGuards.h"
#include "windows/Process.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>

void TMainForm::FormDropFiles(const QList<QByteArray>& paths)
{
    if (!MainListOpen())
        return;
    Q_ASSERT(addingForm_ != nullptr);
    const TMainListGate::THold held(mainListGate_);
    TProcessingForm::TListingShown addingShown(*addingForm_);
    TDisabledWindow disabled(*this);
    fileListView->DeselectAllRows();
    const qsizetype firstNewRow = fileList->RowCount();
    {
        TListModel::TUpdateBatch batch(*fileList);
        // One walk for the whole drop: a folder that two dropped paths lead to is listed once.
        TFileAdder adder(*fileList, [this] { return AfterAddedEntry(); });
        for (const QByteArray& path : paths) {
            if (IsExistingFolder(path) && !path.endsWith('/'))
                adder.AddFolderFiles(path + '/');
            else
                adder.AddFolderFiles(path);
        }
    }
    if (options_->AutoSelectAtDnD())
        fileListView->SelectRows(firstNewRow, fileList->RowCount() - 1);
}

void TMainForm::SetUpAddDialogs()
{
    OrvexAddFilesDialog.kind = TFileDialog::TKind::OpenFiles;
    OrvexAddFilesDialog.title = tr("Orvex - ファイルを追加");
    OrvexAddFilesDialog.types = {{tr("すべてのファイル"), QStringLiteral("*")}};
    OrvexAddFolderDialog.kind = TFileDialog::TKind::Folder;
    OrvexAddFolderDialog.title = tr("Orvex - フォルダーを追加");
}

void TMainForm::AddFilesMenuItemClick()
{
    if (RunAddDialog(OrvexAddFilesDialog))
        AddChosenPaths(OrvexAddFilesDialog.fileNames);
}

void TMainForm::AddFolderMenuItemClick()
{
    if (RunAddDialog(OrvexAddFolderDialog))
        AddChosenPaths({OrvexAddFolderDialog.fileName});
}

bool TMainForm::RunAddDialog(TFileDialog& dialog)
{
    dialog.initialFolder = addingFolder_.isEmpty() ? QDir::currentPath() : addingFolder_;
    dialog.fileName.clear();
    return Application().Dialogs().RunFileDialog(dialog);
}

void TMainForm::AddChosenPaths(const QStringList& paths)
{
    if (paths.isEmpty() || !MainListOpen())
        return;
    // The next dialog starts in the folder that holds what was added, so its neighbours are at
    // hand.
    addingFolder_ = QFileInfo(paths.constFirst()).absolutePath();
    QList<QByteArray> native;
    for (const QString& path : paths)
        native << QFile::encodeName(path);
    FormDropFiles(native);
}

bool TMainForm::AfterAddedEntry()
{
    if (AddingHook)
        AddingHook();
    Application().ProcessMessages();
    return addingForm_->GoOn();
}

void TMainForm::dragEnterEvent(QDragEnterEvent* event)
{
    if (MainListOpen() && !LocalDroppedPaths(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void TMainForm::dropEvent(QDropEvent* event)
{
    const QList<QByteArray> paths = LocalDroppedPaths(event->mimeData());
    if (paths.isEmpty())
        return;
    event->acceptProposedAction();
    // Handled once the drag has ended, so the dragging program is not kept waiting.
    QMetaObject::invokeMethod(
        this, [this, paths] { Application().Guard([this, &paths] { FormDropFiles(paths); }); },
        Qt::QueuedConnection);
}
