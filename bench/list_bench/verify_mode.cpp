// list_bench verify LISTFILE [--results FILE [--type 1|2]]: the menu command "リストで検証"
// without its dialog: loads LISTFILE, adds the files its rows name, digests them and compares
// every loaded row. One line per digest-list row, "value TAB bits TAB fileName TAB matchedFile
// TAB result" (the cell texts as UTF-8), then "rows=N ok=A renamed=B mismatch=C notcomputed=D
// missing=E unreadable=G seconds=S" with S for the whole command: from loading the list to the
// last result. With --results the results are then saved as FILE through 結果を保存, of type 2
// (CSV in UTF-8) unless --type 1 (CSV in Shift-JIS) is given.
#include "bench_window.h"
#include "modes.h"
#include "platform/widgets/Application.h"

#include <algorithm>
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

// The value after `option`, removed from the arguments with it; `fallback` without the option,
// empty when the option has no value.
QString TakeOption(QStringList& args, const QString& option, const QString& fallback = {})
{
    const qsizetype at = args.indexOf(option);
    if (at < 0)
        return fallback;
    const QString value = at + 1 < args.size() ? args[at + 1] : QString();
    args.remove(at, std::min<qsizetype>(2, args.size() - at));
    return value;
}

int runVerify(QStringList args)
{
    const QString results = TakeOption(args, QStringLiteral("--results"));
    const QString type = TakeOption(args, QStringLiteral("--type"), QStringLiteral("2"));
    if (args.size() != 1 || (type != u"1" && type != u"2")) {
        std::fprintf(stderr, "usage: list_bench verify LISTFILE [--results FILE [--type 1|2]]\n");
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
    if (!results.isEmpty()) {
        window.ChooseInNextFileDialog(results, type.toInt());
        if (!Application().Guard([&window] { window.HashListForm().SaveResultsButtonClick(); }))
            return 1;
    }
    return 0;
}

BenchModeRegistration reg("verify", [](const QStringList& args) { return runVerify(args); });

} // namespace
