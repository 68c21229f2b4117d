#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

// One benchmark mode: its name on the command line and the function that runs it with the
// arguments after the name. Returns the exit status.
struct BenchMode
{
    const char* name;
    int (*run)(const QStringList& args);
};

// Every mode registers itself with a static BenchModeRegistration in its own file.
std::vector<BenchMode>& benchModes();

struct BenchModeRegistration
{
    BenchModeRegistration(const char* name, int (*run)(const QStringList&))
    {
        benchModes().push_back({name, run});
    }
};

// The digest type of an algorithm's command-line name ("sha256"), -1 for any other text.
int DigestTypeOfName(const QString& name);
// Prints "usage: list_bench MODE ALGO ARGUMENTS" with every algorithm's command-line name in place
// of ALGO, then `rest` (which ends the line), and returns 2.
int AlgorithmUsage(const char* mode, const char* arguments, const char* rest = "\n");
