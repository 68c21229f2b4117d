#pragma once

// The program is three pieces. The executable (main.cpp) links the C library alone and answers
// `--help` and `--version`; the command-line part (QtCore, no window library) reads the rest of
// the command line and runs every mode without a window; the window part (Qt Widgets and all the
// windows) starts the toolkit. The parts are shared objects loaded only when needed, so a
// command-line run never loads the window libraries, and a short one costs what a coreutils tool
// costs. Each part is looked for beside the executable (a build tree, an unpacked folder), then
// in the folder it is installed to.

#define ORVEX_PART_ENTRY extern "C" __attribute__((visibility("default")))

// The command-line part: orvex_command_line(argc, argv) gives the exit status, or
// OrvexStartWindows when the command line asks for the windows.
inline constexpr char CommandLinePartFile[] = "orvex-command-line.so";
inline constexpr char CommandLinePartEntry[] = "orvex_command_line";
inline constexpr int OrvexStartWindows = -1;

// The window part: orvex_windows(argc, argv) runs the windows to the end and gives the exit
// status (or ends the process by the termination signal that closed them).
inline constexpr char WindowPartFile[] = "orvex-windows.so";
inline constexpr char WindowPartEntry[] = "orvex_windows";

using TProgramPartEntry = int (*)(int argc, char** argv);
