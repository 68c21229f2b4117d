#include "DigestWithoutWindow.h"

#include "check/FileProblems.h"
#include "check/FolderFiles.h"
#include "check/MessageQuoting.h"
#include "digest/DigestComponentSet.h"
#include "lists/ListWriters.h"

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <deque>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// One line of the output to come: a file to digest (its name as it is written), standard input, or
// a path that could not be looked up.
struct TDigestItem
{
    QByteArray name;
    bool standardInput = false;
    int error = 0;
};

// The digest of standard input, read to its end on this thread; empty when a read fails.
std::string DigestOfStandardInput(TDigestAlgorithm algorithm, TDCP_hash& component)
{
    if (!SetDigestBits(algorithm, component, DigestAlgorithmRow(algorithm).bits))
        return {};
    component.Initialize();
    std::unique_ptr<char[]> block(new char[65536]);
    for (;;) {
        const ssize_t read = ::read(STDIN_FILENO, block.get(), 65536);
        if (read > 0)
            component.AddBytes(block.get(), uint32_t(read));
        else if (read == 0)
            break;
        else if (errno != EINTR) {
            component.Wipe();
            return {};
        }
    }
    uint8_t digest[LongestDigestBytes + 1];
    component.Finalize(digest);
    return UpperHex(digest, std::size_t(component.HashSize()) / 8);
}

class TDigestPrinter
{
public:
    TDigestPrinter(TDigestAlgorithm algorithm, bool tag, std::FILE* out, std::FILE* err)
        : algorithm_(algorithm)
        , layout_(tag || DigestAlgorithmRow(algorithm).layout == TListLayout::Tagged
                  ? TListLayout::Tagged
                  : TListLayout::Gnu)
        , out_(out)
        , err_(err)
        , utf8Locale_(Utf8Locale())
    {
    }

    void Line(const QByteArray& name, const std::string& upperValue)
    {
        // The hex digits in lower case, in storage kept from line to line.
        lowerValue_.resize(qsizetype(upperValue.size()));
        std::transform(upperValue.begin(), upperValue.end(), lowerValue_.begin(), [](char digit) {
            return digit >= 'A' && digit <= 'F' ? char(digit + ('a' - 'A')) : digit;
        });
        QByteArray line = DigestLine(lowerValue_, name, algorithm_, layout_);
        line += '\n';
        std::fwrite(line.constData(), 1, std::size_t(line.size()), out_);
    }

    void Problem(const QByteArray& name, const QByteArray& text) const
    {
        std::fflush(out_);
        const QByteArray line
            = "orvex: " + QuotedForMessage(name, utf8Locale_) + ": " + text + '\n';
        std::fwrite(line.constData(), 1, std::size_t(line.size()), err_);
        std::fflush(err_);
    }

private:
    TDigestAlgorithm algorithm_;
    TListLayout layout_;
    std::FILE* out_;
    std::FILE* err_;
    bool utf8Locale_;
    QByteArray lowerValue_;
};

// The items of the output in order, each file submitted to the pipeline as soon as it is known
// and there is room, and each line printed as soon as the lines before it are: the digests begin
// while the folders are still being walked.
class TDigestRun
{
public:
    TDigestRun(TDigestAlgorithm algorithm, TDigestPrinter& printer,
        const TDigestPipelineOptions& pipelineOptions)
        : algorithm_(algorithm)
        , printer_(printer)
        , pipeline_(pipelineOptions)
    {
    }

    // One item more; every so often the files so far are handed to the workers and the lines
    // that are ready printed, without waiting for any.
    void Add(TDigestItem item)
    {
        items_.push_back(std::move(item));
        if (items_.size() - fed_ >= kHandOverEvery || !pipeline_.CanSubmit()) {
            Submit();
            while (!items_.empty() && PrintFront(false)) { }
        }
    }

    // Every line printed, waiting for the digests still to come; the exit status.
    int Finish()
    {
        while (!items_.empty()) {
            Submit();
            PrintFront(true);
        }
        return status_;
    }

private:
    // Files added between two hand-overs to the workers while paths are still being added.
    static constexpr std::size_t kHandOverEvery = 32;

    void Submit()
    {
        for (; fed_ < items_.size() && pipeline_.CanSubmit(); ++fed_) {
            TDigestItem& item = items_[fed_];
            if (item.error == 0 && !item.standardInput)
                pipeline_.Submit(
                    std::string_view(item.name.constData(), std::size_t(item.name.size())),
                    std::uint8_t(algorithm_));
        }
    }

    // Prints the first item's line; false when it is a digest not done yet and `wait` is false.
    bool PrintFront(bool wait)
    {
        TDigestItem& item = items_.front();
        if (item.error != 0) {
            printer_.Problem(item.name, SystemErrorText(item.error));
            status_ = 1;
        } else if (item.standardInput) {
            const std::string value
                = DigestOfStandardInput(algorithm_, *components_.All()[std::size_t(algorithm_)]);
            if (value.empty()) {
                printer_.Problem(item.name, SystemErrorText(errno));
                status_ = 1;
            } else {
                printer_.Line(item.name, value);
            }
        } else {
            bool taken = pipeline_.TakeNext(outcome_, std::chrono::nanoseconds(0));
            while (wait && !taken)
                taken = pipeline_.TakeNext(outcome_, std::chrono::seconds(1));
            if (!taken)
                return false;
            if (outcome_.error)
                std::rethrow_exception(outcome_.error);
            if (outcome_.value.empty()) {
                printer_.Problem(item.name, ProblemOfFile(item.name, outcome_.messages).text);
                status_ = 1;
            } else {
                printer_.Line(item.name, outcome_.value);
            }
        }
        items_.pop_front();
        fed_ = fed_ > 0 ? fed_ - 1 : 0;
        return true;
    }

    TDigestAlgorithm algorithm_;
    TDigestPrinter& printer_;
    TDigestPipeline pipeline_;
    const TDigestComponentSet components_;
    std::deque<TDigestItem> items_;
    std::size_t fed_ = 0; // the items looked at for submitting, from the front
    TDigestOutcome outcome_; // the last one taken, its storage reused for the next
    int status_ = 0;
};

} // namespace

int DigestPathsWithoutWindow(const std::vector<QByteArray>& paths, TDigestAlgorithm algorithm,
    bool tag, std::FILE* out, std::FILE* err, const TDigestPipelineOptions& pipelineOptions)
{
    // The system's error texts in the user's language, as coreutils gives them.
    std::setlocale(LC_ALL, "");
    TDigestPrinter printer(algorithm, tag, out, err);
    TDigestRun run(algorithm, printer, pipelineOptions);
    // Each path, or the files of a folder in the order a drop walks them (every folder entered
    // once for all the paths).
    TEnteredFolders entered;
    for (const QByteArray& path : paths) {
        if (path == "-") {
            run.Add({path, true});
            continue;
        }
        struct stat info
        {
        };
        if (::stat(path.constData(), &info) != 0)
            run.Add({path, false, errno});
        else if (!S_ISDIR(info.st_mode))
            run.Add({path});
        else
            WalkFolderFiles(path.endsWith('/') ? path : path + '/', {info.st_dev, info.st_ino},
                entered, [&run](QByteArray file) { run.Add({std::move(file)}); });
    }
    const int status = run.Finish();
    std::fflush(out);
    return status;
}
