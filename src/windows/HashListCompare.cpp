// The digest list window's comparison: every given row's value searched in the main list, in
// value order, through the progress window, and the row's result written beside it.
#include "HashList.h"
#include "lists/FileListCheckFiles.h"
#include "platform/widgets/Application.h"
#include "windows/MainListAccess.h"
#include "windows/Processing.h"

namespace {

// The file bearing a row's name, kept with a result that tells of it.
std::shared_ptr<const TNamedFile> NamedFileOf(
    const TFileListCheckFiles& files, const TRowVerdict& verdict)
{
    const bool told = verdict.result == TCheckResult::Mismatch
        || verdict.result == TCheckResult::NotComputed
        || verdict.result == TCheckResult::Unreadable;
    if (!told || verdict.namedFile < 0)
        return nullptr;
    return std::make_shared<const TNamedFile>(TNamedFile {verdict.namedPath,
        files.Value(verdict.namedFile).toByteArray(), files.ReadProblem(verdict.namedFile)});
}

// A row whose name gives something that is there but is no file to read (a folder): no main-list
// file bears the name, yet the file is not missing.
void TellOfUnreadableName(const TVerificationFindings& findings, qsizetype row,
    TRowVerdict& verdict, std::shared_ptr<const TNamedFile>& named)
{
    const auto unreadable = findings.unreadableNames.constFind(row);
    if (unreadable == findings.unreadableNames.constEnd())
        return;
    verdict.result = DecideResult({false, true, false, TNamedValue::Unreadable});
    named = std::make_shared<const TNamedFile>(*unreadable);
}

} // namespace

void THashListForm::CompareBitBtnClick()
{
    Q_ASSERT(mainList_ != nullptr);
    // With no file in the main list there is nothing to compare with.
    if (mainList_->MainListRows().RowCount() == 0)
        return;
    CompareGivenRows(HashListView->SelectedRows());
}

void THashListForm::CompareGivenRows(
    const std::vector<qsizetype>& rows, const TVerificationFindings* findings)
{
    Q_ASSERT(mainList_ != nullptr && progressForm_ != nullptr);
    TMainListAccess& main = *mainList_;
    // A drop, a digest run or another comparison holds the main list; this one waits for its end.
    if (!main.MainListOpen())
        return;
    const bool ascending = main.PutInValueOrder();
    const TMainListGate::THold held(main.MainListGate());
    TProgressRowLoop loop(*progressForm_, *this, *HashListView, *hashList, main.MainWindow());
    CompareRowsIn(loop, rows, findings, ascending);
}

void THashListForm::CompareRowsIn(TProgressRowLoop& loop, const std::vector<qsizetype>& rows,
    const TVerificationFindings* findings, bool ascending)
{
    const TFileListCheckFiles files(
        mainList_->MainListRows(), findings ? &findings->unreadableFiles : nullptr);
    TChecker checker(
        files, mainList_->Collation(), ascending, [] { Application().ProcessMessages(); });
    TCheckTotals totals;
    totals.selected = qsizetype(rows.size());
    const auto compareRow = [&](qsizetype i) {
        const qsizetype row = rows[std::size_t(i)];
        // A copy (it shares the texts): the search lets messages run, and a list loaded
        // meanwhile may move the rows.
        const THashRow held = hashList->At(row);
        TExpectedRow expected = held.Expected();
        // Null when the cell holds the name whole.
        const QString written = findings ? findings->namesAsWritten.value(row) : QString();
        expected.fileNameText = written;
        TRowVerdict verdict = checker.Check(expected);
        std::shared_ptr<const TNamedFile> named = NamedFileOf(files, verdict);
        if (findings != nullptr && verdict.result == TCheckResult::Missing)
            TellOfUnreadableName(*findings, row, verdict, named);
        hashList->SetCheck(row, verdict.result, verdict.matchedPath, named);
        totals.Add(verdict.result);
        return true;
    };
    totals.compared = loop.Run(totals.selected, compareRow, CompareRowHook);
    totals.filesNotInList
        = qsizetype(FilesNotInList(files, hashList->RowCount(), [this](qsizetype row) {
              return hashList->At(row).Value();
          }).size());
    ShowCompareSummary(totals, findings ? findings->notes : QString());
}
