// Start-up: the application title, the windows in their order, the message loop.
#include "mainwindow/Forms.h"
#include "platform/Application.h"
#include "platform/ToolkitTexts.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orvex"));
    Application().SetTitle(QStringLiteral("Orvex"));
    UseJapaneseToolkitTexts();
    const std::unique_ptr<TForms> forms = CreateForms();
    forms->MainForm->show();
    return QApplication::exec();
}
