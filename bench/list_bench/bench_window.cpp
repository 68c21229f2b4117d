#include "bench_window.h"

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
    forms_.reset();
    Application().SetDialogs(nullptr);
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
    return fields.size() > 1 ? fields[1].toLongLong() * sysconf(_SC_PAGESIZE) : 0;
}

qint64 PeakResidentBytes()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return qint64(usage.ru_maxrss) * 1024;
}
