/*
 * Finds the leftmost hex run and reports its position counted from 1.
 */
#include "HexRunMatcher.h"

HexRun TAWKStr::Match(QByteArrayView text) const
{
    const qsizetype start = findRunStart(text, 0);
    if (start == text.size())
        return {};
    return {start + 1, findRunEnd(text, start) - start};
}
