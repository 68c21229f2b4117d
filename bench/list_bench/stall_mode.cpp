// list_bench stall ALGO FILE: digests FILE through the main window's run and times the gaps
// between the message pump's passes, from the run's start to its end.
#include "bench_window.h"
#include "modes.h"
#include "platform/text/PumpPasses.h"
#include "platform/widgets/Application.h"

#include <QComboBox>
#include <QFileInfo>
#include <algorithm>

namespace {

int runStall(const QStringList& args)
{
    // A wrong argument count gives -1 as well, so the test below returns before args[1] is read.
    const int type = args.size() == 2 ? DigestTypeOfName(args[0]) : -1;
    if (type < 0 || !QFileInfo(args[1]).isFile()) {
        return AlgorithmUsage("stall", "FILE");
    }
    TBenchWindow window;
    TMainForm& form = window.Form();
    form.FormDropFiles({DroppedPath(args[1])});
    form.fileListView->SelectAllRows();
    form.digestComboBox->setCurrentIndex(type);
    QElapsedTimer timer;
    qint64 lastPass = 0, longestGap = 0, passes = 0;
    // lastPass starts at 0, so the first gap runs from the timer's start: passes at 5, 30 and 40
    // ms give gaps of 5, 25 and 10, and the longest is 25.
    const auto pass = [&] {
        const qint64 now = timer.nsecsElapsed();
        longestGap = std::max(longestGap, now - lastPass);
        lastPass = now;
        ++passes;
    };
    const QMetaObject::Connection connection
        = QObject::connect(&PumpPasses(), &TPumpPasses::aboutToProcessMessages, pass);
    timer.start();
    form.execButtonClick();
    // Closes the gap between the last pump pass and the end of the run, which no signal marks; it
    // also makes lastPass the run's total time.
    pass();
    QObject::disconnect(connection);
    if (window.Boxes() != 0 || form.fileList->CellText(0, TFileListModel::ValueColumn).isEmpty()) {
        std::fprintf(stderr, "the file could not be digested\n");
        return 1;
    }
    // One less, because the closing call above was not a pass of the pump.
    std::printf("passes=%lld\n", static_cast<long long>(passes - 1));
    std::printf(
        "seconds=%.4f longest_gap_ms=%.1f\n", double(lastPass) / 1e9, double(longestGap) / 1e6);
    return 0;
}

BenchModeRegistration reg("stall", runStall);

} // namespace
