#include "CheckWithoutWindow.h"

#include "check/CheckedRows.h"
#include "check/FileProblems.h"
#include "check/ListAsWritten.h"
#include "check/ListedNames.h"
#include "check/MessageQuoting.h"
#include "lists/CheckResults.h"
#include "platform/base/Exception.h"

#include <cerrno>
#include <clocale>
#include <cstring>
#include <deque>
#include <fcntl.h>
#include <langinfo.h>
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

// Whether the locale shows UTF-8 (the messages' quoting shows such names as they are).
bool Utf8Locale()
{
    const char* codeset = ::nl_langinfo(CODESET);
    return codeset != nullptr && std::strcmp(codeset, "UTF-8") == 0;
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
    QByteArray path; // the file handed over; empty when none was found
    int error = 0; // why none was found
};

// Rows waiting between the rows handed over, at most: a long run of missing files is reported as
// it goes, in bounded memory.
constexpr std::size_t kMostPendingRows = 4096;

class TListChecker
{
public:
    TListChecker(
        TDigestPipeline& pipeline, const TCheckOptions& options, std::FILE* out, std::FILE* err)
        : pipeline_(pipeline)
        , options_(options)
        , out_(out)
        , err_(err)
        , utf8Locale_(Utf8Locale())
    {
    }

    // The exit status of this list alone.
    int Check(const QByteArray& list);

private:
    bool Read(const QByteArray& listName, QByteArray bytes);
    bool NextRow();
    void Feed();
    void FinishFront();
    void Report(const TPendingRow& row, TNamedValue named, bool same, const QByteArray& problem);
    int Summarise(const QByteArray& listName) const;
    void Message(QByteArrayView subject, QByteArrayView text) const;
    void PrintRow(QByteArrayView fileName, QByteArrayView verdict) const;
    void Print(QByteArrayView bytes) const;

    TDigestPipeline& pipeline_;
    const TCheckOptions& options_;
    std::FILE* out_;
    std::FILE* err_;
    const bool utf8Locale_;

    // The list in hand, read a block of entries at a time.
    std::optional<TListAsWrittenBlocks> list_;
    digestListArray entries_;
    std::size_t next_ = 0;
    QByteArray folder_;
    std::deque<TPendingRow> pending_;
    std::size_t inFlight_ = 0;
    qsizetype properRows_ = 0;
    qsizetype mismatched_ = 0;
    qsizetype unreadable_ = 0;
    qsizetype verified_ = 0;
};

int TListChecker::Check(const QByteArray& list)
{
    const QByteArray listName = list == "-" ? QByteArray("standard input") : list;
    TListBytes read = ReadListBytes(list);
    if (!read.error.isEmpty()) {
        Message(QuotedForMessage(listName, utf8Locale_), read.error);
        return CheckTrouble;
    }
    if (!Read(listName, std::move(read.bytes)))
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

bool TListChecker::Read(const QByteArray& listName, QByteArray bytes)
{
    try {
        list_.emplace(std::move(bytes));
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

// Hands the rows ahead to the pipeline while it has room, in batches of one file per worker.
void TListChecker::Feed()
{
    if (!pipeline_.WantsBatch() && inFlight_ > 0)
        return;
    while (pipeline_.CanSubmit() && pending_.size() < kMostPendingRows && NextRow()) {
        const std::size_t entry = next_++;
        const QByteArrayView fileName = entries_.FileName(entry);
        const std::optional<TDigestAlgorithm> algorithm = entries_.Algorithm(entry);
        if (!IsVerifiableRow(entries_.Value(entry), algorithm, fileName))
            continue;
        ++properRows_;
        TPendingRow row {entries_.SharedBytes(), entries_.Value(entry), fileName, {}, 0};
        if (NameTooLongForAPath(fileName)) {
            row.error = ENAMETOOLONG;
            pending_.push_back(std::move(row));
            continue;
        }
        const TNameEncoding encoding = list_->Encoding();
        std::vector<QByteArray> candidates = ListedPathCandidates(fileName, encoding, folder_);
        // One candidate is handed over as it is: the digest's failure says when it is missing.
        const TChosenCandidate chosen
            = candidates.size() == 1 ? TChosenCandidate {0, true, 0} : ChooseCandidate(candidates);
        row.error = chosen.error;
        if (chosen.index >= 0) {
            row.path = std::move(candidates[std::size_t(chosen.index)]);
            pipeline_.Submit(row.path.toStdString(), std::uint8_t(*algorithm));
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
            Report(row, row.error == ENOENT ? TNamedValue::NoFile : TNamedValue::Unreadable, false,
                SystemErrorText(row.error));
        } else {
            std::optional<TDigestOutcome> outcome = pipeline_.TakeNext(std::chrono::seconds(1));
            if (!outcome)
                return;
            --inFlight_;
            if (outcome->error)
                std::rethrow_exception(outcome->error);
            if (outcome->value.empty()) {
                const TFileProblem problem = ProblemOfFile(row.path, outcome->messages);
                Report(row, problem.missing ? TNamedValue::NoFile : TNamedValue::Unreadable, false,
                    problem.text);
            } else {
                Report(row, TNamedValue::SameWidth, SameValue(row.value, outcome->value), {});
            }
        }
        pending_.pop_front();
        if (inFlight_ < pipeline_.Workers())
            return; // back to feeding before the workers run dry
    }
}

// The row's result by the rule of every check; here the only file a row is checked against is the
// one it names, as coreutils checks it.
void TListChecker::Report(
    const TPendingRow& row, TNamedValue named, bool same, const QByteArray& problem)
{
    const QByteArrayView fileName = row.fileName;
    switch (DecideResult({same, true, same, named})) {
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
        ++verified_;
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
        {
            QByteArray converted;
            Message(QuotedForMessage(NameUtf8(fileName, list_->Encoding(), converted), utf8Locale_),
                problem);
        }
        if (!options_.status)
            PrintRow(fileName, ": FAILED open or read\n");
        return;
    }
}

// The warnings after a list, in coreutils' order, and the list's exit status.
int TListChecker::Summarise(const QByteArray& listName) const
{
    const QByteArray quotedList = QuotedForMessage(listName, utf8Locale_);
    if (properRows_ == 0) {
        Message(quotedList, "no properly formatted checksum lines found");
        return CheckFailed;
    }
    const qsizetype improper = std::max<qsizetype>(list_->CountableLines() - properRows_, 0);
    if (!options_.status) {
        if (improper > 0)
            Message("WARNING", Plural(improper, "line is", "lines are") + " improperly formatted");
        if (unreadable_ > 0)
            Message("WARNING",
                Plural(unreadable_, "listed file", "listed files") + " could not be read");
        if (mismatched_ > 0)
            Message("WARNING",
                Plural(mismatched_, "computed checksum", "computed checksums") + " did NOT match");
        if (options_.ignoreMissing && verified_ == 0)
            Message(quotedList, "no file was verified");
    }
    const bool failed = mismatched_ > 0 || unreadable_ > 0
        || (options_.ignoreMissing && verified_ == 0) || (options_.strict && improper > 0);
    return failed ? CheckFailed : CheckAllVerified;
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
void TListChecker::PrintRow(QByteArrayView fileName, QByteArrayView verdict) const
{
    const TNameEncoding encoding = list_->Encoding();
    QByteArray converted;
    const QByteArrayView name = NameUtf8(fileName, encoding, converted);
    if (name.contains('\n'))
        Print(PrintedName(fileName, encoding));
    else
        Print(name);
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
    int status = CheckAllVerified;
    const std::vector<QByteArray> standardInput {"-"};
    for (const QByteArray& list : lists.empty() ? standardInput : lists) {
        TListChecker checker(pipeline, options, out, err);
        status = std::max(status, checker.Check(list));
    }
    std::fflush(out);
    return status;
}
