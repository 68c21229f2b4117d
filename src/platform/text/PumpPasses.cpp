/*
 * Keeps the announcer in a function-local static, constructed at the first call.
 */
#include "PumpPasses.h"

TPumpPasses& PumpPasses()
{
    static TPumpPasses passes;
    return passes;
}
