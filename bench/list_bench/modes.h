#pragma once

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
