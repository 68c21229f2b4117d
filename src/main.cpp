// Start-up: the command line, the application title, the windows in their order, the message loop.
#include "check/CheckWithoutWindow.h"
#include "platform/text/CommandLine.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/EndSignals.h"
#include "platform/widgets/QtDialogs.h"
#include "platform/widgets/ToolkitTexts.h"
#include "windows/Forms.h"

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
        icon.addFile(QStringLiteral(":/icons/org.example.orvex-%1.png").arg(size));
    return icon;
}

// The paths of the command line go to the main window once the message loop runs: the way a
// drop's paths do, or, with --check, as lists to verify one after the other.
void UsePathsAfterStartUp(TMainForm& mainForm, const TCommandLine& commandLine)
{
    if (commandLine.paths.empty())
        return;
    const QList<QByteArray> names(commandLine.paths.begin(), commandLine.paths.end());
    const bool verify = commandLine.check.has_value();
    QMetaObject::invokeMethod(
        &mainForm,
        [&mainForm, names, verify] {
            if (verify)
                mainForm.VerifyListFiles(names);
            else
                Application().Guard([&] { mainForm.FormDropFiles(names); });
        },
        Qt::QueuedConnection);
}

// `orvex --check --no-window`: the report on standard output, no toolkit started.
int CheckWithoutWindow(const TCheckRequest& request)
{
    try {
        return CheckListsWithoutWindow(request.lists,
            {request.quiet, request.status, request.ignoreMissing, request.strict}, stdout, stderr);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "orvex: %s\n", error.what());
        return CheckTrouble;
    }
}

// The program from the toolkit's start to its end; `endSignal` is the signal that ended it, if one
// did.
int RunProgram(int argc, char** argv, const TCommandLine& commandLine, int& endSignal)
{
    QApplication app(argc, argv);
    TQtDialogs screenDialogs;
    Application().SetScreenDialogs(&screenDialogs);
    // From here a termination signal ends the program as a close does; the settings written at
    // start-up are not cut off either.
    TEndSignals endSignals;

    QApplication::setApplicationName(QStringLiteral("Orvex"));
    QApplication::setDesktopFileName(QStringLiteral("org.example.orvex"));
    QApplication::setWindowIcon(ProgramIcon());
    Application().SetTitle(QStringLiteral("Orvex"));
    UseJapaneseToolkitTexts();
    const std::unique_ptr<TForms> forms = CreateForms();
    QObject::connect(&endSignals, &TEndSignals::Received, forms->MainForm.get(),
        [&forms] { forms->MainForm->EndOnSignal(); });
    forms->MainForm->show();
    UsePathsAfterStartUp(*forms->MainForm, commandLine);
    const int status = QApplication::exec();
    endSignal = endSignals.FirstReceived();
    return status;
}

} // namespace

int main(int argc, char** argv)
{
    // Answered before the toolkit starts, so --help, --version and a wrong option need no display.
    const TCommandLine commandLine = ParseCommandLine(RawArguments(argc, argv), CurrentFolder());
    if (!commandLine.run)
        return ReportCommandLine(commandLine);
    if (commandLine.check && commandLine.check->noWindow)
        return CheckWithoutWindow(*commandLine.check);
    int endSignal = 0;
    const int status = RunProgram(argc, argv, commandLine, endSignal);
    // Once every window is gone: whoever started the program sees the signal that ended it.
    return endSignal != 0 ? EndBySignal(endSignal) : status;
}
