// The bytes line of the progress window: byte counts, the run's share, speed and time left.
#include "platform/text/ByteProgress.h"

#include <gtest/gtest.h>

TEST(ByteProgress, CountsInDecimalUnits)
{
    const std::pair<quint64, const char*> cases[] = {{0, "0 B"}, {999, "999 B"}, {1000, "1.0 kB"},
        {8'400'000, "8.4 MB"}, {850'000'000, "850 MB"}, {999'600'000, "1.0 GB"},
        {1'200'000'000, "1.2 GB"}, {12'340'000'000'000, "12 TB"}};
    for (const auto& [bytes, text] : cases)
        EXPECT_EQ(ByteCountText(bytes), QString::fromUtf8(text)) << bytes;
}

TEST(ByteProgress, TellsTheFileTheRunTheSpeedAndTheTimeLeft)
{
    struct Case
    {
        TByteProgress progress;
        const char* text;
    };
    const Case cases[] = {
        // One file: its bytes, no run of its own.
        {{1'200'000'000, 4'000'000'000, 1'200'000'000, 4'000'000'000, 1.5},
            "1.2 GB / 4.0 GB · 800 MB/s · 残り 4 秒"},
        // Several files: the run's bytes too, and the time left over all of them.
        {{100'000'000, 400'000'000, 1'000'000'000, 61'000'000'000, 1.0},
            "100 MB / 400 MB · 全体 1.0 GB / 61 GB · 1.0 GB/s · 残り 1 分 0 秒"},
        {{0, 9'000'000'000, 1'000'000, 10'000'000'000, 1.0},
            "0 B / 9.0 GB · 全体 1.0 MB / 10 GB · 1.0 MB/s · 残り 2 時間 46 分"},
        // Nothing read yet: no speed to tell.
        {{0, 50'000'000, 0, 50'000'000, 0.3}, "0 B / 50 MB"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ByteProgressText(c.progress), QString::fromUtf8(c.text)) << c.text;
}
