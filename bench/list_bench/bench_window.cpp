#include "bench_window.h"

#include "platform/Application.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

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
