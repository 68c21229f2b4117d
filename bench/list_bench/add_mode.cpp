// list_bench add DIR: drops DIR on the main window; the time from the start of the drop to its
// last row.
#include "bench_window.h"
#include "modes.h"

namespace {

int runAdd(const QStringList& args)
{
    if (args.size() != 1) {
        std::fprintf(stderr, "usage: list_bench add DIR\n");
        return 2;
    }
    TBenchWindow window;
    QElapsedTimer timer;
    timer.start();
    window.Form().FormDropFiles({DroppedPath(args[0])});
    const double seconds = ElapsedSeconds(timer);
    std::printf("rows=%lld seconds=%.4f\n",
        static_cast<long long>(window.Form().fileList->RowCount()), seconds);
    return 0;
}

BenchModeRegistration reg("add", runAdd);

} // namespace
