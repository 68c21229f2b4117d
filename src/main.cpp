// Start-up: `--help` and `--version` answered at once, every other command line handed to the
// command-line part, and the window part loaded when that part asks for the windows (see
// ProgramParts.h). Nothing here may need the C++ library: the executable links the C library
// alone, so these lines cost no more to start than a coreutils tool.
#include "ProgramParts.h"
#include "platform/base/CommandLineTexts.h"
#include "platform/base/InterfaceLanguage.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <unistd.h>

namespace {

// The exit status when a part cannot be loaded.
constexpr int CannotLoad = 2;

// The text that answers a command line of exactly one option that needs nothing but its text;
// null for every other line, which the command-line part reads. The help is in the interface
// language, which the environment gives without any library.
const char* ImmediateAnswer(int argc, char** argv)
{
    if (argc != 2)
        return nullptr;
    const char* option = argv[1];
    if (std::strcmp(option, "--help") == 0 || std::strcmp(option, "-h") == 0) {
        char language[4];
        InterfaceLanguageCode(language);
        return CommandLineHelpText(language);
    }
    if (std::strcmp(option, "--version") == 0 || std::strcmp(option, "-v") == 0)
        return CommandLineVersionText;
    return nullptr;
}

// `folder` + "/" + `name` into `path`; false when it does not fit.
bool JoinPath(char (&path)[PATH_MAX], const char* folder, const char* name)
{
    const int length = std::snprintf(path, sizeof path, "%s/%s", folder, name);
    return length > 0 && std::size_t(length) < sizeof path;
}

// The path of the part `fileName`: beside the running executable, else in the parts' install
// folder relative to it. False after a message on standard error.
bool FindPart(char (&path)[PATH_MAX], const char* fileName)
{
    char folder[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", folder, sizeof folder - 1);
    if (length <= 0) {
        std::fprintf(stderr, "orvex: cannot find the running program: %s\n", std::strerror(errno));
        return false;
    }
    folder[length] = '\0';
    *std::strrchr(folder, '/') = '\0';
    char installed[PATH_MAX];
    if (JoinPath(path, folder, fileName) && access(path, F_OK) == 0)
        return true;
    if (JoinPath(installed, folder, ORVEX_PARTS_FROM_BINDIR) && JoinPath(path, installed, fileName))
        return true;
    std::fprintf(stderr, "orvex: the path of %s is too long\n", fileName);
    return false;
}

// The entry `entryName` of the part `fileName`; null after a message on standard error.
TProgramPartEntry LoadPart(const char* fileName, const char* entryName)
{
    char path[PATH_MAX];
    if (!FindPart(path, fileName))
        return nullptr;
    // Functions are bound when first called: binding every symbol of the part and of the
    // libraries below it (QtCore, ICU) at once took longer than the rest of a short run.
    void* part = dlopen(path, RTLD_LAZY | RTLD_LOCAL);
    void* entry = part != nullptr ? dlsym(part, entryName) : nullptr;
    if (entry == nullptr) {
        std::fprintf(stderr, "orvex: %s\n", dlerror());
        return nullptr;
    }
    return reinterpret_cast<TProgramPartEntry>(entry);
}

int RunPart(const char* fileName, const char* entryName, int argc, char** argv)
{
    const TProgramPartEntry entry = LoadPart(fileName, entryName);
    return entry != nullptr ? entry(argc, argv) : CannotLoad;
}

} // namespace

int main(int argc, char** argv)
{
    if (const char* answer = ImmediateAnswer(argc, argv)) {
        std::fputs(answer, stdout);
        return 0;
    }
    const int status = RunPart(CommandLinePartFile, CommandLinePartEntry, argc, argv);
    if (status != OrvexStartWindows)
        return status;
    return RunPart(WindowPartFile, WindowPartEntry, argc, argv);
}
