// The time-stamp text of the file list, pinned to two time zones.
#include "platform/text/TimeStamp.h"

#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>

namespace {

// Sets the process-wide TZ variable for the life of the object and puts the former state back
// afterwards, so expected local times do not depend on the machine.
class PinnedTimeZone
{
public:
    explicit PinnedTimeZone(const char* zone)
    {
        // Copied into a string because the pointer from getenv may no longer hold the old value
        // after setenv.
        if (const char* current = std::getenv("TZ"))
            saved_ = current;
        setenv("TZ", zone, 1);
        // Makes the C library take up the changed TZ.
        tzset();
    }
    ~PinnedTimeZone()
    {
        if (saved_.empty())
            unsetenv("TZ");
        else
            setenv("TZ", saved_.c_str(), 1);
        tzset();
    }

private:
    std::string saved_;
};

// 2024-03-09 00:00:00 UTC.
constexpr qint64 March9Utc = 1709942400;

} // namespace

TEST(TimeStampText, DateAndTimeInLocalTimeWhateverTheYear)
{
    struct Case
    {
        const char* zone;
        qint64 seconds;
        const char* text;
    };
    // In POSIX notation "JST-9" lies nine hours ahead of UTC, so UTC midnight shows as 9:00:00
    // there and nine hours earlier is local midnight. At exactly midnight the time is left out,
    // and the hour has no leading zero.
    const Case cases[] = {
        {"UTC0", March9Utc, "2024/03/09"},
        {"UTC0", March9Utc + 1, "2024/03/09 0:00:01"},
        {"UTC0", March9Utc + 7 * 3600 + 5 * 60 + 3, "2024/03/09 7:05:03"},
        {"UTC0", March9Utc + 23 * 3600 + 59 * 60 + 59, "2024/03/09 23:59:59"},
        {"JST-9", March9Utc - 9 * 3600, "2024/03/09"},
        {"JST-9", March9Utc, "2024/03/09 9:00:00"},
        {"UTC0", 0, "1970/01/01"},
        {"UTC0", -86400LL * 365, "1969/01/01"},
        {"UTC0", 6311433600LL, "2170/01/01"},
        {"UTC0", -62319171297LL, "-0005/03/09 7:05:03"},
    };
    for (const Case& c : cases) {
        PinnedTimeZone zone(c.zone);
        EXPECT_EQ(TimeStampText(c.seconds), QString(c.text)) << c.zone << " " << c.seconds;
    }
}

// File systems such as tmpfs and XFS hold 64-bit seconds; the calendar's int years end long before.
TEST(TimeStampText, MomentsBeyondTheCalendarShowTheirSeconds)
{
    PinnedTimeZone zone("JST-9");
    // 2^62 seconds is over a hundred billion years, more than an int year can hold, so the plain
    // number is shown.
    EXPECT_EQ(TimeStampText(qint64(1) << 62), QString("4611686018427387904"));
    EXPECT_EQ(TimeStampText(-(qint64(1) << 62)), QString("-4611686018427387904"));
    EXPECT_EQ(EvenLocalSeconds(qint64(1) << 62), qint64(1) << 62);
}

TEST(EvenLocalSeconds, OddLocalSecondsMoveDownToTheEvenOne)
{
    PinnedTimeZone zone("UTC0");
    EXPECT_EQ(EvenLocalSeconds(March9Utc + 3), March9Utc + 2);
    EXPECT_EQ(EvenLocalSeconds(March9Utc + 2), March9Utc + 2);
    // Rounding goes down, not towards zero: -1 becomes -2, not 0.
    EXPECT_EQ(EvenLocalSeconds(-1), -2);
}
