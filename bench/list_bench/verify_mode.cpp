// list_bench verify LIST... [--results FILE [--utf8]]: `orvex --check LIST...` in the window
// without its display: each list loaded in turn, the files its rows name added, digested and
// every loaded row compared, as the menu command "リストで検証" does. One line per digest-list
// row, "value TAB bits TAB fileName TAB matchedFile TAB result" (the cell texts as UTF-8), then
// "rows=N ok=A renamed=B mismatch=C notcomputed=D missing=E unreadable=G seconds=S" with S for
// the whole command (from loading the first list to the last result), then "summary: " and the
// summary line as the window shows it. --results writes the results file as 結果を保存 does, in
// Shift-JIS, or in UTF-8 with --utf8; a question the save would ask goes to standard error,
// answered no.
#include "bench_window.h"
#include "modes.h"

#include <QFile>
#include <exception>
#include <optional>

namespace {

void PrintRows(const THashListModel& list)
{
    QByteArray out;
    for (qsizetype row = 0; row < list.RowCount(); ++row) {
        for (int column = 0; column <= THashListModel::ResultColumn; ++column) {
            out.append(list.CellText(row, column).toUtf8())
                .append(column < THashListModel::ResultColumn ? '\t' : '\n');
        }
    }
    std::fwrite(out.constData(), 1, std::size_t(out.size()), stdout);
}

long long CountOf(const THashListModel& list, TCheckResult result)
{
    long long count = 0;
    for (const THashRow& row : list.Rows())
        count += row.result == result ? 1 : 0;
    return count;
}

struct TVerifyArguments
{
    QList<QByteArray> lists;
    QString results;
    bool utf8 = false;
};

std::optional<TVerifyArguments> ParseArguments(const QStringList& args)
{
    TVerifyArguments parsed;
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--results") && i + 1 < args.size())
            parsed.results = args[++i];
        else if (args[i] == QLatin1String("--utf8"))
            parsed.utf8 = true;
        else
            parsed.lists << QFile::encodeName(args[i]);
    }
    if (parsed.lists.isEmpty() || (parsed.utf8 && parsed.results.isEmpty()))
        return std::nullopt;
    return parsed;
}

int runVerify(const QStringList& args)
{
    const std::optional<TVerifyArguments> arguments = ParseArguments(args);
    if (!arguments) {
        std::fprintf(stderr, "usage: list_bench verify LIST... [--results FILE [--utf8]]\n");
        return 2;
    }
    TBenchWindow window;
    QElapsedTimer timer;
    timer.start();
    // Each list under its own guard, as `orvex --check` verifies them: one that cannot be read is
    // reported (on standard error) and the next one verified.
    window.Form().VerifyListFiles(arguments->lists);
    THashListForm& hashForm = window.HashListForm();
    const THashListModel& list = *hashForm.hashList;
    const double seconds = ElapsedSeconds(timer);
    PrintRows(list);
    std::printf("rows=%lld ok=%lld renamed=%lld mismatch=%lld notcomputed=%lld missing=%lld "
                "unreadable=%lld seconds=%.4f\n",
        static_cast<long long>(list.RowCount()), CountOf(list, TCheckResult::Ok),
        CountOf(list, TCheckResult::Renamed), CountOf(list, TCheckResult::Mismatch),
        CountOf(list, TCheckResult::NotComputed), CountOf(list, TCheckResult::Missing),
        CountOf(list, TCheckResult::Unreadable), seconds);
    std::printf("summary: %s\n", hashForm.SummaryText().toUtf8().constData());
    std::fflush(stdout);
    if (!arguments->results.isEmpty()) {
        try {
            hashForm.SaveResults(arguments->results,
                arguments->utf8 ? TResultsEncoding::Utf8 : TResultsEncoding::ShiftJis);
        } catch (const std::exception& error) {
            std::fprintf(stderr, "%s\n", error.what());
            return 1;
        }
    }
    return window.Errors() > 0 ? 1 : 0;
}

BenchModeRegistration reg("verify", runVerify);

} // namespace
