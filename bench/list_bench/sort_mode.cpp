// list_bench sort N [PATHS]: fills the main list with N synthetic rows (60-character paths of
// Japanese and Latin names, 64-digit values in mixed case, sizes, time stamps), then sorts it by
// each column through the header-click handler; one line per column with the time of one
// ascending sort. The path texts go to PATHS (one per line, UTF-8) so a peer such as
// `LC_ALL=C sort` can be run on the same texts.
#include "bench_window.h"
#include "modes.h"

#include <QCoreApplication>
#include <QFile>
#include <QRandomGenerator>

namespace {

const QString DefaultPathsFile = QStringLiteral("/tmp/list_bench_sort_paths.txt");

// Folder and file names to draw from; the mix makes the collator meet kana, kanji and Latin.
const QStringList Names {QStringLiteral("写真"), QStringLiteral("ドキュメント"),
    QStringLiteral("ダウンロード"), QStringLiteral("音楽"), QStringLiteral("しりょう"),
    QStringLiteral("資料2024"), QStringLiteral("Projects"), QStringLiteral("backup"),
    QStringLiteral("Report_Final"), QStringLiteral("data"), QStringLiteral("Übersicht"),
    QStringLiteral("会議メモ"), QStringLiteral("images"), QStringLiteral("src")};

QString RandomPath(QRandomGenerator& random)
{
    QString path = QStringLiteral("/home/user");
    while (path.size() < 36)
        path += QLatin1Char('/') + Names[random.bounded(Names.size())];
    path += QLatin1Char('/');
    while (path.size() < 60)
        path += QChar(
            random.bounded(2) == 0 ? u'a' + random.bounded(26) : u'あ' + random.bounded(80));
    return path.left(60);
}

TFileRow RandomRow(QRandomGenerator& random)
{
    TFileRow row;
    row.path = RandomPath(random).toUtf8();
    row.value = RandomMixedCaseValue(random);
    row.size = qint64(random.bounded(1u << 30)) * 8;
    row.modified = 946684800 + qint64(random.bounded(800000000u)) * 2;
    row.type = 2;
    return row;
}

bool WritePaths(const TFileListModel& list, const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    for (qsizetype row = 0; row < list.RowCount(); ++row)
        file.write(list.At(row).path + '\n');
    return file.error() == QFile::NoError;
}

int runSort(const QStringList& args)
{
    bool ok = false;
    const qint64 count = !args.isEmpty() && args.size() <= 2 ? args[0].toLongLong(&ok) : 0;
    if (!ok || count <= 0) {
        std::fprintf(stderr, "usage: list_bench sort N [PATHS]\n");
        return 2;
    }
    TBenchWindow window;
    TMainForm& form = window.Form();
    QRandomGenerator random(20240601);
    {
        form.fileList->Reserve(count);
        TListModel::TUpdateBatch batch(*form.fileList);
        for (qint64 i = 0; i < count; ++i)
            form.fileList->Append(RandomRow(random));
    }
    QCoreApplication::processEvents();
    const QString pathsFile = args.size() == 2 ? args[1] : DefaultPathsFile;
    if (!WritePaths(*form.fileList, pathsFile)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(pathsFile));
        return 1;
    }
    std::fprintf(stderr, "paths written to %s\n", qPrintable(pathsFile));
    // Each click on a column not sorted before sorts ascending.
    for (int column = 0; column < form.fileList->columnCount(); ++column) {
        QElapsedTimer timer;
        timer.start();
        form.fileListViewColumnClick(column);
        std::printf("column=%d seconds=%.4f\n", column, ElapsedSeconds(timer));
    }
    return 0;
}

BenchModeRegistration reg("sort", runSort);

} // namespace
