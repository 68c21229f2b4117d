/*
 * Keeps the list of modes and turns algorithm names into digest types, or into the usage text for
 * a bad command line.
 */
#include "modes.h"

#include "platform/base/DigestAlgorithms.h"

#include <cstdio>

std::vector<BenchMode>& benchModes()
{
    // Constructed on the first call, so a static registration in another file can add its mode
    // whatever order the files are initialised in.
    static std::vector<BenchMode> modes;
    return modes;
}

int DigestTypeOfName(const QString& name)
{
    const std::optional<TDigestAlgorithm> algorithm
        = DigestAlgorithmOfCommandLineName(name.toStdString());
    return algorithm ? int(*algorithm) : -1;
}

int AlgorithmUsage(const char* mode, const char* arguments, const char* rest)
{
    QByteArray names;
    for (const TDigestAlgorithmRow& row : DigestAlgorithmTable)
        names += (names.isEmpty() ? "" : "|")
            + QByteArray(row.commandLineName.data(), qsizetype(row.commandLineName.size()));
    std::fprintf(stderr, "usage: list_bench %s %s %s%s", mode, names.constData(), arguments, rest);
    return 2;
}
