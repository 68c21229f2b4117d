// list_bench memory N: appends N synthetic rows (60-character paths, 64-digit values, sizes, time
// stamps) to the main list and reports the growth of the resident set per row.
#include "bench_window.h"
#include "modes.h"

#include <QCoreApplication>

namespace {

TFileRow SyntheticRow(qint64 index)
{
    TFileRow row;
    const QByteArray number = QByteArray::number(index).rightJustified(10, '0');
    row.path = "/home/user/data/archive/2024/project-files/f" + number + ".dat";
    row.path = row.path.leftJustified(60, 'x', true);
    row.value = QByteArray::number(index, 16).rightJustified(64, '0');
    row.size = index * 37;
    row.modified = 1700000000 + index * 2;
    row.type = 2;
    return row;
}

int runMemory(const QStringList& args)
{
    bool ok = false;
    const qint64 count = args.size() == 1 ? args[0].toLongLong(&ok) : 0;
    if (!ok || count <= 0) {
        std::fprintf(stderr, "usage: list_bench memory N\n");
        return 2;
    }
    TBenchWindow window;
    TFileListModel& list = *window.Form().fileList;
    const qint64 before = ResidentBytes();
    {
        TListModel::TUpdateBatch batch(list);
        for (qint64 i = 0; i < count; ++i)
            list.Append(SyntheticRow(i));
    }
    QCoreApplication::processEvents();
    const qint64 grown = ResidentBytes() - before;
    std::printf("rows=%lld bytes_per_row=%lld\n", static_cast<long long>(list.RowCount()),
        static_cast<long long>(grown / count));
    return 0;
}

BenchModeRegistration reg("memory", runMemory);

} // namespace
