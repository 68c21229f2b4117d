// Loading a digest list file into the digest list window, and parsing digest list texts.
#include "lists/ListFile.h"
#include "lists/ListFileCheck.h"
#include "mainGui.h"
#include "platform/widgets/Application.h"
#include "windows/HashList.h"

#include <QDir>
#include <QFileInfo>

void TMainForm::SetUpOpenDialog()
{
    OrvexOpenDialog.kind = TFileDialog::TKind::Open;
    OrvexOpenDialog.types = {{tr("GNU md5sum 互換(*.md5)"), QStringLiteral("*.md5")},
        // Behind the label, "*": here "*.*" would leave out every name without a dot.
        {tr("すべてのファイル(*.*)"), QStringLiteral("*")}};
    OrvexOpenDialog.typeIndex = 1;
    OrvexOpenDialog.defaultExtension = QStringLiteral("md5");
    OrvexOpenDialog.fileMustExist = false;
}

void TMainForm::SetHashListForm(THashListForm* form)
{
    hashListForm_ = form;
    connect(form, &THashListForm::VisibilityChanged, ShowListWindowMenuItem, &QAction::setChecked);
}

std::optional<QString> TMainForm::ChooseListFile()
{
    OrvexOpenDialog.initialFolder = QDir::currentPath();
    TDialogs& dialogs = Application().Dialogs();
    if (!dialogs.RunFileDialog(OrvexOpenDialog))
        return std::nullopt;
    const QString path = OrvexOpenDialog.fileName;
    if (TooSmallForList(path)) {
        dialogs.ShowMessage(tr("このファイルは読んでもしょうがない気がするので読みません。"));
        return std::nullopt;
    }
    // A path that does not exist reaches the loader, whose file-open error names it.
    return path;
}

void TMainForm::LoadMenuItemClick()
{
    if (const std::optional<QString> path = ChooseListFile())
        LoadDigestListIntoWindow(*path);
}

void TMainForm::LoadDigestListIntoWindow(const QString& fileName)
{
    Q_ASSERT(hashListForm_ != nullptr);
    const QFileInfo file(fileName);
    TextLines lines = ReadListFile(fileName);
    // A file whose first byte is NUL has no lines at all.
    if (lines.isEmpty()) {
        Application().Dialogs().ShowMessage(tr("リストに値がありません: ") + fileName);
        return;
    }
    digestListArray entries = ParseDigestLines(lines);
    lines = TextLines();
    const auto added = qsizetype(entries.size());
    // The rows remember the list's folder: the names they give are relative to it.
    hashListForm_->hashList->AppendEntries(std::move(entries), {}, file.absolutePath());
    hashListForm_->ShowLoadSummary(added, file.fileName());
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
