// list_bench verify LISTFILE: the menu command "リストで検証" without its dialog: loads LISTFILE,
// adds the files its rows name, digests them and compares every loaded row. One line per
// digest-list row, "value TAB bits TAB fileName TAB matchedFile TAB result" (the cell texts as
// UTF-8), then "rows=N ok=A renamed=B mismatch=C notcomputed=D missing=E unreadable=G
// seconds=S" with S for the whole command: from loading the list to the last result.
#include "bench_window.h"
#include "modes.h"

#include <exception>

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

int runVerify(const QStringList& args)
{
    if (args.size() != 1) {
        std::fprintf(stderr, "usage: list_bench verify LISTFILE\n");
        return 2;
    }
    TBenchWindow window;
    QElapsedTimer timer;
    timer.start();
    try {
        window.Form().VerifyWithListFile(args[0]);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    const THashListModel& list = *window.HashListForm().hashList;
    const double seconds = ElapsedSeconds(timer);
    PrintRows(list);
    std::printf("rows=%lld ok=%lld renamed=%lld mismatch=%lld notcomputed=%lld missing=%lld "
                "unreadable=%lld seconds=%.4f\n",
        static_cast<long long>(list.RowCount()), CountOf(list, TCheckResult::Ok),
        CountOf(list, TCheckResult::Renamed), CountOf(list, TCheckResult::Mismatch),
        CountOf(list, TCheckResult::NotComputed), CountOf(list, TCheckResult::Missing),
        CountOf(list, TCheckResult::Unreadable), seconds);
    return 0;
}

BenchModeRegistration reg("verify", runVerify);

} // namespace
