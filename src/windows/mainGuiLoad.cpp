// Loading a digest list file into the digest list window, and parsing digest list texts.
#include "lists/ListFile.h"
#include "lists/ListFileCheck.h"
#include "mainGui.h"
#include "platform/widgets/Application.h"
#include "windows/HashList.h"

#include <QDir>

void TMainForm::SetUpOpenDialog()
{
    OrvexOpenDialog.kind = TFileDialog::TKind::Open;
    OrvexOpenDialog.types = {{QStringLiteral("GNU md5sum 互換(*.md5)"), QStringLiteral("*.md5")},
        {QStringLiteral("すべてのファイル(*.*)"), QStringLiteral("*.*")}};
    OrvexOpenDialog.typeIndex = 1;
    OrvexOpenDialog.defaultExtension = QStringLiteral("md5");
    OrvexOpenDialog.fileMustExist = false;
}

void TMainForm::SetHashListForm(THashListForm* form)
{
    hashListForm_ = form;
    connect(form, &THashListForm::VisibilityChanged, ShowListWindowMenuItem, &QAction::setChecked);
}

void TMainForm::LoadMenuItemClick()
{
    OrvexOpenDialog.initialFolder = QDir::currentPath();
    TDialogs& dialogs = Application().Dialogs();
    if (!dialogs.RunFileDialog(OrvexOpenDialog))
        return;
    const QString path = OrvexOpenDialog.fileName;
    if (TooSmallForList(path)) {
        dialogs.ShowMessage(
            QStringLiteral("このファイルは読んでもしょうがない気がするので読みません。"));
        return;
    }
    // A path that does not exist reaches the loader, whose file-open error names it.
    LoadDigestListIntoWindow(path);
}

void TMainForm::LoadDigestListIntoWindow(const QString& fileName)
{
    Q_ASSERT(hashListForm_ != nullptr);
    hashListForm_->hashList->AppendEntries(LoadDigestListFile(fileName));
    hashListForm_->show();
    hashListForm_->raise();
    hashListForm_->activateWindow();
}

digestListArray TMainForm::ParseDigestLines(const TextLines& lines)
{
    return ::ParseDigestLines(lines, AWKStr1, [] { Application().ProcessMessages(); });
}

// The file's text (UTF-8 converted to Shift-JIS) in lines, then parsed; the lines are released on
// every path.
digestListArray TMainForm::LoadDigestListFile(const QString& fileName)
{
    return ParseDigestLines(ReadListFile(fileName));
}
