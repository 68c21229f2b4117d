// list_bench save ALGO DIR FILE: drops DIR, selects every row, runs the digest and times saving
// the list through the md5sum writer (FILE ending in .md5) or the CSV writer (.csv).
#include "bench_window.h"
#include "modes.h"

#include <exception>

namespace {

int runSave(const QStringList& args)
{
    const int type = args.size() == 3 ? DigestTypeIndex(args[0].toUpper()) : -1;
    const bool csv = args.size() == 3 && args[2].endsWith(QStringLiteral(".csv"));
    if (type < 0 || !(csv || args[2].endsWith(QStringLiteral(".md5")))) {
        std::fprintf(
            stderr, "usage: list_bench save md5|sha1|sha256|sha384|sha512 DIR FILE.md5|FILE.csv\n");
        return 2;
    }
    TBenchWindow window;
    TMainForm& form = window.Form();
    DropAndDigestFolder(form, args[1], type);
    QElapsedTimer timer;
    timer.start();
    try {
        if (csv)
            form.SaveCsvList(args[2]);
        else
            form.SaveMd5sumList(args[2]);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    const double seconds = ElapsedSeconds(timer);
    std::printf(
        "rows=%lld seconds=%.4f\n", static_cast<long long>(form.fileList->RowCount()), seconds);
    return 0;
}

BenchModeRegistration reg("save", runSave);

} // namespace
