// list_bench compare N [MAINVALUES EXPECTED]: a main list of N rows with random SHA-256 values
// (mixed letter case, unsorted) and a digest list of N expected values of which half are main-list
// values (in another letter case) and half are not; selects every expected value and compares:
// "rows=N matched=M seconds=S". The two value columns go to MAINVALUES and EXPECTED (one value
// per line) so that a peer such as sort and join can be run on the same values.
#include "bench_window.h"
#include "modes.h"

#include <QCoreApplication>
#include <QFile>
#include <QRandomGenerator>

namespace {

const QString DefaultMainFile = QStringLiteral("/tmp/list_bench_compare_main.txt");
const QString DefaultExpectedFile = QStringLiteral("/tmp/list_bench_compare_expected.txt");

QByteArray SwappedCase(QByteArray value)
{
    for (char& c : value)
        c = c >= 'a' ? char(c - 'a' + 'A') : c >= 'A' ? char(c - 'A' + 'a') : c;
    return value;
}

bool WriteValues(const QString& fileName, const std::vector<QByteArray>& values)
{
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    for (const QByteArray& value : values)
        file.write(value + '\n');
    return file.error() == QFile::NoError;
}

int runCompare(const QStringList& args)
{
    bool ok = false;
    const qint64 count = args.size() == 1 || args.size() == 3 ? args[0].toLongLong(&ok) : 0;
    if (!ok || count <= 0) {
        std::fprintf(stderr, "usage: list_bench compare N [MAINVALUES EXPECTED]\n");
        return 2;
    }
    TBenchWindow window;
    TMainForm& form = window.Form();
    QRandomGenerator random(20240602);
    std::vector<QByteArray> mainValues;
    {
        form.fileList->Reserve(count);
        TListModel::TUpdateBatch batch(*form.fileList);
        for (qint64 i = 0; i < count; ++i) {
            TFileRow row;
            row.path = "/home/user/data/f" + QByteArray::number(i).rightJustified(7, '0') + ".bin";
            row.value = RandomMixedCaseValue(random);
            row.type = 2;
            mainValues.push_back(row.value);
            form.fileList->Append(std::move(row));
        }
    }
    std::vector<QByteArray> expected;
    digestListArray entries;
    for (qint64 i = 0; i < count; ++i) {
        const QByteArray value = i % 2 == 0
            ? SwappedCase(mainValues[std::size_t(random.bounded(quint64(count)))])
            : RandomMixedCaseValue(random);
        expected.push_back(value);
        entries.push_back({value, "256", "f.bin"});
    }
    THashListForm& hashForm = window.HashListForm();
    hashForm.hashList->AppendEntries(std::move(entries));
    QCoreApplication::processEvents();
    const QString mainFile = args.size() == 3 ? args[1] : DefaultMainFile;
    const QString expectedFile = args.size() == 3 ? args[2] : DefaultExpectedFile;
    if (!WriteValues(mainFile, mainValues) || !WriteValues(expectedFile, expected)) {
        std::fprintf(stderr, "cannot write the value files\n");
        return 1;
    }
    hashForm.HashListView->SelectAllRows();
    QElapsedTimer timer;
    timer.start();
    hashForm.CompareBitBtnClick();
    const double seconds = ElapsedSeconds(timer);
    qsizetype matched = 0;
    for (const THashRow& row : hashForm.hashList->Rows())
        matched += row.matchedFile.isEmpty() ? 0 : 1;
    std::printf("rows=%lld matched=%lld seconds=%.4f\n", static_cast<long long>(count),
        static_cast<long long>(matched), seconds);
    return 0;
}

BenchModeRegistration reg("compare", runCompare);

} // namespace
