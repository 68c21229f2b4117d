#include "bench_window.h"

#include "platform/Application.h"

#include <QCoreApplication>
#include <QDir>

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

void DropFolderAndSelectAll(TMainForm& form, const QString& folder)
{
    form.FormDropFiles({QDir(folder).absolutePath()});
    form.fileListView->SelectAllRows();
}
