#include "DigestWithoutWindow.h"

#include "check/FileProblems.h"
#include "check/MessageQuoting.h"
#include "digest/DigestComponentSet.h"
#include "lists/FileAdding.h"
#include "lists/ListWriters.h"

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
    bool submitted = false;
};

// The items the paths give, in order: each path, or the files of a folder in the order a drop
// walks them (every folder entered once for all the paths).
std::deque<TDigestItem> ItemsOfPaths(const std::vector<QByteArray>& paths)
{
    std::deque<TDigestItem> items;
    TFileListModel walked;
    TFileAdder adder(walked, [] { return true; });
    for (const QByteArray& path : paths) {
        if (path == "-") {
            items.push_back({path, true});
            continue;
        }
        struct stat info
        {
        };
        if (::stat(path.constData(), &info) != 0) {
            items.push_back({path, false, errno});
            continue;
        }
        if (!S_ISDIR(info.st_mode)) {
            items.push_back({path});
            continue;
        }
        const qsizetype first = walked.RowCount();
        adder.AddFolderFiles(path.endsWith('/') ? path : path + '/');
        for (qsizetype row = first; row < walked.RowCount(); ++row)
            items.push_back({walked.At(row).path});
    }
    return items;
}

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

    void Line(const QByteArray& name, const std::string& upperValue) const
    {
        const QByteArray line
            = DigestLine(QByteArray::fromStdString(upperValue).toLower(), name, algorithm_, layout_)
            + '\n';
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
};

} // namespace

int DigestPathsWithoutWindow(const std::vector<QByteArray>& paths, TDigestAlgorithm algorithm,
    bool tag, std::FILE* out, std::FILE* err, const TDigestPipelineOptions& pipelineOptions)
{
    // The system's error texts in the user's language, as coreutils gives them.
    std::setlocale(LC_ALL, "");
    const TDigestPrinter printer(algorithm, tag, out, err);
    std::deque<TDigestItem> items = ItemsOfPaths(paths);
    TDigestPipeline pipeline(pipelineOptions);
    const TDigestComponentSet components;
    int status = 0;
    std::size_t fed = 0; // the items looked at for submitting, from the front
    while (!items.empty()) {
        for (; fed < items.size() && pipeline.CanSubmit(); ++fed) {
            TDigestItem& item = items[fed];
            if (item.error == 0 && !item.standardInput) {
                pipeline.Submit(item.name.toStdString(), std::uint8_t(algorithm));
                item.submitted = true;
            }
        }
        const TDigestItem item = std::move(items.front());
        items.pop_front();
        --fed;
        if (item.error != 0) {
            printer.Problem(item.name, SystemErrorText(item.error));
            status = 1;
        } else if (item.standardInput) {
            const std::string value
                = DigestOfStandardInput(algorithm, *components.All()[std::size_t(algorithm)]);
            if (value.empty()) {
                printer.Problem(item.name, SystemErrorText(errno));
                status = 1;
            } else {
                printer.Line(item.name, value);
            }
        } else {
            std::optional<TDigestOutcome> outcome;
            while (!(outcome = pipeline.TakeNext(std::chrono::seconds(1)))) { }
            if (outcome->error)
                std::rethrow_exception(outcome->error);
            if (outcome->value.empty()) {
                printer.Problem(item.name, ProblemOfFile(item.name, outcome->messages).text);
                status = 1;
            } else {
                printer.Line(item.name, outcome->value);
            }
        }
    }
    std::fflush(out);
    return status;
}
