// list_bench verify LIST... [--results FILE [--utf8 | --type 1|2]]: `orvex --check LIST...` in the
// window without a display: each list verified in turn as the menu command "リストで検証" does
// (loaded, the files its rows name added, digested and every new row compared). One line per
// digest-list row, "value TAB bits TAB fileName TAB matchedFile TAB result" (the cell texts as
// UTF-8), then "rows=N ok=A renamed=B mismatch=C notcomputed=D missing=E unreadable=G seconds=S"
// with S for the whole command (from loading the first list to the last result), then "summary: "
// and the summary line as the window shows it. With --results the results are then saved as FILE
// through 結果を保存, of type 1 (CSV in Shift-JIS) unless --utf8 or --type 2 (CSV in UTF-8) is
// given; a question the save asks goes to standard error, answered no.
#include "bench_window.h"
#include "modes.h"
#include "platform/widgets/Application.h"

#include <QFile>
#include <algorithm>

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
    const bool utf8 = args.removeAll(QStringLiteral("--utf8")) > 0;
    const QString type = TakeOption(
        args, QStringLiteral("--type"), utf8 ? QStringLiteral("2") : QStringLiteral("1"));
    if (args.isEmpty() || (type != u"1" && type != u"2") || (utf8 && type != u"2")) {
        std::fprintf(
            stderr, "usage: list_bench verify LIST... [--results FILE [--utf8 | --type 1|2]]\n");
        return 2;
    }
    TBenchWindow window;
    QElapsedTimer timer;
    timer.start();
    // Each list under its own guard, as `orvex --check` verifies them: one that cannot be read is
    // reported (on standard error) and the next one verified.
    QList<QByteArray> lists;
    for (const QString& list : args)
        lists << QFile::encodeName(list);
    window.Form().VerifyListFiles(lists);
    THashListForm& hashForm = window.HashListForm();
    const THashListModel& list = *hashForm.hashList;
    const double seconds = ElapsedSeconds(timer);
    PrintRows(list);
    std::printf("rows=%lld ok=%lld renamed=%lld mismatch=%lld notcomputed=%lld missing=%lld "
                "unreadable=%lld seconds=%.4f\n",
        static_cast<long long>(list.RowCount()), CountOf(list, TCheckResult::Ok),
        CountOf(list, TCheckResult::Renamed), CountOf(list, TCheckResult::Mismatch),
        CountOf(list, TCheckResult::NotComputed), CountOf(list, TCheckResult::Missing),
        CountOf(list, TCheckResult::Unreadable), seconds);
    std::printf("summary: %s\n", hashForm.SummaryText().toUtf8().constData());
    std::fflush(stdout);
    if (!results.isEmpty()) {
        window.ChooseInNextFileDialog(results, type.toInt());
        if (!Application().Guard([&hashForm] { hashForm.SaveResultsButtonClick(); }))
            return 1;
    }
    return window.Errors() > 0 ? 1 : 0;
}

BenchModeRegistration reg("verify", [](const QStringList& args) { return runVerify(args); });

} // namespace
