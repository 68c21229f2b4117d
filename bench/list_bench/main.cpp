// list_bench: drives the real main window offscreen and times list work. Each mode prints its
// figure as the last line of its output.
#include "modes.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/QtDialogs.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

int usage()
{
    std::fprintf(stderr,
        "usage: list_bench add DIR\n"
        "       list_bench run ALGO DIR\n"
        "       list_bench memory N\n"
        "       list_bench sort N\n"
        "       list_bench parse FILE [--dump]\n"
        "       list_bench save ALGO DIR FILE [--type 1|2|3]\n"
        "       list_bench check ALGO DIR LISTFILE\n"
        "       list_bench compare N [MAINVALUES EXPECTED]\n"
        "       list_bench load FILE [--stop-after MS]\n"
        "       list_bench stall ALGO FILE\n"
        "       list_bench verify LISTFILE [--results FILE [--type 1|2]]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    // Must precede the QApplication constructor, which picks the platform plugin; a value already
    // in the environment is kept, so a run can be shown on a real screen.
    if (std::getenv("QT_QPA_PLATFORM") == nullptr)
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    if (argc < 2)
        return usage();
    QApplication app(argc, argv);
    TQtDialogs screenDialogs;
    Application().SetScreenDialogs(&screenDialogs);
    // Drops the program name and the mode, so args[0] is the mode's own first argument.
    const QStringList args = app.arguments().mid(2);
    const char* mode = argv[1];
    // The modes enter this list through namespace-scope BenchModeRegistration objects, so a new
    // mode needs no change to this loop, only to the usage text. The mode's return value becomes
    // the exit status, and an unknown name falls through to usage and 2.
    for (const BenchMode& entry : benchModes()) {
        if (std::strcmp(entry.name, mode) == 0)
            return entry.run(args);
    }
    return usage();
}
