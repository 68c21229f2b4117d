#include "HexRunMatcher.h"

#include "platform/base/Exception.h"

void TAWKStr::throwTruncatedCharacter()
{
    throw Exception("不正な２バイト文字コードです。");
}

HexRun TAWKStr::Match(QByteArrayView text) const
{
    HexRun first;
    // The whole text is read, so a truncated last character is refused also after a run.
    ForEachRun(text, [&first](HexRun run) {
        if (!first.found())
            first = run;
    });
    return first;
}
