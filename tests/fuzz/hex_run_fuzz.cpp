// The hex-run matcher against a plain scan: the first byte chooses the shortest run asked for,
// the rest is the text. Match, ForEachRun and ForEachRunOfAtLeast must all agree with the scan,
// whatever bytes the text ends in; the matcher for UTF-8 with a scan byte by byte.
#include "FuzzSupport.h"

namespace {

template<typename Search> std::vector<HexRun> collect(Search search)
{
    std::vector<HexRun> found;
    search([&found](HexRun run) { found.push_back(run); });
    return found;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const qsizetype minLength = data[0] % 136;
    const QByteArrayView text = bytesOf(data + 1, size - 1);
    const std::vector<HexRun> expected = ScanHexRuns(text);
    const TAWKStr matcher;

    FUZZ_CHECK(collect([&](auto onRun) { matcher.ForEachRun(text, onRun); }) == expected);

    std::vector<HexRun> longEnough;
    for (const HexRun run : expected) {
        if (run.length >= minLength)
            longEnough.push_back(run);
    }
    FUZZ_CHECK(collect([&](auto onRun) { matcher.ForEachRunOfAtLeast(text, minLength, onRun); })
        == longEnough);

    const HexRun first = matcher.Match(text);
    FUZZ_CHECK(expected.empty() ? !first.found() : first == expected.front());

    // Read as UTF-8, every byte stands alone.
    const TAWKStr utf8Matcher(TMatchedText::Utf8);
    const std::vector<HexRun> bytewise = ScanHexRuns(text, false);
    FUZZ_CHECK(collect([&](auto onRun) { utf8Matcher.ForEachRun(text, onRun); }) == bytewise);
    std::vector<HexRun> longEnoughBytewise;
    for (const HexRun run : bytewise) {
        if (run.length >= minLength)
            longEnoughBytewise.push_back(run);
    }
    FUZZ_CHECK(collect([&](auto onRun) {
        utf8Matcher.ForEachRunOfAtLeast(text, minLength, onRun);
    }) == longEnoughBytewise);
    return 0;
}
