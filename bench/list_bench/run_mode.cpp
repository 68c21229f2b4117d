// list_bench run ALGO DIR: drops DIR, selects every row and times the digest run alone.
#include "bench_window.h"
#include "modes.h"

#include <QComboBox>
#include <QCoreApplication>

namespace {

int runRun(const QStringList& args)
{
    const int type = args.size() == 2 ? DigestTypeOfName(args[0]) : -1;
    if (type < 0) {
        return AlgorithmUsage("run", "DIR");
    }
    TBenchWindow window;
    TMainForm& form = window.Form();
    DropFolderAndSelectAll(form, args[1]);
    form.digestComboBox->setCurrentIndex(type);
    // The list is on the screen before the button is pressed, as a user sees it.
    QCoreApplication::processEvents();
    QElapsedTimer timer;
    timer.start();
    form.execButtonClick();
    const double seconds = ElapsedSeconds(timer);
    if (window.Boxes() != 0)
        std::fprintf(
            stderr, "%lld files could not be digested\n", static_cast<long long>(window.Boxes()));
    std::printf(
        "rows=%lld seconds=%.4f\n", static_cast<long long>(form.fileList->RowCount()), seconds);
    return 0;
}

BenchModeRegistration reg("run", runRun);

} // namespace
