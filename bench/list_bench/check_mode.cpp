// list_bench check ALGO DIR LISTFILE: drops DIR, digests every row with ALGO, loads LISTFILE into
// the digest list window, selects every row there and compares. One line per digest-list row,
// "value TAB bits TAB fileName TAB matchedFile TAB result" (the cell texts as UTF-8), then
// "rows=N matched=M ok=A renamed=B mismatch=C notcomputed=D missing=E extra=F seconds=S" with S
// for the comparison alone.
#include "bench_window.h"
#include "modes.h"

#include <exception>

namespace {

void PrintRows(const THashListModel& list)
{
    QByteArray out;
    const int columns = int(list.Captions().size());
    for (qsizetype row = 0; row < list.RowCount(); ++row) {
        for (int column = 0; column < columns; ++column)
            out.append(list.CellText(row, column).toUtf8())
                .append(column < columns - 1 ? '\t' : '\n');
    }
    std::fwrite(out.constData(), 1, std::size_t(out.size()), stdout);
}

int runCheck(const QStringList& args)
{
    const int type = args.size() == 3 ? DigestTypeOfName(args[0]) : -1;
    if (type < 0) {
        return AlgorithmUsage("check", "DIR LISTFILE");
    }
    TBenchWindow window;
    TMainForm& form = window.Form();
    DropAndDigestFolder(form, args[1], type);
    try {
        form.LoadDigestListIntoWindow(args[2]);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    THashListForm& hashForm = window.HashListForm();
    hashForm.HashListView->SelectAllRows();
    QElapsedTimer timer;
    timer.start();
    hashForm.CompareBitBtnClick();
    const double seconds = ElapsedSeconds(timer);
    PrintRows(*hashForm.hashList);
    std::printf("%s seconds=%.4f\n", ResultFields(window).constData(), seconds);
    return 0;
}

BenchModeRegistration reg("check", runCheck);

} // namespace
