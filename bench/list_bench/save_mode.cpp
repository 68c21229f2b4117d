// list_bench save ALGO DIR FILE [--type N]: drops DIR, selects every row, runs the digest and
// times saving the list through one writer: type 1 the md5sum list, 2 CSV, 3 the UTF-8 md5sum list.
// Without --type, FILE's extension decides (.md5 type 1, .csv type 2).
#include "bench_window.h"
#include "modes.h"

#include <exception>

namespace {

// The list type that --type N or else the file's extension gives; 0 when neither does.
int listType(QStringList& args)
{
    const qsizetype option = args.indexOf(QStringLiteral("--type"));
    if (option >= 0) {
        const int type = option + 1 < args.size() ? args[option + 1].toInt() : 0;
        args.remove(option, std::min<qsizetype>(2, args.size() - option));
        return type >= 1 && type <= 3 ? type : 0;
    }
    if (args.size() != 3)
        return 0;
    return args[2].endsWith(QStringLiteral(".md5")) ? 1
        : args[2].endsWith(QStringLiteral(".csv"))  ? 2
                                                    : 0;
}

void save(TMainForm& form, int type, const QString& fileName)
{
    if (type == 1)
        form.SaveMd5sumList(fileName);
    else if (type == 2)
        form.SaveCsvList(fileName);
    else
        form.SaveMd5sumUtf8List(fileName);
}

int runSave(QStringList args)
{
    const int type = listType(args);
    const int algorithm = args.size() == 3 ? DigestTypeOfName(args[0]) : -1;
    if (type == 0 || algorithm < 0) {
        return AlgorithmUsage(
            "save", "DIR FILE", " [--type 1|2|3]  (without --type: FILE.md5 or FILE.csv)\n");
    }
    TBenchWindow window;
    TMainForm& form = window.Form();
    DropAndDigestFolder(form, args[1], algorithm);
    QElapsedTimer timer;
    timer.start();
    try {
        save(form, type, args[2]);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    const double seconds = ElapsedSeconds(timer);
    std::printf(
        "rows=%lld seconds=%.4f\n", static_cast<long long>(form.fileList->RowCount()), seconds);
    return 0;
}

BenchModeRegistration reg("save", [](const QStringList& args) { return runSave(args); });

} // namespace
