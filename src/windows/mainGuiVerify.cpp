// Verifying with a list in one step: the list read as coreutils' checkers read it (the lines they
// do not read searched as free text), the files its rows name added to the main list as drops of
// their paths would add them, digested with the rows' algorithms, and every new row compared.
#include "check/CheckedRows.h"
#include "check/ChecksumLines.h"
#include "check/FileProblems.h"
#include "check/ListedFiles.h"
#include "lists/FileAdding.h"
#include "lists/ListFile.h"
#include "mainGui.h"
#include "platform/text/LineReader.h"
#include "platform/text/NativeNames.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/WindowGuards.h"
#include "windows/HashList.h"
#include "windows/Process.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>

void TMainForm::VerifyMenuItemClick()
{
    if (const std::optional<QString> path = ChooseListFile())
        VerifyWithListFile(*path);
}

void TMainForm::VerifyListFiles(const QList<QByteArray>& lists)
{
    // Each list on its own: one that cannot be read is reported and the next one verified.
    for (const QByteArray& list : lists)
        Application().Guard([&] { VerifyWithListFile(QFile::decodeName(list)); });
}

void TMainForm::VerifyWithListFile(const QString& fileName)
{
    if (!MainListOpen())
        return;
    Q_ASSERT(hashListForm_ != nullptr && addingForm_ != nullptr);
    const QFileInfo file(fileName);
    const TListText text = ListTextAsWritten(ReadWholeFile(fileName));
    // A file whose first byte is NUL has no lines at all.
    if (text.text.isEmpty()) {
        Application().Dialogs().ShowMessage(QStringLiteral("リストに値がありません: ") + fileName);
        return;
    }
    const TNameEncoding encoding = text.utf8 ? TNameEncoding::Utf8 : TNameEncoding::ShiftJis;
    const auto pump = [] { Application().ProcessMessages(); };
    // The rows as the checksum-line grammar reads the lines, the other lines as free text.
    digestListArray entries = VerificationEntries(text.text, encoding, pump);
    THashListModel& rows = *hashListForm_->hashList;
    const qsizetype first = rows.RowCount();
    TVerificationFindings findings;
    findings.listRows = qsizetype(entries.size());
    if (entries.empty()) {
        hashListForm_->ShowLoadSummary(0, file.fileName());
        ShowDigestListWindow();
        return;
    }
    std::vector<qsizetype> loaded;
    {
        const TMainListGate::THold held(mainListGate_);
        // The new rows are known by their places until they are compared.
        const TDisabledWindow listHeld(*hashListForm_);
        TListedJobs listed;
        {
            // 中止 in the adding window stops the adding, and with it the verification.
            const TProcessingForm::TListingShown addingShown(*addingForm_);
            const TDisabledWindow disabled(*this);
            // Looked up before the rows take the entries' bytes over.
            const std::vector<TListedFile> files
                = FindListedFiles(entries, encoding, QFile::encodeName(file.absolutePath()), pump);
            rows.AppendEntries(std::move(entries), {}, file.absolutePath(), encoding);
            hashListForm_->ShowLoadSummary(findings.listRows, file.fileName());
            ShowDigestListWindow();
            std::optional<TListedJobs> added = AddListedFiles(rows, first, files);
            if (!added) {
                hashListForm_->ShowTotals(findings.listRows, 0, true);
                return;
            }
            listed = std::move(*added);
            for (std::size_t i = 0; i < files.size(); ++i) {
                if (!files[i].problem.isEmpty())
                    findings.unreadableNames.insert(first + qsizetype(i),
                        {NativeNameText(files[i].path), {},
                            QString::fromLocal8Bit(files[i].problem)});
            }
        }
        // Instead of a message box per file, the rows naming it tell why it could not be read.
        const auto keepProblem = [&](qsizetype row, const std::vector<std::string>& messages) {
            const QByteArray& path = fileList->At(row).path;
            findings.unreadableFiles.insert(
                path, QString::fromLocal8Bit(ProblemOfFile(path, messages).text));
        };
        const qsizetype done = RunDigestJobs(listed.jobs, keepProblem);
        // After 中止 only the rows whose files were digested are compared.
        for (qsizetype i = 0; i < findings.listRows; ++i) {
            if (listed.jobOfRow[std::size_t(i)] < done)
                loaded.push_back(first + i);
        }
    }
    hashListForm_->CompareGivenRows(loaded, &findings);
}

std::optional<TMainForm::TListedJobs> TMainForm::AddListedFiles(
    const THashListModel& rows, qsizetype first, const std::vector<TListedFile>& files)
{
    QHash<QByteArray, qsizetype> rowOfPath;
    rowOfPath.reserve(fileList->RowCount() + qsizetype(files.size()));
    for (qsizetype row = fileList->RowCount() - 1; row >= 0; --row)
        rowOfPath.insert(fileList->At(row).path, row);
    TListedJobs listed;
    listed.jobOfRow.assign(files.size(), -1);
    // The job of each main-list row digested.
    QHash<qsizetype, qsizetype> jobOfFile;
    const TListModel::TUpdateBatch batch(*fileList);
    TFileAdder adder(*fileList, [this] { return AfterAddedEntry(); });
    for (std::size_t i = 0; i < files.size(); ++i) {
        const QByteArray& path = files[i].path;
        if (!files[i].IsFile())
            continue;
        auto found = rowOfPath.constFind(path);
        if (found == rowOfPath.constEnd()) {
            found = rowOfPath.insert(path, fileList->RowCount());
            adder.AddFile(path, *files[i].entry);
            // 中止 in the adding window ends the verification with the files added so far.
            if (adder.Stopped())
                return std::nullopt;
        }
        // A file named by rows of two algorithms is digested with the first row's.
        const THashRow& row = rows.At(first + qsizetype(i));
        if (IsVerifiableRow(row.Value(), row.algorithm, row.FileName(), row.nameForm)
            && !jobOfFile.contains(*found)) {
            jobOfFile.insert(*found, qsizetype(listed.jobs.size()));
            listed.jobs.push_back({*found, std::uint8_t(*row.algorithm)});
        }
        listed.jobOfRow[i] = jobOfFile.value(*found, -1);
    }
    return listed;
}
