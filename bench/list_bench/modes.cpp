/*
 * Creates the mode registry on first call, whatever the static initialisation order.
 */
#include "modes.h"

std::vector<BenchMode>& benchModes()
{
    static std::vector<BenchMode> modes;
    return modes;
}
