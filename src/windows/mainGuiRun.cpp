// The main window's digest run. It digests on the worker threads of a digest pipeline and writes
// the results here, on the user-interface thread, in list order, keeping the message pump running
// while it waits.
#include "mainGui.h"
#include "platform/text/NativeNames.h"
#include "platform/widgets/Application.h"
#include "windows/Processing.h"

#include <QComboBox>
#include <QProgressBar>
#include <QPushButton>
#include <algorithm>
#include <deque>
#include <optional>

namespace {

// The path a row's file is opened by: the native bytes of the file system.
std::string NativePath(const TFileRow& row)
{
    return row.path.toStdString();
}

// Each failure the digest core reports becomes a plain message box. A message holds the path's
// native bytes after an ASCII text, so the path is shown as its cell shows it.
void ShowDigestMessage(const std::string& text)
{
    Application().Dialogs().ShowMessage(NativeNameText(text));
}

// How long the run waits for a result before it lets messages run again; the pump itself runs
// at most every 15 ms, so waits this short keep its passes close to that.
constexpr std::chrono::milliseconds kResultWait {2};

// Selected rows looked at per feeding, so that a long stretch of rows that need no digest does
// not hold up the pump.
constexpr std::size_t kRowsPerFeed = 256;

} // namespace

// The digests of a run: the rows of its jobs that need a value are handed to the pipeline in list
// order, as far ahead as it has room, and their results taken back in the same order.
class TRunDigests
{
public:
    TRunDigests(const TFileListModel& list, const std::vector<TDigestJob>& jobs,
        const TDigestPipelineOptions& options)
        : list_(list)
        , jobs_(jobs)
        , pipeline_(options)
    {
    }

    void Feed()
    {
        if (!pipeline_.WantsBatch())
            return;
        for (std::size_t looked = 0;
             looked < kRowsPerFeed && next_ < jobs_.size() && pipeline_.CanSubmit(); ++looked) {
            const TDigestJob& job = jobs_[next_++];
            if (NeedsDigest(job)) {
                pipeline_.Submit(NativePath(list_.At(job.row)), job.type, job.bits);
                handedOver_.push_back(job.row);
            }
        }
    }

    // Whether the row was handed to the pipeline: false for a row whose value was already of the
    // job's type. Asked for each job in turn, after Feed.
    bool HandedOver(qsizetype row) const
    {
        return !handedOver_.empty() && handedOver_.front() == row;
    }

    // The result of the oldest row handed over, waited for with the message pump running;
    // nothing when the progress window's Cancel button was pressed meanwhile.
    std::optional<TDigestOutcome> Await(const TGetHashValProcessingForm& progress)
    {
        for (;;) {
            if (std::optional<TDigestOutcome> outcome = pipeline_.TakeNext(kResultWait)) {
                handedOver_.pop_front();
                return outcome;
            }
            Application().ProcessMessages();
            if (!progress.GoOn())
                return std::nullopt;
            Feed();
        }
    }

private:
    bool NeedsDigest(const TDigestJob& job) const
    {
        const TFileRow& current = list_.At(job.row);
        if (current.value.isEmpty() || current.type != job.type)
            return true;
        const unsigned bits = job.bits != 0 ? job.bits : DigestAlgorithmTable[job.type].bits;
        return quint64(current.value.size()) * 4 != bits;
    }

    const TFileListModel& list_;
    const std::vector<TDigestJob>& jobs_;
    TDigestPipeline pipeline_;
    std::size_t next_ = 0; // index into jobs_ of the next job to look at
    std::deque<qsizetype> handedOver_; // the rows in flight, oldest first
};

void TMainForm::execButtonClick()
{
    if (!MainListOpen())
        return;
    const std::vector<qsizetype> rows = fileListView->SelectedRows();
    if (rows.empty())
        return;
    const auto type = std::uint8_t(digestComboBox->currentIndex());
    std::vector<TDigestJob> jobs;
    jobs.reserve(rows.size());
    for (const qsizetype row : rows)
        jobs.push_back({row, type});
    const TMainListGate::THold held(mainListGate_);
    RunDigestJobs(jobs, [](qsizetype, const std::vector<std::string>& messages) {
        for (const std::string& message : messages)
            ShowDigestMessage(message);
    });
}

bool TMainForm::RunDigestJobs(const std::vector<TDigestJob>& jobs, const TDigestFailures& failed)
{
    Q_ASSERT(progressForm_ != nullptr);
    TProgressRowLoop loop(*progressForm_, *this, *fileListView, *fileList, *this);
    // Destroyed first on every way out: files still in flight are abandoned.
    TRunDigests digests(*fileList, jobs, RunPipelineOptions);
    const auto digestRow = [&](qsizetype i) {
        return DigestRow(jobs[std::size_t(i)], digests, *progressForm_, failed);
    };
    return loop.Run(qsizetype(jobs.size()), digestRow, RunRowHook) == qsizetype(jobs.size());
}

bool TMainForm::DigestRow(const TDigestJob& job, TRunDigests& digests,
    const TGetHashValProcessingForm& progress, const TDigestFailures& failed)
{
    digests.Feed();
    if (!digests.HandedOver(job.row))
        return true;
    std::optional<TDigestOutcome> outcome = digests.Await(progress);
    if (!outcome)
        return false;
    if (!outcome->messages.empty())
        failed(job.row, outcome->messages);
    if (outcome->error)
        std::rethrow_exception(outcome->error);
    if (options_->OutputLowerCase())
        std::transform(outcome->value.begin(), outcome->value.end(), outcome->value.begin(),
            [](char c) { return c >= 'A' && c <= 'F' ? char(c - 'A' + 'a') : c; });
    fileList->SetDigest(job.row, QByteArray::fromStdString(outcome->value), job.type);
    return true;
}
