// list_bench compare N [MAINVALUES EXPECTED]: a main list of N rows with random SHA-256 values
// (mixed letter case, unsorted) and a digest list of N expected values, loaded from a list in the
// files' folder, each naming a main-list file: half are that file's value (in another letter
// case), half are not (the file is not the one the list describes); selects every expected value
// and compares: "rows=N matched=M ok=A ... seconds=S" (see list_bench check). The two value
// columns go to MAINVALUES and EXPECTED (one value per line) so that a peer such as sort and join
// can be run on the same values.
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
    const auto nameOf
        = [](qint64 i) { return "f" + QByteArray::number(i).rightJustified(7, '0') + ".bin"; };
    {
        form.fileList->Reserve(count);
        TListModel::TUpdateBatch batch(*form.fileList);
        for (qint64 i = 0; i < count; ++i) {
            TFileRow row;
            row.path = "/home/user/data/" + nameOf(i);
            row.value = RandomMixedCaseValue(random);
            row.type = 2;
            mainValues.push_back(row.value);
            form.fileList->Append(std::move(row));
        }
    }
    std::vector<QByteArray> expected;
    digestListArray entries;
    for (qint64 i = 0; i < count; ++i) {
        const auto file = qint64(random.bounded(quint64(count)));
        const QByteArray value = i % 2 == 0 ? SwappedCase(mainValues[std::size_t(file)])
                                            : RandomMixedCaseValue(random);
        expected.push_back(value);
        entries.push_back({value, "256", nameOf(file)});
    }
    THashListForm& hashForm = window.HashListForm();
    hashForm.hashList->AppendEntries(std::move(entries), {}, QStringLiteral("/home/user/data"));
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
    std::printf("%s seconds=%.4f\n", ResultFields(window).constData(), seconds);
    return 0;
}

BenchModeRegistration reg("compare", runCompare);

} // namespace
