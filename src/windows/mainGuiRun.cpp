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

// The digests of a run: the selected rows that need a value are handed to the pipeline in list
// order, as far ahead as it has room, and their results taken back in the same order.
class TRunDigests
{
public:
    TRunDigests(const TFileListModel& list, const std::vector<qsizetype>& rows,
        const QComboBox& selector, const TDigestPipelineOptions& options)
        : list_(list)
        , rows_(rows)
        , typeText_(selector.currentText())
        , type_(std::uint8_t(selector.currentIndex()))
        , pipeline_(options)
    {
    }

    const QString& TypeText() const { return typeText_; }

    void Feed()
    {
        if (!pipeline_.WantsBatch())
            return;
        for (std::size_t looked = 0;
             looked < kRowsPerFeed && next_ < rows_.size() && pipeline_.CanSubmit(); ++looked) {
            const qsizetype row = rows_[next_++];
            if (NeedsDigest(row)) {
                pipeline_.Submit(NativePath(list_.At(row)), type_);
                handedOver_.push_back(row);
            }
        }
    }

    // Whether the row was handed to the pipeline: false for a row whose value was already of the
    // chosen type. Asked for each row in turn, after Feed.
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
    bool NeedsDigest(qsizetype row) const
    {
        const TFileRow& current = list_.At(row);
        return current.value.isEmpty() || DigestTypeText(current.type) != typeText_;
    }

    const TFileListModel& list_;
    const std::vector<qsizetype>& rows_;
    const QString typeText_;
    const std::uint8_t type_;
    TDigestPipeline pipeline_;
    std::size_t next_ = 0; // index into rows_ of the next row to look at
    std::deque<qsizetype> handedOver_; // the rows in flight, oldest first
};

void TMainForm::execButtonClick()
{
    if (!MainListOpen())
        return;
    const std::vector<qsizetype> rows = fileListView->SelectedRows();
    if (rows.empty())
        return;
    Q_ASSERT(progressForm_ != nullptr);
    const TMainListGate::THold held(mainListGate_);
    TProgressRowLoop loop(*progressForm_, *this, *fileListView, *fileList, *this);
    // Destroyed first on every way out: files still in flight are abandoned.
    TRunDigests digests(*fileList, rows, *digestComboBox, RunPipelineOptions);
    const auto digestRow
        = [&](qsizetype i) { return DigestRow(rows[std::size_t(i)], digests, *progressForm_); };
    loop.Run(qsizetype(rows.size()), digestRow, RunRowHook);
}

bool TMainForm::DigestRow(
    qsizetype row, TRunDigests& digests, const TGetHashValProcessingForm& progress)
{
    digests.Feed();
    if (!digests.HandedOver(row))
        return true;
    std::optional<TDigestOutcome> outcome = digests.Await(progress);
    if (!outcome)
        return false;
    for (const std::string& message : outcome->messages)
        ShowDigestMessage(message);
    if (outcome->error)
        std::rethrow_exception(outcome->error);
    if (options_->OutputLowerCase())
        std::transform(outcome->value.begin(), outcome->value.end(), outcome->value.begin(),
            [](char c) { return c >= 'A' && c <= 'F' ? char(c - 'A' + 'a') : c; });
    fileList->SetDigest(
        row, QByteArray::fromStdString(outcome->value), DigestTypeIndex(digests.TypeText()));
    return true;
}
