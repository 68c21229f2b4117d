// Start-up: the command line, the application title, the windows in their order, the message loop.
#include "mainwindow/Forms.h"
#include "platform/Application.h"
#include "platform/CommandLine.h"
#include "platform/ToolkitTexts.h"

#include <QApplication>
#include <QIcon>
#include <filesystem>

namespace {

// Empty when the current folder cannot be told (it was removed while the shell stood in it).
QByteArray CurrentFolder()
{
    std::error_code failure;
    const std::filesystem::path folder = std::filesystem::current_path(failure);
    return failure ? QByteArray() : QByteArray::fromStdString(folder.native());
}

// The program's icon, drawn as an SVG and rendered at the installed sizes.
QIcon ProgramIcon()
{
    QIcon icon;
    for (int size : {48, 128, 256})
        icon.addFile(QStringLiteral(":/icons/org.example.Orvex-%1.png").arg(size));
    return icon;
}

// The paths of the command line go to the main window once the message loop runs, the way a
// drop's paths do.
void AddPathsAfterStartUp(TMainForm& mainForm, const std::vector<QByteArray>& paths)
{
    if (paths.empty())
        return;
    const QList<QByteArray> names(paths.begin(), paths.end());
    QMetaObject::invokeMethod(
        &mainForm,
        [&mainForm, names] { Application().Guard([&] { mainForm.FormDropFiles(names); }); },
        Qt::QueuedConnection);
}

} // namespace

int main(int argc, char** argv)
{
    // --help and --version are answered before the toolkit starts, so they need no display.
    const TCommandLine early = ParseCommandLine(RawArguments(argc, argv), CurrentFolder());
    if (!early.run && early.exitStatus == 0)
        return ReportCommandLine(early);

    QApplication app(argc, argv);
    // The toolkit has taken its own options (-platform, -style, ...) out of argv by now.
    const TCommandLine commandLine = ParseCommandLine(RawArguments(argc, argv), CurrentFolder());
    if (!commandLine.run)
        return ReportCommandLine(commandLine);

    QApplication::setApplicationName(QStringLiteral("Orvex"));
    QApplication::setDesktopFileName(QStringLiteral("org.example.Orvex"));
    QApplication::setWindowIcon(ProgramIcon());
    Application().SetTitle(QStringLiteral("Orvex"));
    UseJapaneseToolkitTexts();
    const std::unique_ptr<TForms> forms = CreateForms();
    forms->MainForm->show();
    AddPathsAfterStartUp(*forms->MainForm, commandLine.paths);
    return QApplication::exec();
}
