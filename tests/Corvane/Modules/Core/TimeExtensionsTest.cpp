/*
 * Covers conversion between date-times, second stamps and countdown texts. Stamps count seconds
 * from 1970 on the local clock face without any zone conversion, so the tests that depend on the
 * current time replace the wall clock with a fixed reading.
 */
#include <gtest/gtest.h>

#include "Corvane/Modules/Core/TimeExtensions.h"
#include "engine/compat/Errors.h"
#include "engine/compat/WallClock.h"

using Corvane::TimeExtensions;
using engine::DateTime;
using engine::TimeSpan;

namespace {

TEST(TimeExtensions, TimestampsAreLocalSecondsAsWritten) {
    EXPECT_EQ(TimeExtensions::ToTimestamp(DateTime(1970, 1, 1)), 0.0);
    EXPECT_EQ(TimeExtensions::ToTimestamp(DateTime(1970, 1, 2, 0, 0, 1)), 86401.0);
    EXPECT_EQ(TimeExtensions::ToTimestamp(DateTime(1970, 1, 1, 0, 0, 0, 500)), 0.5);
    // The kind is not looked at: a UTC and a local date-time of the same text give one stamp.
    EXPECT_EQ(TimeExtensions::ToTimestamp(DateTime(2024, 6, 1, 0, 0, 0, 0, engine::DateTimeKind::Utc)),
              TimeExtensions::ToTimestamp(DateTime(2024, 6, 1, 0, 0, 0, 0, engine::DateTimeKind::Local)));

    // Local now: 2024-06-01 14:00:00.7 (UTC 12:00 and two hours of offset).
    const std::int64_t utc = DateTime(2024, 6, 1, 12, 0, 0, 700).Ticks();
    engine::WallClock::Override clock([&] { return engine::WallClockReading{utc, 2 * TimeSpan::kTicksPerHour}; });
    const double minuteAgo = TimeExtensions::ToTimestamp(DateTime(2024, 6, 1, 13, 59, 0));
    EXPECT_NEAR(TimeExtensions::SecondsSinceTimestamp(minuteAgo), 60.7, 1e-6);
    EXPECT_NEAR(TimeExtensions::SecondsUntilTimestamp(minuteAgo), -60.7, 1e-6);
    // The int overloads drop the fraction both ways: 60.7 gives 60, and -60.7 gives -60, not -61.
    EXPECT_EQ(TimeExtensions::SecondsSinceTimestamp(static_cast<int>(minuteAgo)), 60);
    EXPECT_EQ(TimeExtensions::SecondsUntilTimestamp(static_cast<int>(minuteAgo)), -60);
    EXPECT_NEAR(TimeExtensions::SecondsUntil(DateTime(2024, 6, 1, 14, 0, 30)), 29.3, 1e-6);
    EXPECT_NEAR(TimeExtensions::SecondsSince(DateTime(2024, 6, 1, 14, 0, 0)), 0.7, 1e-6);
}

TEST(TimeExtensions, CountdownAndTimeLeftTexts) {
    EXPECT_EQ(TimeExtensions::ToCountdownString(3725, true), "01:02:05");
    // Without an hours field the minutes run past 59: 3725 is 62*60 + 5.
    EXPECT_EQ(TimeExtensions::ToCountdownString(3725, false), "62:05");
    EXPECT_EQ(TimeExtensions::ToCountdownString(59, true), "00:00:59");
    // Hours are not wrapped into days: 360000 / 3600 is 100.
    EXPECT_EQ(TimeExtensions::ToCountdownString(360000, true), "100:00:00");

    // A larger unit is taken only above its limit, so 3600 still reads as 60min while 3601 becomes
    // 1h, with the remainder cut off.
    const std::pair<int, const char*> left[] = {{7200, "2h"}, {3601, "1h"}, {3600, "60min"}, {61, "1min"},
                                                {60, "60s"},  {0, "0s"},    {-5, "-5s"}};
    for (const auto& [seconds, text] : left) EXPECT_EQ(TimeExtensions::ToTimeLeftString(seconds), text) << seconds;
}

TEST(TimeExtensions, FromCountdownString) {
    // Fields count from the right as seconds, minutes, hours and days, so 2:00:00:00 is 2*86400. A
    // fifth field adds nothing to the sum.
    const std::pair<const char*, int> cases[] = {
        {"1:02:05", 3725}, {"2:00:00:00", 172800}, {"9:2:00:00:00", 172800}, {"05", 5}, {" 1 : 2 ", 62},
    };
    for (const auto& [text, seconds] : cases) EXPECT_EQ(TimeExtensions::FromCountdownString(text), seconds) << text;
    // The ignored fifth field must still be a number, as 9x shows, and an empty field is refused
    // instead of read as 0.
    for (const char* bad : {"1:x:05", "9x:1:00:00:00", "", "1::2", "1.5"})
        EXPECT_THROW(TimeExtensions::FromCountdownString(bad), engine::FormatError) << bad;
}

}  // namespace
