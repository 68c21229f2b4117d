// The command-line part (see ProgramParts.h): reads the command line, prints what it answers and
// runs the modes without a window, with QtCore and the program's logic below the windows only.
#include "ProgramParts.h"
#include "check/CheckWithoutWindow.h"
#include "check/DigestWithoutWindow.h"
#include "check/ListUpdate.h"
#include "platform/text/CommandLine.h"
#include "platform/text/InterfaceTranslation.h"

#include <cstdio>
#include <optional>

namespace {

// `orvex --check --no-window`: the report on standard output.
int CheckWithoutWindow(const TCheckRequest& request)
{
    try {
        return CheckListsWithoutWindow(request.lists,
            {request.quiet, request.status, request.ignoreMissing, request.strict,
                request.algorithm},
            stdout, stderr);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "orvex: %s\n", error.what());
        return CheckTrouble;
    }
}

// `orvex --no-window PATH...`: the digests on standard output.
int DigestWithoutWindow(const TDigestRequest& request)
{
    try {
        return DigestPathsWithoutWindow(
            request.paths, request.algorithm, request.tag, stdout, stderr);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "orvex: %s\n", error.what());
        return 1;
    }
}

// The exit status of a mode that runs without a window, or nothing when the command line asks
// for the windows. Every mode without a window is started here.
std::optional<int> RunWithoutWindow(const TCommandLine& commandLine)
{
    if (commandLine.check && commandLine.check->noWindow)
        return CheckWithoutWindow(*commandLine.check);
    if (commandLine.digest)
        return DigestWithoutWindow(*commandLine.digest);
    if (commandLine.update)
        return UpdateListsWithoutWindow(
            commandLine.update->lists, commandLine.update->prune, stdout, stderr);
    return std::nullopt;
}

} // namespace

ORVEX_PART_ENTRY int orvex_command_line(int argc, char** argv)
{
    SetInterfaceLanguageFromEnvironment();
    const TCommandLine commandLine = ParseCommandLine(RawArguments(argc, argv), CurrentFolder());
    if (!commandLine.run)
        return ReportCommandLine(commandLine);
    return RunWithoutWindow(commandLine).value_or(OrvexStartWindows);
}
