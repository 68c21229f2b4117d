/*
 * Sets up and tears down the windows the benchmark modes drive, and supplies their shared steps
 * and measurements. A mode constructs a TBenchWindow, fills its main list by a drop or directly,
 * triggers work through the forms' own handlers, and then reads the models or the process's memory
 * figures. Dialog replacement and the settings location are process-wide state, so they are in
 * place before the forms exist.
 */
#include "bench_window.h"

#include "lists/CheckSummary.h"
#include "lists/FileListCheckFiles.h"
#include "platform/widgets/Application.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <sys/resource.h>
#include <unistd.h>

TBenchWindow::TBenchWindow()
{
    Application().SetDialogs(&dialogs_);
    const QString settings = settingsFolder_.filePath(QStringLiteral("orvex.ini"));
    SetSettingsLocation(TSettingsLocation {settings, settings});
    forms_ = CreateForms();
    forms_->MainForm->show();
    QCoreApplication::processEvents();
}

TBenchWindow::~TBenchWindow()
{
    // The forms go first, while dialogs_ is still installed; left to member destruction, they
    // would outlive the reset below.
    forms_.reset();
    Application().SetDialogs(nullptr);
}

QByteArray ResultFields(TBenchWindow& window)
{
    const THashListModel& list = *window.HashListForm().hashList;
    qsizetype matched = 0;
    TCheckTotals totals;
    for (const THashRow& row : list.Rows()) {
        // Counts rows with a matched file whatever their result, so this figure is independent of
        // the totals by result.
        matched += row.MatchedFile().isEmpty() ? 0 : 1;
        totals.Add(row.result);
    }
    const TFileListCheckFiles files(*window.Form().fileList);
    const auto extra = qsizetype(window.HashListForm().FilesNoRowHolds(files).size());
    return QStringLiteral("rows=%1 matched=%2 ok=%3 renamed=%4 mismatch=%5 notcomputed=%6 "
                          "missing=%7 extra=%8")
        .arg(list.RowCount())
        .arg(matched)
        .arg(totals.Count(TCheckResult::Ok))
        .arg(totals.Count(TCheckResult::Renamed))
        .arg(totals.Count(TCheckResult::Mismatch))
        .arg(totals.Count(TCheckResult::NotComputed))
        .arg(totals.Count(TCheckResult::Missing))
        .arg(extra)
        .toLatin1();
}

QByteArray DroppedPath(const QString& folder)
{
    return QFile::encodeName(QDir(folder).absolutePath());
}

void DropFolderAndSelectAll(TMainForm& form, const QString& folder)
{
    form.FormDropFiles({DroppedPath(folder)});
    form.fileListView->SelectAllRows();
}

void DropAndDigestFolder(TMainForm& form, const QString& folder, int type)
{
    DropFolderAndSelectAll(form, folder);
    // The type doubles as the combo box index and must be set before the click that starts the
    // run.
    form.digestComboBox->setCurrentIndex(type);
    form.execButtonClick();
}

QByteArray RandomMixedCaseValue(QRandomGenerator& random)
{
    static const char digits[] = "0123456789abcdefABCDEF";
    QByteArray value(64, '0');
    for (char& digit : value)
        digit = digits[random.bounded(22)];
    return value;
}

qint64 ResidentBytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    // The second field counts resident pages, so 2560 pages of 4096 bytes give 10485760; an
    // unreadable or short file gives 0.
    return fields.size() > 1 ? fields[1].toLongLong() * sysconf(_SC_PAGESIZE) : 0;
}

qint64 PeakResidentBytes()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    // Linux reports ru_maxrss in KiB, hence the factor.
    return qint64(usage.ru_maxrss) * 1024;
}
