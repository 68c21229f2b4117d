// list_bench parse FILE [--dump]: reads a list file into lines and parses it as loading a list
// does, letting messages run after each free-text line. With --dump every entry is written first,
// one line each: value TAB bits TAB file name LF, the bytes exactly as parsed.
#include "lists/ListFile.h"
#include "lists/ParseDigestLines.h"
#include "modes.h"
#include "platform/widgets/Application.h"

#include <QElapsedTimer>
#include <cstdio>
#include <exception>

namespace {

void dumpEntries(const digestListArray& entries)
{
    QByteArray out;
    for (size_t i = 0; i < entries.size(); ++i)
        out.append(entries.Value(i))
            .append('\t')
            .append(QByteArray::number(entries.Bits(i)))
            .append('\t')
            .append(entries.FileName(i))
            .append('\n');
    std::fwrite(out.constData(), 1, static_cast<size_t>(out.size()), stdout);
}

int runParse(const QStringList& args)
{
    if (args.isEmpty() || (args.size() == 2 && args[1] != u"--dump") || args.size() > 2) {
        std::fprintf(stderr, "usage: list_bench parse FILE [--dump]\n");
        return 2;
    }
    const bool dump = args.size() == 2;
    QElapsedTimer timer;
    timer.start();
    digestListArray entries;
    try {
        entries = ParseDigestLines(
            ReadListFile(args[0]), TAWKStr(), [] { Application().ProcessMessages(); });
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    const double seconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
    if (dump)
        dumpEntries(entries);
    std::printf("entries=%zu seconds=%.6f\n", entries.size(), seconds);
    return 0;
}

const BenchModeRegistration reg("parse", runParse);

} // namespace
