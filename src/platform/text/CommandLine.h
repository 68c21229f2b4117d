#pragma once

#include "platform/base/DigestAlgorithms.h"

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

// `orvex --check [--no-window [--quiet] [--status] [--ignore-missing] [--strict]] LIST...`: verify
// the files that lists name, in a window or, like `sha256sum -c`, on standard output.
struct TCheckRequest
{
    bool noWindow = false;
    bool quiet = false;
    bool status = false;
    bool ignoreMissing = false;
    bool strict = false;
    // The lists as given, raw bytes ("-" is standard input without a window); their absolute
    // paths are the command line's `paths`.
    std::vector<QByteArray> lists;
    // `-a NAME` beside --no-window: every value as wide as its values is checked with it.
    std::optional<TDigestAlgorithm> algorithm;
};

// `orvex --no-window [-a NAME] [--tag] PATH...`: the digests of the files (folders walked) on
// standard output, one line each, as the algorithm's own tool writes them.
struct TDigestRequest
{
    TDigestAlgorithm algorithm = TDigestAlgorithm::SHA256;
    bool tag = false; // the tagged line of every algorithm
    std::vector<QByteArray> paths; // as given, raw bytes
};

// `orvex --no-window --update [--prune] LIST...`: add the new files of each list's folder to it.
struct TUpdateRequest
{
    bool prune = false; // also drop the lines of files that are missing
    // The lists, absolute (as `paths`).
    std::vector<QByteArray> lists;
};

// What the command line asks for: `orvex [PATH...]`, `--help`, `--version`, `--check`,
// `--update`.
struct TCommandLine
{
    // False when the program is to print `message` and end with `exitStatus` instead of starting.
    bool run = true;
    int exitStatus = 0;
    QString message;
    // The paths to add once the windows are up, as a drop would: native bytes, made absolute
    // against the current folder, in the order given.
    std::vector<QByteArray> paths;
    // Present when the paths are lists to verify.
    std::optional<TCheckRequest> check;
    // Present when the paths are to be digested without a window.
    std::optional<TDigestRequest> digest;
    // Present when the paths are lists to update.
    std::optional<TUpdateRequest> update;
};

// Exit status for a command line that cannot be understood.
inline constexpr int CommandLineUsageError = 2;

// Parses the program's arguments (argv[0] first) as the raw bytes the process got, so a name that
// is not valid UTF-8 reaches the file list unchanged, before the toolkit starts, so that no answer
// needs a display. The toolkit's own options (`-platform xcb`, `-style fusion`, ...) are passed
// over and left to it. `currentFolder` makes relative paths absolute.
TCommandLine ParseCommandLine(
    const std::vector<QByteArray>& arguments, const QByteArray& currentFolder);

// The current folder as the native bytes of its path; empty when it cannot be told (it was
// removed while the shell stood in it).
QByteArray CurrentFolder();

// The raw bytes of argv.
std::vector<QByteArray> RawArguments(int argc, char** argv);

// Prints the message of a command line that does not start the program: to standard output when
// the status is 0, to standard error otherwise. Returns the exit status.
int ReportCommandLine(const TCommandLine& commandLine);
