#include "CheckWithoutWindow.h"

#include "check/CheckedRows.h"
#include "check/FileProblems.h"
#include "check/InferredAlgorithms.h"
#include "check/ListAsWritten.h"
#include "check/ListedNames.h"
#include "check/MessageQuoting.h"
#include "digest/DigestComponentSet.h"
#include "lists/CheckResults.h"
#include "platform/base/Exception.h"

#include <QByteArrayList>
#include <array>
#include <cerrno>
#include <clocale>
#include <cstring>
#include <deque>
#include <fcntl.h>
#include <langinfo.h>
#include <numeric>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A list read whole, or the error that stopped its reading.
struct TListBytes
{
    QByteArray bytes;
    QByteArray error;
};

TListBytes ReadListBytes(const QByteArray& list)
{
    const bool standardInput = list == "-";
    const int handle
        = standardInput ? STDIN_FILENO : ::open(list.constData(), O_RDONLY | O_CLOEXEC);
    if (handle < 0)
        return {{}, SystemErrorText(errno)};
    TListBytes result;
    // A file's size known, its bytes are read into one block of that size, not a growing one.
    struct stat info
    {
    };
    if (::fstat(handle, &info) == 0 && S_ISREG(info.st_mode))
        result.bytes.reserve(qsizetype(info.st_size));
    char block[65536];
    for (;;) {
        const ssize_t read = ::read(handle, block, sizeof block);
        if (read > 0) {
            result.bytes.append(block, read);
        } else if (read == 0) {
            break;
        } else if (errno != EINTR) {
            result = {{}, QByteArrayLiteral("read error")};
            break;
        }
    }
    if (!standardInput)
        ::close(handle);
    return result;
}

// The folder that a list's relative names are taken in: the list's own; standard input's names
// are taken in the current folder, as they are.
QByteArray ListFolder(const QByteArray& list)
{
    if (list == "-")
        return {};
    const qsizetype slash = list.lastIndexOf('/');
    return slash < 0 ? QByteArray() : slash == 0 ? QByteArray("/") : list.first(slash);
}

QByteArray Plural(qsizetype count, const char* one, const char* many)
{
    return QByteArray::number(count) + ' ' + (count == 1 ? one : many);
}

// One row waiting for its line in list order: its file handed to the pipeline, or none found.
// Its value and name are views of its block's entries, which it holds, so that a long name is
// not copied.
struct TPendingRow
{
    QByteArray entries;
    QByteArrayView value;
    QByteArrayView fileName;
    // The name as the report prints it when that is not the list's bytes: the UTF-8 text of a
    // Shift-JIS name, when that text named the file opened.
    QByteArray printedAs;
    QByteArray path; // the file handed over; empty when none was found
    int error = 0; // why none was found
    TDigestAlgorithm algorithm = TDigestAlgorithm::MD5; // what the file is digested with
    bool inferred = false; // the line states no algorithm: others of its width may be tried
};

// Rows waiting between the rows handed over, at most: a long run of missing files is reported as
// it goes, in bounded memory.
constexpr std::size_t kMostPendingRows = 4096;

// What a row's check found: its result by the rule of every check, and for a file that could not
// be verified, why.
struct TRowFinding
{
    TNamedValue named = TNamedValue::SameWidth;
    bool same = false;
    QByteArray problem;
    int error = 0; // the system's error number of the problem, if it has one
};

class TListChecker
{
public:
    TListChecker(TDigestPipeline& pipeline, const TCheckOptions& options,
        const TDigestComponents& components, std::FILE* out, std::FILE* err)
        : pipeline_(pipeline)
        , options_(options)
        , components_(components)
        , out_(out)
        , err_(err)
        , utf8Locale_(Utf8Locale())
    {
    }

    // The exit status of this list alone.
    int Check(const QByteArray& list);

private:
    bool Read(const QByteArray& list, const QByteArray& listName, QByteArray bytes);
    bool NextRow();
    void Feed();
    TDigestAlgorithm AlgorithmOfRow(std::size_t entry, const QByteArray& path);
    void FinishFront();
    TRowFinding FindingOfDigest(TPendingRow& row, const TDigestOutcome& outcome);
    void Report(const TPendingRow& row, const TRowFinding& finding);
    // The report of the list's checker: the one its rows' algorithms all have, else coreutils'.
    TCheckerReport ListReport() const;
    QByteArray ImproperText(qsizetype improper) const;
    int Summarise(const QByteArray& listName) const;
    void Warn(const QByteArray& text) const;
    void Message(QByteArrayView subject, QByteArrayView text) const;
    void PrintRow(QByteArrayView printed, QByteArrayView verdict) const;
    void Print(QByteArrayView bytes) const;

    TDigestPipeline& pipeline_;
    const TCheckOptions& options_;
    const TDigestComponents components_; // for the tries of other algorithms, on this thread
    std::FILE* out_;
    std::FILE* err_;
    const bool utf8Locale_;

    // The list in hand, read a block of entries at a time.
    std::optional<TListAsWrittenBlocks> list_;
    QByteArray listName_;
    digestListArray entries_;
    std::size_t next_ = 0;
    QByteArray folder_;
    std::deque<TPendingRow> pending_;
    std::size_t inFlight_ = 0;
    TDigestOutcome outcome_; // the last one taken, its storage reused for the next
    TInferredAlgorithms inferred_;
    qsizetype properRows_ = 0;
    qsizetype mismatched_ = 0;
    qsizetype unreadable_ = 0;
    qsizetype verified_ = 0;
    // Rows checked with an algorithm of each report.
    std::array<qsizetype, 3> rowsOfReport_ {};
};

int TListChecker::Check(const QByteArray& list)
{
    const QByteArray listName = list == "-" ? QByteArray("standard input") : list;
    listName_ = listName;
    TListBytes read = ReadListBytes(list);
    if (!read.error.isEmpty()) {
        Message(QuotedForMessage(listName, utf8Locale_), read.error);
        return CheckTrouble;
    }
    if (!Read(list, listName, std::move(read.bytes)))
        return CheckTrouble;
    folder_ = ListFolder(list);
    bool rowsLeft = true;
    while (rowsLeft || !pending_.empty()) {
        Feed();
        FinishFront();
        rowsLeft = NextRow();
    }
    return Summarise(listName);
}

bool TListChecker::Read(const QByteArray& list, const QByteArray& listName, QByteArray bytes)
{
    try {
        list_.emplace(std::move(bytes), ListFactsOfPath(list, options_.algorithm));
        return true;
    } catch (const Exception& error) {
        Message(
            QuotedForMessage(listName, utf8Locale_), QByteArray::fromStdString(error.Message()));
        return false;
    }
}

// Whether an entry is left to look at, the next block read when this one is done.
bool TListChecker::NextRow()
{
    while (next_ >= entries_.size()) {
        if (!list_->Next(entries_))
            return false;
        next_ = 0;
    }
    return true;
}

// The algorithm a row's file is digested with: its own when its line states it, else the list's
// for its width, which the first file of a width that several algorithms share is tried for.
TDigestAlgorithm TListChecker::AlgorithmOfRow(std::size_t entry, const QByteArray& path)
{
    const TDigestAlgorithm readAs = *entries_.Algorithm(entry);
    if (entries_.AlgorithmStated(entry))
        return readAs;
    const quint64 bits = entries_.Bits(entry);
    if (!path.isEmpty() && inferred_.WantsProbe(bits)) {
        inferred_.Probed(bits,
            AlgorithmGivingValue(path.toStdString(), entries_.Value(entry),
                TInferredAlgorithms::OfWidth(bits), components_));
    }
    return inferred_.First(readAs, bits);
}

// Hands the rows ahead to the pipeline while it has room, in batches of one file per worker.
void TListChecker::Feed()
{
    if (!pipeline_.WantsBatch() && inFlight_ > 0)
        return;
    while (pipeline_.CanSubmit() && pending_.size() < kMostPendingRows && NextRow()) {
        const std::size_t entry = next_++;
        const QByteArrayView fileName = entries_.FileName(entry);
        const std::optional<TDigestAlgorithm> algorithm = entries_.Algorithm(entry);
        const TNameForm form = entries_.NameForm(entry);
        // A line the checksum-line grammar read is a checksum line, an empty name too ("SHA256 ()
        // = ..."), which names no file that is there.
        const bool verifiable = form == TNameForm::AsWritten
            ? algorithm.has_value()
            : IsVerifiableRow(entries_.Value(entry), algorithm, fileName, form);
        if (!verifiable)
            continue;
        ++properRows_;
        TPendingRow row {entries_.SharedBytes(), entries_.Value(entry), fileName, {}, 0};
        if (NameTooLongForAPath(fileName)) {
            row.error = ENAMETOOLONG;
            pending_.push_back(std::move(row));
            continue;
        }
        const TNameEncoding encoding = list_->Encoding();
        std::size_t converted = 0;
        std::vector<QByteArray> candidates
            = ListedPathCandidates(fileName, encoding, folder_, form, &converted);
        // One candidate is handed over as it is: the digest's failure says when it is missing.
        const TChosenCandidate chosen = candidates.size() == 1 ? TChosenCandidate {0, true, 0}
            : candidates.empty() ? TChosenCandidate {-1, false, ENOENT}
                                 : ChooseCandidate(candidates);
        row.error = chosen.error;
        if (chosen.index >= 0)
            row.path = std::move(candidates[std::size_t(chosen.index)]);
        // The name printed is the name of the file opened (coreutils prints the list's bytes).
        if (chosen.index >= 0 && std::size_t(chosen.index) < converted)
            row.printedAs = NameUtf8(ListedName(fileName, form), encoding);
        row.inferred = !entries_.AlgorithmStated(entry);
        row.algorithm = AlgorithmOfRow(entry, row.path);
        if (!row.path.isEmpty()) {
            const quint64 bits = entries_.Bits(entry);
            const bool ownLength = bits != DigestAlgorithmRow(row.algorithm).bits;
            pipeline_.Submit(std::string_view(row.path.constData(), std::size_t(row.path.size())),
                std::uint8_t(row.algorithm), ownLength ? std::uint16_t(bits) : std::uint16_t(0));
            ++inFlight_;
        }
        pending_.push_back(std::move(row));
    }
}

void TListChecker::FinishFront()
{
    while (!pending_.empty()) {
        TPendingRow& row = pending_.front();
        if (row.path.isEmpty()) {
            Report(row,
                {row.error == ENOENT ? TNamedValue::NoFile : TNamedValue::Unreadable, false,
                    SystemErrorText(row.error), row.error});
        } else {
            if (!pipeline_.TakeNext(outcome_, std::chrono::seconds(1)))
                return;
            --inFlight_;
            if (outcome_.error)
                std::rethrow_exception(outcome_.error);
            Report(row, FindingOfDigest(row, outcome_));
        }
        pending_.pop_front();
        if (inFlight_ < pipeline_.Workers())
            return; // back to feeding before the workers run dry
    }
}

// A value that does not match, where the line states no algorithm, is tried with the others of
// its width; the one that matches becomes the list's.
TRowFinding TListChecker::FindingOfDigest(TPendingRow& row, const TDigestOutcome& outcome)
{
    if (outcome.value.empty()) {
        const TFileProblem problem = ProblemOfFile(row.path, outcome.messages);
        return {problem.missing ? TNamedValue::NoFile : TNamedValue::Unreadable, false,
            problem.text, problem.error};
    }
    bool same = SameValue(row.value, outcome.value);
    if (!same && row.inferred) {
        const quint64 bits = quint64(row.value.size()) * 4;
        if (const std::optional<TDigestAlgorithm> shown
            = AlgorithmGivingValue(row.path.toStdString(), row.value,
                inferred_.Others(row.algorithm, bits), components_)) {
            inferred_.Shown(bits, *shown);
            row.algorithm = *shown;
            same = true;
        }
    }
    return {TNamedValue::SameWidth, same, {}};
}

// The row's result by the rule of every check; here the only file a row is checked against is the
// one it names, as coreutils checks it.
void TListChecker::Report(const TPendingRow& row, const TRowFinding& finding)
{
    const QByteArrayView fileName = row.printedAs.isEmpty() ? row.fileName : row.printedAs;
    // A file that matched with none of the width's algorithms counts as the list's.
    const TDigestAlgorithm algorithm = row.inferred && !finding.same
        ? inferred_.First(row.algorithm, quint64(row.value.size()) * 4)
        : row.algorithm;
    const TCheckerReport report = DigestAlgorithmRow(algorithm).checkReport;
    ++rowsOfReport_[std::size_t(report)];
    const bool same = finding.same;
    switch (DecideResult({same, true, same, finding.named})) {
    case TCheckResult::None:
    case TCheckResult::NotComputed:
        Q_UNREACHABLE();
        return;
    case TCheckResult::Ok:
        ++verified_;
        if (!options_.quiet && !options_.status)
            PrintRow(fileName, ": OK\n");
        return;
    case TCheckResult::Renamed:
    case TCheckResult::Mismatch:
        // Not verified: coreutils says "no file was verified" of a list whose files all differ.
        ++mismatched_;
        if (!options_.status)
            PrintRow(fileName, ": FAILED\n");
        return;
    case TCheckResult::Missing:
        if (options_.ignoreMissing)
            return;
        [[fallthrough]];
    case TCheckResult::Unreadable:
        ++unreadable_;
        if (report == TCheckerReport::B3sum) {
            if (options_.status)
                return;
            const QByteArray reason = finding.error != 0
                ? finding.problem + " (os error " + QByteArray::number(finding.error) + ')'
                : finding.problem;
            PrintRow(fileName, ": FAILED (" + reason + ")\n");
            return;
        }
        if (report == TCheckerReport::Xxhsum) {
            if (options_.status)
                return;
            Print(listName_ + ':' + QByteArray::number(list_->LineOf(row.value, row.fileName))
                + ": Could not open or read '" + fileName.toByteArray() + "': " + finding.problem
                + ".\n");
            return;
        }
        Message(QuotedForMessage(fileName, utf8Locale_), finding.problem);
        if (!options_.status)
            PrintRow(fileName, ": FAILED open or read\n");
        return;
    }
}

// coreutils' warning, with the algorithms the program does not compute named after it.
QByteArray TListChecker::ImproperText(qsizetype improper) const
{
    QByteArray text = Plural(improper, "line is", "lines are") + " improperly formatted";
    QByteArrayList tags;
    qsizetype foreign = 0;
    for (const digestListArray::TForeignLines& counted : list_->ForeignLines()) {
        tags << counted.tag;
        foreign += counted.lines;
    }
    if (foreign > 0)
        text += ", " + QByteArray::number(foreign) + " of them of an algorithm not supported ("
            + tags.join(", ") + ')';
    return text;
}

// The warnings after a list, in coreutils' order, and the list's exit status.
int TListChecker::Summarise(const QByteArray& listName) const
{
    const QByteArray quotedList = QuotedForMessage(listName, utf8Locale_);
    if (properRows_ == 0) {
        Message(quotedList, "no properly formatted checksum lines found");
        if (!list_->ForeignLines().isEmpty() && !options_.status)
            Warn(ImproperText(list_->CountableLines()));
        return CheckFailed;
    }
    const qsizetype improper = std::max<qsizetype>(list_->CountableLines() - properRows_, 0);
    if (!options_.status) {
        if (improper > 0)
            Warn(ImproperText(improper));
        // b3sum gives no counts: its lines said it all.
        const bool counts = ListReport() != TCheckerReport::B3sum;
        if (unreadable_ > 0 && counts)
            Warn(Plural(unreadable_, "listed file", "listed files") + " could not be read");
        if (mismatched_ > 0 && counts)
            Warn(Plural(mismatched_, "computed checksum", "computed checksums") + " did NOT match");
        if (options_.ignoreMissing && verified_ == 0)
            Message(quotedList, "no file was verified");
    }
    const bool failed = mismatched_ > 0 || unreadable_ > 0
        || (options_.ignoreMissing && verified_ == 0) || (options_.strict && improper > 0);
    return failed ? CheckFailed : CheckAllVerified;
}

TCheckerReport TListChecker::ListReport() const
{
    const qsizetype rows
        = std::accumulate(rowsOfReport_.begin(), rowsOfReport_.end(), qsizetype(0));
    for (std::size_t report = 0; report < rowsOfReport_.size(); ++report)
        if (rows > 0 && rowsOfReport_[report] == rows)
            return TCheckerReport(report);
    return TCheckerReport::Coreutils;
}

// A warning as coreutils gives it, on standard error; as xxhsum gives it, on standard output.
void TListChecker::Warn(const QByteArray& text) const
{
    if (ListReport() == TCheckerReport::Xxhsum)
        Print(text + '\n');
    else
        Message("WARNING", text);
}

// A message on standard error after what standard output holds so far, so that both read in
// order when they go to one place. Written in one piece, unless it names a long name, which is
// not copied once more for it.
void TListChecker::Message(QByteArrayView subject, QByteArrayView text) const
{
    std::fflush(out_);
    constexpr qsizetype MostCopied = 65536;
    const QByteArrayView pieces[] = {"orvex: ", subject, ": ", text, "\n"};
    if (subject.size() < MostCopied) {
        QByteArray line;
        for (const QByteArrayView piece : pieces)
            line += piece;
        std::fwrite(line.constData(), 1, std::size_t(line.size()), err_);
    } else {
        for (const QByteArrayView piece : pieces)
            std::fwrite(piece.data(), 1, std::size_t(piece.size()), err_);
    }
    std::fflush(err_);
}

// A row's line: its name as sha256sum -c prints it, then the verdict.
void TListChecker::PrintRow(QByteArrayView printed, QByteArrayView verdict) const
{
    if (printed.contains('\n'))
        Print(PrintedName(printed));
    else
        Print(printed);
    Print(verdict);
}

void TListChecker::Print(QByteArrayView bytes) const
{
    std::fwrite(bytes.data(), 1, std::size_t(bytes.size()), out_);
}

} // namespace

int CheckListsWithoutWindow(const std::vector<QByteArray>& lists, const TCheckOptions& options,
    std::FILE* out, std::FILE* err, const TDigestPipelineOptions& pipelineOptions)
{
    // The system's error texts in the user's language, as coreutils gives them.
    std::setlocale(LC_ALL, "");
    TDigestPipeline pipeline(pipelineOptions);
    const TDigestComponentSet components;
    int status = CheckAllVerified;
    const std::vector<QByteArray> standardInput {"-"};
    for (const QByteArray& list : lists.empty() ? standardInput : lists) {
        TListChecker checker(pipeline, options, components.All(), out, err);
        status = std::max(status, checker.Check(list));
    }
    std::fflush(out);
    return status;
}
