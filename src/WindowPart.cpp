// The window part (see ProgramParts.h): the application title, the windows in their order, the
// message loop.
#include "ProgramParts.h"
#include "platform/text/CommandLine.h"
#include "platform/text/InterfaceTranslation.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/EndSignals.h"
#include "platform/widgets/QtDialogs.h"
#include "windows/Forms.h"

#include <QApplication>
#include <QIcon>

namespace {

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
    // The program's texts and the toolkit's in the language the environment asks for.
    SetInterfaceLanguageFromEnvironment();
    // A signal while start-up shows a box (a settings file that cannot be read) ends the boxes;
    // once the windows are made, the program ends as it does on a signal from the main loop.
    std::unique_ptr<TForms> forms;
    QObject::connect(&endSignals, &TEndSignals::Received, &app, [&forms] {
        if (forms)
            forms->MainForm->EndOnSignal();
        else
            Application().EndBoxes();
    });
    forms = CreateForms();
    forms->MainForm->show();
    if (endSignals.FirstReceived() != 0)
        QMetaObject::invokeMethod(
            forms->MainForm.get(), [&forms] { forms->MainForm->EndOnSignal(); },
            Qt::QueuedConnection);
    else
        UsePathsAfterStartUp(*forms->MainForm, commandLine);
    const int status = QApplication::exec();
    endSignal = endSignals.FirstReceived();
    return status;
}

} // namespace

ORVEX_PART_ENTRY int orvex_windows(int argc, char** argv)
{
    // The command-line part has read this line already and found that it starts the windows.
    const TCommandLine commandLine = ParseCommandLine(RawArguments(argc, argv), CurrentFolder());
    int endSignal = 0;
    const int status = RunProgram(argc, argv, commandLine, endSignal);
    // Once every window is gone: whoever started the program sees the signal that ended it.
    return endSignal != 0 ? EndBySignal(endSignal) : status;
}
