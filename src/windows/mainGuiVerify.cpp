// Verifying with a list in one step: the list read as coreutils' checkers read it (the lines they
// do not read searched as free text), the files its rows name added to the main list as drops of
// their paths would add them, digested with the rows' algorithms, and every new row compared.
#include "check/CheckedRows.h"
#include "check/ChecksumLines.h"
#include "check/FileProblems.h"
#include "check/InferredAlgorithms.h"
#include "check/ListAsWritten.h"
#include "check/ListedFiles.h"
#include "lists/CheckSummary.h"
#include "lists/FileAdding.h"
#include "lists/ListFile.h"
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

// The algorithms the rows from `first` on are read as that are not their widths' first, in table
// order.
std::vector<TDigestAlgorithm> AlgorithmsNotFirstOfWidth(const THashListModel& rows, qsizetype first)
{
    TDigestAlgorithmSet found;
    for (qsizetype at = first; at < rows.RowCount(); ++at) {
        const THashRow& row = rows.At(at);
        if (!AlgorithmNoteOf(row.algorithm, row.bits).isEmpty())
            found.Add(*row.algorithm);
    }
    std::vector<TDigestAlgorithm> algorithms;
    for (const TDigestAlgorithmRow& row : DigestAlgorithmTable)
        if (found.Contains(row.algorithm))
            algorithms.push_back(row.algorithm);
    return algorithms;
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
    const QFileInfo file(fileName);
    const TListText text = ListTextAsWritten(ReadWholeFile(fileName));
    // A file whose first byte is NUL has no lines at all.
    if (text.text.isEmpty()) {
        Application().Dialogs().ShowMessage(tr("リストに値がありません: ") + fileName);
        return;
    }
    const TNameEncoding encoding = text.utf8 ? TNameEncoding::Utf8 : TNameEncoding::ShiftJis;
    const auto pump = [] { Application().ProcessMessages(); };
    // The rows as the checksum-line grammar reads the lines, the other lines as free text.
    digestListArray entries = VerificationEntries(
        text.text, encoding, ListFactsOfPath(QFile::encodeName(fileName)), pump);
    const QList<digestListArray::TForeignLines> foreign = entries.ForeignLines();
    THashListModel& rows = *hashListForm_->hashList;
    const qsizetype first = rows.RowCount();
    TVerificationFindings findings;
    findings.listRows = qsizetype(entries.size());
    if (entries.empty()) {
        hashListForm_->ShowLoadSummary(0, file.fileName(), ListNotesText({}, foreign));
        ShowDigestListWindow();
        return;
    }
    bool stopped = false;
    std::vector<qsizetype> fileRows;
    {
        const TMainListGate::THold held(mainListGate_);
        // The new rows are known by their places until they are compared.
        const TDisabledWindow listHeld(*hashListForm_);
        {
            // 中止 in the adding window stops the adding, and with it the verification.
            const TProcessingForm::TListingShown addingShown(*addingForm_);
            const TDisabledWindow disabled(*this);
            // Looked up before the rows take the entries' bytes over.
            const std::vector<TListedFile> files
                = FindListedFiles(entries, encoding, QFile::encodeName(file.absolutePath()), pump);
            rows.AppendEntries(std::move(entries), {}, file.absolutePath(), encoding);
            hashListForm_->ShowLoadSummary(
                findings.listRows, file.fileName(), ListNotesText({}, foreign));
            ShowDigestListWindow();
            std::optional<std::vector<qsizetype>> added = AddListedFiles(files);
            if (!added) {
                hashListForm_->ShowTotals(findings.listRows, 0, true);
                return;
            }
            fileRows = std::move(*added);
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
        TInferredAlgorithms inferred;
        stopped = !ProbeInferredAlgorithms(rows, first, fileRows, inferred, keepProblem)
            || !RunDigestJobs(JobsOfRows(rows, first, fileRows), keepProblem)
            || !TryOtherAlgorithms(rows, first, fileRows, inferred, keepProblem);
    }
    findings.notes = ListNotesText(AlgorithmsNotFirstOfWidth(rows, first), foreign);
    // After 中止 only the rows whose files were digested (or that name none) are compared.
    std::vector<qsizetype> loaded;
    for (qsizetype i = 0; i < findings.listRows; ++i) {
        const THashRow& row = rows.At(first + i);
        const qsizetype fileRow = fileRows[std::size_t(i)];
        const bool digested = fileRow < 0
            || !IsVerifiableRow(row.Value(), row.algorithm, row.FileName(), row.nameForm)
            || (!fileList->At(fileRow).value.isEmpty()
                && fileList->At(fileRow).type == std::int8_t(*row.algorithm));
        if (!stopped || digested)
            loaded.push_back(first + i);
    }
    hashListForm_->CompareGivenRows(loaded, &findings);
}

std::optional<std::vector<qsizetype>> TMainForm::AddListedFiles(
    const std::vector<TListedFile>& files)
{
    QHash<QByteArray, qsizetype> rowOfPath;
    rowOfPath.reserve(fileList->RowCount() + qsizetype(files.size()));
    for (qsizetype row = fileList->RowCount() - 1; row >= 0; --row)
        rowOfPath.insert(fileList->At(row).path, row);
    std::vector<qsizetype> fileRows(files.size(), -1);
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
        fileRows[i] = *found;
    }
    return fileRows;
}

namespace {

// The digest length of a row's own, for a job: 0 for its algorithm's width.
std::uint16_t OwnBits(const THashRow& row)
{
    return row.bits == DigestAlgorithmRow(*row.algorithm).bits ? 0 : std::uint16_t(row.bits);
}

// Whether a row's value is the value its file has now.
bool FileHasRowsValue(const TFileListModel& fileList, const THashRow& row, qsizetype fileRow)
{
    return fileRow >= 0 && SameValue(row.Value(), fileList.At(fileRow).value);
}

// Whether a verifiable row's line states no algorithm and others share its width.
bool Inferred(const THashRow& row)
{
    return !row.algorithmStated && TInferredAlgorithms::OfWidth(row.bits).size() > 1;
}

} // namespace

std::vector<TDigestJob> TMainForm::JobsOfRows(
    const THashListModel& rows, qsizetype first, const std::vector<qsizetype>& fileRows) const
{
    std::vector<TDigestJob> jobs;
    QSet<qsizetype> digested;
    for (std::size_t i = 0; i < fileRows.size(); ++i) {
        // A file named by rows of two algorithms is digested with the first row's.
        const THashRow& row = rows.At(first + qsizetype(i));
        if (fileRows[i] >= 0
            && IsVerifiableRow(row.Value(), row.algorithm, row.FileName(), row.nameForm)
            && !digested.contains(fileRows[i])) {
            digested.insert(fileRows[i]);
            jobs.push_back({fileRows[i], std::uint8_t(*row.algorithm), OwnBits(row)});
        }
    }
    return jobs;
}

// The first file of each shared width whose row states no algorithm is digested with each of the
// width's until one gives the row's value; the rows of that width then take it.
bool TMainForm::ProbeInferredAlgorithms(THashListModel& rows, qsizetype first,
    const std::vector<qsizetype>& fileRows, TInferredAlgorithms& inferred,
    const TDigestFailures& failed)
{
    for (std::size_t i = 0; i < fileRows.size(); ++i) {
        const THashRow& row = rows.At(first + qsizetype(i));
        if (fileRows[i] < 0
            || !IsVerifiableRow(row.Value(), row.algorithm, row.FileName(), row.nameForm)
            || !Inferred(row) || !inferred.WantsProbe(row.bits))
            continue;
        std::optional<TDigestAlgorithm> shown;
        for (const TDigestAlgorithm algorithm : TInferredAlgorithms::OfWidth(row.bits)) {
            if (!RunDigestJobs({{fileRows[i], std::uint8_t(algorithm)}}, failed))
                return false;
            if (FileHasRowsValue(*fileList, rows.At(first + qsizetype(i)), fileRows[i])) {
                shown = algorithm;
                break;
            }
        }
        inferred.Probed(row.bits, shown);
    }
    for (std::size_t i = 0; i < fileRows.size(); ++i) {
        const qsizetype at = first + qsizetype(i);
        const THashRow& row = rows.At(at);
        if (row.algorithm && Inferred(row))
            rows.SetAlgorithm(at, inferred.First(*row.algorithm, row.bits));
    }
    return true;
}

// The files whose rows state no algorithm and whose value is not the rows' are digested with the
// others of the width, a round per algorithm; a row that finds its value takes that algorithm,
// and a file that finds none gets back the value of its row's algorithm.
bool TMainForm::TryOtherAlgorithms(THashListModel& rows, qsizetype first,
    const std::vector<qsizetype>& fileRows, TInferredAlgorithms& inferred,
    const TDigestFailures& failed)
{
    QHash<qsizetype, std::pair<QByteArray, int>> before; // file row: value and type first given
    std::vector<std::size_t> failing;
    // The algorithms each failing row tries, one a round.
    QHash<std::size_t, std::vector<TDigestAlgorithm>> others;
    for (std::size_t i = 0; i < fileRows.size(); ++i) {
        const THashRow& row = rows.At(first + qsizetype(i));
        if (fileRows[i] >= 0
            && IsVerifiableRow(row.Value(), row.algorithm, row.FileName(), row.nameForm)
            && Inferred(row) && !fileList->At(fileRows[i]).value.isEmpty()
            && !FileHasRowsValue(*fileList, row, fileRows[i])) {
            failing.push_back(i);
            others.insert(i, inferred.Others(*row.algorithm, row.bits));
            const TFileRow& file = fileList->At(fileRows[i]);
            before.insert(fileRows[i], {file.value, file.type});
        }
    }
    for (std::size_t round = 0; !failing.empty(); ++round) {
        std::vector<TDigestJob> jobs;
        std::vector<std::size_t> tried;
        QSet<qsizetype> digested;
        for (const std::size_t i : failing) {
            const std::vector<TDigestAlgorithm>& tries = others[i];
            if (round >= tries.size())
                continue;
            tried.push_back(i);
            if (!digested.contains(fileRows[i])) {
                digested.insert(fileRows[i]);
                jobs.push_back({fileRows[i], std::uint8_t(tries[round])});
            }
        }
        if (tried.empty())
            break;
        if (!RunDigestJobs(jobs, failed))
            return false;
        failing.clear();
        for (const std::size_t i : tried) {
            const qsizetype at = first + qsizetype(i);
            if (FileHasRowsValue(*fileList, rows.At(at), fileRows[i])) {
                const auto found = TDigestAlgorithm(fileList->At(fileRows[i]).type);
                rows.SetAlgorithm(at, found);
                inferred.Shown(rows.At(at).bits, found);
                before.remove(fileRows[i]);
            } else {
                failing.push_back(i);
            }
        }
    }
    for (auto file = before.cbegin(); file != before.cend(); ++file)
        fileList->SetDigest(file.key(), file.value().first, file.value().second);
    return true;
}
