// The hex-run matcher against a plain scan: the first byte chooses the shortest run asked for,
// the rest is the text. Match, ForEachRun and ForEachRunOfAtLeast must all agree with the scan,
// the refusal of a truncated last character included.
#include "FuzzSupport.h"
#include "platform/base/Exception.h"

namespace {

// The runs reported before the matcher refused the text (if it did), and whether it did.
template<typename Search> ReferenceRuns collect(Search search)
{
    ReferenceRuns found;
    try {
        search([&found](HexRun run) { found.runs.push_back(run); });
    } catch (const Exception&) {
        found.truncated = true;
    }
    return found;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const qsizetype minLength = data[0] % 136;
    const QByteArrayView text = bytesOf(data + 1, size - 1);
    const ReferenceRuns expected = ScanHexRuns(text);
    const TAWKStr matcher;

    const ReferenceRuns all = collect([&](auto onRun) { matcher.ForEachRun(text, onRun); });
    FUZZ_CHECK(all.truncated == expected.truncated);
    FUZZ_CHECK(all.runs == expected.runs);

    ReferenceRuns longEnough;
    for (const HexRun run : expected.runs) {
        if (run.length >= minLength)
            longEnough.runs.push_back(run);
    }
    const ReferenceRuns some
        = collect([&](auto onRun) { matcher.ForEachRunOfAtLeast(text, minLength, onRun); });
    FUZZ_CHECK(some.truncated == expected.truncated);
    FUZZ_CHECK(some.runs == longEnough.runs);

    try {
        const HexRun first = matcher.Match(text);
        FUZZ_CHECK(!expected.truncated);
        FUZZ_CHECK(expected.runs.empty() ? !first.found() : first == expected.runs.front());
    } catch (const Exception&) {
        FUZZ_CHECK(expected.truncated);
    }
    return 0;
}
