// list_bench load FILE: loads FILE into the digest list window as "リスト読み込み(&L)" does:
// "rows=N seconds=S bytes_per_row=B", B being the growth of the resident set per row. A line
// before it gives the file's size and the peak growth of the resident set during the load.
#include "bench_window.h"
#include "modes.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <exception>

namespace {

int runLoad(const QStringList& args)
{
    if (args.size() != 1) {
        std::fprintf(stderr, "usage: list_bench load FILE\n");
        return 2;
    }
    TBenchWindow window;
    THashListModel& list = *window.HashListForm().hashList;
    const qint64 before = ResidentBytes();
    QElapsedTimer timer;
    timer.start();
    try {
        window.Form().LoadDigestListIntoWindow(args[0]);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    QCoreApplication::processEvents();
    const double seconds = ElapsedSeconds(timer);
    const qint64 grown = ResidentBytes() - before;
    const qint64 rows = list.RowCount();
    std::printf("file_bytes=%lld peak_growth_bytes=%lld\n",
        static_cast<long long>(QFileInfo(args[0]).size()),
        static_cast<long long>(PeakResidentBytes() - before));
    std::printf("rows=%lld seconds=%.4f bytes_per_row=%lld\n", static_cast<long long>(rows),
        seconds, static_cast<long long>(rows > 0 ? grown / rows : 0));
    return 0;
}

BenchModeRegistration reg("load", runLoad);

} // namespace
