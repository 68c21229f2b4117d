#include "bench_window.h"

#include "platform/Application.h"

#include <QCoreApplication>

TBenchWindow::TBenchWindow()
{
    Application().SetDialogs(&dialogs_);
    forms_ = CreateForms();
    forms_->MainForm->show();
    QCoreApplication::processEvents();
}

TBenchWindow::~TBenchWindow()
{
    forms_.reset();
    Application().SetDialogs(nullptr);
}
