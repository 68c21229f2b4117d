// Loading a digest list file into the digest list window, and parsing digest list texts.
#include "check/ListAsWritten.h"
#include "lists/CheckSummary.h"
#include "lists/ListFile.h"
#include "lists/ListFileBlocks.h"
#include "lists/ListFileCheck.h"
#include "mainGui.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/WindowGuards.h"
#include "windows/HashList.h"
#include "windows/Process.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <numeric>

void TMainForm::SetUpOpenDialog()
{
    OrvexOpenDialog.kind = TFileDialog::TKind::Open;
    // First every name a checksum list goes by, so that SHA256SUMS or CHECKSUM is in sight when
    // the dialog opens; then the two types of the list files the program writes and reads.
    OrvexOpenDialog.types = {{tr("チェックサムのリスト"), ChecksumListPatterns().join(u' ')},
        {tr("GNU md5sum 互換(*.md5)"), QStringLiteral("*.md5")},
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

namespace {

// Raised by the load's message pump once 中止 was pressed: the load ends there.
struct TLoadStopped
{
};

} // namespace

bool TMainForm::LoadDigestListIntoWindow(const QString& fileName)
{
    Q_ASSERT(hashListForm_ != nullptr && addingForm_ != nullptr);
    const QFileInfo file(fileName);
    THashListModel& rows = *hashListForm_->hashList;
    const qsizetype first = rows.RowCount();
    bool empty = false;
    QList<digestListArray::TForeignLines> foreign;
    try {
        const TProcessingForm::TListingShown addingShown(*addingForm_);
        const TDisabledWindow disabled(*this);
        const TDisabledWindow listHeld(*hashListForm_);
        const auto letMessagesRun = [this] {
            Application().ProcessMessages();
            if (!addingForm_->GoOn())
                throw TLoadStopped();
        };
        TListFileBlocks list(fileName, letMessagesRun, TListFileBlocks::PieceBytes,
            ListFactsOfPath(QFile::encodeName(fileName)));
        foreign = list.ForeignLines();
        // A file whose first byte is NUL has no lines at all.
        empty = list.Empty();
        rows.MakeRoomFor(list.LineFeeds() + 1);
        const TListModel::TUpdateBatch batch(rows);
        // The rows remember the list's folder: the names they give are relative to it.
        const QString folder = file.absolutePath();
        digestListArray entries;
        while (list.Next(entries, AWKStr1, letMessagesRun)) {
            rows.AppendEntries(std::move(entries), {}, folder, list.Encoding());
            letMessagesRun();
        }
    } catch (const TLoadStopped&) {
        std::vector<qsizetype> added(std::size_t(rows.RowCount() - first));
        std::iota(added.begin(), added.end(), first);
        rows.RemoveRows(std::move(added));
        return false;
    }
    if (empty) {
        Application().Dialogs().ShowMessage(tr("リストに値がありません: ") + fileName);
        return false;
    }
    hashListForm_->ShowLoadSummary(
        rows.RowCount() - first, file.fileName(), ListNotesText({}, foreign));
    ShowDigestListWindow();
    return true;
}

void TMainForm::ShowDigestListWindow()
{
    hashListForm_->show();
    hashListForm_->raise();
    hashListForm_->activateWindow();
}

digestListArray TMainForm::ParseDigestLines(
    const TextLines& lines, const TListFacts& facts, TNameEncoding encoding)
{
    const auto pump = [] { Application().ProcessMessages(); };
    if (encoding == TNameEncoding::Utf8)
        return ::ParseDigestLines(lines, TAWKStr(TMatchedText::Utf8), pump, facts);
    return ::ParseDigestLines(lines, AWKStr1, pump, facts);
}

// The file's text (UTF-8 converted to Shift-JIS) in lines, then parsed; the lines are released on
// every path.
digestListArray TMainForm::LoadDigestListFile(const QString& fileName)
{
    return ParseDigestLines(ReadListFile(fileName), ListFactsOfPath(QFile::encodeName(fileName)));
}
