// Verifying with a list in one step: the list loaded as loading does, the files its rows name
// added to the main list as drops of their paths would add them, digested with the digest types
// of the rows' widths, and every loaded row compared.
#include "check/CheckedRows.h"
#include "check/FileProblems.h"
#include "check/ListAsWritten.h"
#include "check/ListedFiles.h"
#include "lists/FileAdding.h"
#include "mainGui.h"
#include "platform/text/LineReader.h"
#include "platform/text/NativeNames.h"
#include "platform/text/SjisCodec.h"
#include "platform/text/Utf8.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/WindowGuards.h"
#include "windows/HashList.h"
#include "windows/Process.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <numeric>

namespace {

// What each new row of the digest list window names on the disk, from `first` on, and the names
// that the rows' Shift-JIS cells do not hold whole. The names are read as the list writes them: a
// UTF-8 list again without its conversion to Shift-JIS, so that a name keeps the characters code
// page 932 lacks. Should the file have changed since it was loaded, the rows' own names are taken.
void FindFilesOfRows(const QString& fileName, const THashListModel& rows, qsizetype first,
    std::vector<TListedFile>& files, QHash<qsizetype, QString>& namesAsWritten)
{
    const TListAsWritten list = ParseListAsWritten(ReadWholeFile(fileName));
    const QByteArray folder = QFile::encodeName(QFileInfo(fileName).absolutePath());
    const qsizetype count = rows.RowCount() - first;
    const auto pump = [] { Application().ProcessMessages(); };
    if (qsizetype(list.entries.size()) != count) {
        for (qsizetype i = 0; i < count; ++i) {
            files.push_back(
                FindListedFile(rows.At(first + i).FileName(), TNameEncoding::ShiftJis, folder));
            pump();
        }
        return;
    }
    files = FindListedFiles(list.entries, list.encoding, folder, pump);
    if (list.encoding != TNameEncoding::Utf8)
        return;
    for (qsizetype i = 0; i < count; ++i) {
        const QByteArrayView name = list.entries.FileName(std::size_t(i));
        const QByteArrayView rowName = rows.At(first + i).FileName();
        if (name != rowName) {
            const QString written = DecodeUtf8(name);
            if (written != DecodeSjis(rowName))
                namesAsWritten.insert(first + i, written);
        }
    }
}

} // namespace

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
    THashListModel& rows = *hashListForm_->hashList;
    const qsizetype first = rows.RowCount();
    if (!LoadDigestListIntoWindow(fileName) || rows.RowCount() == first)
        return;
    TVerificationFindings findings;
    {
        const TMainListGate::THold held(mainListGate_);
        // The new rows are known by their places until they are compared.
        const TDisabledWindow listHeld(*hashListForm_);
        std::vector<TDigestJob> jobs;
        {
            // 中止 in the adding window stops the adding, and with it the verification.
            const TProcessingForm::TListingShown addingShown(*addingForm_);
            const TDisabledWindow disabled(*this);
            std::vector<TListedFile> files;
            FindFilesOfRows(fileName, rows, first, files, findings.namesAsWritten);
            std::optional<std::vector<TDigestJob>> added = AddListedFiles(rows, first, files);
            if (!added)
                return;
            jobs = std::move(*added);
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
        if (!RunDigestJobs(jobs, keepProblem))
            return;
    }
    std::vector<qsizetype> loaded(std::size_t(rows.RowCount() - first));
    std::iota(loaded.begin(), loaded.end(), first);
    hashListForm_->CompareGivenRows(loaded, &findings);
}

std::optional<std::vector<TDigestJob>> TMainForm::AddListedFiles(
    const THashListModel& rows, qsizetype first, const std::vector<TListedFile>& files)
{
    QHash<QByteArray, qsizetype> rowOfPath;
    rowOfPath.reserve(fileList->RowCount() + qsizetype(files.size()));
    for (qsizetype row = fileList->RowCount() - 1; row >= 0; --row)
        rowOfPath.insert(fileList->At(row).path, row);
    std::vector<TDigestJob> jobs;
    QSet<qsizetype> digested;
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
        if (IsVerifiableRow(row.Value(), row.algorithm, row.FileName())
            && !digested.contains(*found)) {
            digested.insert(*found);
            jobs.push_back({*found, std::uint8_t(*row.algorithm)});
        }
    }
    return jobs;
}
