// list_bench load FILE [--stop-after MS]: loads FILE into the digest list window as
// "リスト読み込み(&L)" does: "rows=N seconds=S bytes_per_row=B", B being the growth of the
// resident set per row. A line before it gives the file's size and the peak growth of the
// resident set during the load. With --stop-after, 中止 of the adding window is pressed MS
// milliseconds after the load began, and the last line is "rows=N stopped_seconds=S", S from the
// moment 中止 was due to the load's end (a click waits for a pass of the message pump as well).
#include "bench_window.h"
#include "modes.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTimer>
#include <algorithm>
#include <exception>

namespace {

int runStoppedLoad(const QString& file, int stopAfterMs)
{
    TBenchWindow window;
    QElapsedTimer timer;
    QTimer::singleShot(
        stopAfterMs, &window.AddingForm(), [&window] { window.AddingForm().CancelButtonClick(); });
    timer.start();
    try {
        window.Form().LoadDigestListIntoWindow(file);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    const double late = ElapsedSeconds(timer) - stopAfterMs / 1000.0;
    std::printf("rows=%lld stopped_seconds=%.4f\n",
        static_cast<long long>(window.HashListForm().hashList->RowCount()), std::max(late, 0.0));
    return 0;
}

int runLoad(const QStringList& args)
{
    if (args.size() == 3 && args[1] == u"--stop-after")
        return runStoppedLoad(args[0], args[2].toInt());
    if (args.size() != 1) {
        std::fprintf(stderr, "usage: list_bench load FILE [--stop-after MS]\n");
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
