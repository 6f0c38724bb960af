/*
 * Checks dates counted in ticks from the start of year 1: their calendar parts, arithmetic, text
 * formats and the current time. Most tests work on fixed dates and need no clock. The test of the
 * current time installs its own wall clock reading, so that its results are exact, and only the
 * last one reads the system clock.
 */
#include <cmath>
#include <gtest/gtest.h>

#include "engine/compat/DateTime.h"
#include "engine/compat/Errors.h"
#include "engine/compat/WallClock.h"

using namespace engine;

namespace {

constexpr std::int64_t kHour = TimeSpan::kTicksPerHour;

TEST(CompatDateTime, TicksAndCalendarParts) {
    EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), DateTime::kUnixEpochTicks);
    EXPECT_EQ(DateTime(1, 1, 1).Ticks(), 0);
    // A tick is 100 ns, so a millisecond has 10000. The last full millisecond of year 9999 is
    // therefore 9999 ticks short of the maximum.
    EXPECT_EQ(DateTime(9999, 12, 31, 23, 59, 59, 999).Ticks(), DateTime::kMaxTicks - 9999);
    const DateTime leap(2024, 2, 29, 13, 45, 7, 250);
    EXPECT_EQ(leap.Year(), 2024);
    EXPECT_EQ(leap.Month(), 2);
    EXPECT_EQ(leap.Day(), 29);
    // 31 days of January plus 29 of February.
    EXPECT_EQ(leap.DayOfYear(), 60);
    EXPECT_EQ(leap.Hour(), 13);
    EXPECT_EQ(leap.Minute(), 45);
    EXPECT_EQ(leap.Second(), 7);
    EXPECT_EQ(leap.Millisecond(), 250);
    EXPECT_EQ(leap.DayOfWeek(), DayOfWeek::Thursday);
    EXPECT_EQ(DateTime(2000, 12, 31).DayOfYear(), 366);
    // 2100 is divisible by 100 but not by 400, so it is no leap year and the day before 1 March is
    // the 28th.
    EXPECT_EQ(DateTime(2100, 3, 1).AddDays(-1).Day(), 28);
    EXPECT_THROW(DateTime(2023, 2, 29), ArgumentOutOfRangeError);
    EXPECT_THROW(DateTime(2023, 1, 1, 24, 0, 0), ArgumentOutOfRangeError);
    EXPECT_THROW(DateTime(-1), ArgumentOutOfRangeError);
}

TEST(CompatDateTime, ArithmeticRoundsToMillisecondsAndClampsMonths) {
    const DateTime jan31(2024, 1, 31, 10, 0, 0);
    // A day that the target month lacks is clamped to its last day, and does not run over into the
    // next month. The time of day is kept.
    EXPECT_EQ(jan31.AddMonths(1), DateTime(2024, 2, 29, 10, 0, 0));
    EXPECT_EQ(jan31.AddMonths(-2), DateTime(2023, 11, 30, 10, 0, 0));
    EXPECT_EQ(DateTime(2024, 2, 29).AddYears(1), DateTime(2025, 2, 28));
    // Fractions are rounded to whole milliseconds with halves away from zero: 0.4 ms adds nothing,
    // 0.5 ms adds one and -0.5 ms takes one away.
    EXPECT_EQ(jan31.AddSeconds(0.0004).Ticks(), jan31.Ticks());
    EXPECT_EQ(jan31.AddSeconds(0.0005).Ticks(), jan31.Ticks() + TimeSpan::kTicksPerMillisecond);
    EXPECT_EQ(jan31.AddSeconds(-0.0005).Ticks(), jan31.Ticks() - TimeSpan::kTicksPerMillisecond);
    EXPECT_EQ((DateTime(2024, 1, 2) - DateTime(2024, 1, 1)).TotalSeconds(), 86400.0);
    EXPECT_EQ(TimeSpan::FromSeconds(1.5).Ticks(), 15000000);
    EXPECT_THROW(DateTime(9999, 12, 31).AddDays(1), ArgumentOutOfRangeError);
    // NaN has no tick count and would pass a plain range comparison unnoticed, so it has to be
    // refused explicitly.
    EXPECT_THROW(jan31.AddSeconds(NAN), ArgumentOutOfRangeError);
}

TEST(CompatDateTime, CustomAndStandardFormats) {
    // Day, month, minute and second have one digit and the hour is past noon, so padded and
    // unpadded, 12-hour and 24-hour forms all give different text.
    const DateTime t(2024, 2, 9, 13, 5, 7, 250);
    // A single letter selects a standard format and longer text is a pattern, so "d" gives the
    // whole date while "%d" gives just the day, 9. "F" drops trailing zeros, turning 250 into 25,
    // and it cuts instead of rounding: one "F" gives .2. Empty text gives date and time.
    struct Case {
        const char* format;
        const char* expected;
    } cases[] = {
        {"yyMMdd-HHmmss", "240209-130507"},
        {"yyyy-MM-dd HH:mm:ss.fff", "2024-02-09 13:05:07.250"},
        {"d/M/y h:m:s", "9/2/24 1:5:7"},
        {"hh:mm tt", "01:05 PM"},
        {"dddd, dd MMMM yyyy", "Friday, 09 February 2024"},
        {"ddd MMM", "Fri Feb"},
        {"ss.FFF", "07.25"},
        {"ss.FFFF'x'", "07.25x"},
        {"HH:mm:ss.F", "13:05:07.2"},
        {"'T'HH\\h", "T13h"},
        {"%d", "9"},
        {"", "02/09/2024 13:05:07"},
        {"d", "02/09/2024"},
        {"s", "2024-02-09T13:05:07"},
        {"u", "2024-02-09 13:05:07Z"},
        {"o", "2024-02-09T13:05:07.2500000"},
        {"y", "2024 February"},
    };
    for (const auto& c : cases) EXPECT_EQ(t.ToString(c.format), c.expected) << c.format;
    // An all-zero "F" fraction drops the point before it.
    EXPECT_EQ(DateTime(2024, 2, 9, 13, 5, 7).ToString("HH:mm:ss.FFF"), "13:05:07");
    // In order: an unknown single letter, more fraction digits than a tick can fill, a quote that
    // is never closed, and a percent sign and a backslash with nothing after them.
    for (const char* bad : {"Q", "ffffffff", "'open", "%", "\\"}) EXPECT_THROW(t.ToString(bad), FormatError) << bad;
}

TEST(CompatDateTime, NowReadsTheWallClockSource) {
    const std::int64_t utc = DateTime(2024, 6, 1, 12, 0, 0).Ticks();
    // The lambda refers to utc, which is declared first and so outlives the override. The reading
    // is 12:00 UTC with an offset of two hours.
    WallClock::Override clock([&] { return WallClockReading{utc, 2 * kHour}; });
    EXPECT_EQ(DateTime::Now(), DateTime(2024, 6, 1, 14, 0, 0));
    EXPECT_EQ(DateTime::Now().Kind(), DateTimeKind::Local);
    EXPECT_EQ(DateTime::UtcNow().Ticks(), utc);
    EXPECT_EQ(DateTime::Today(), DateTime(2024, 6, 1));
    // Converting the local time back takes off the same two hours and must return the exact ticks.
    EXPECT_EQ(DateTime::Now().ToUniversalTime().Ticks(), utc);
    EXPECT_EQ(DateTime::Now().ToString("o"), "2024-06-01T14:00:00.0000000+02:00");
    EXPECT_EQ(DateTime::UtcNow().ToString("o"), "2024-06-01T12:00:00.0000000Z");
    EXPECT_EQ(DateTime::Now().ToString("zz"), "+02");
    // "R" always prints GMT, so a local time is converted first: 14:00 at +2 becomes 12:00.
    EXPECT_EQ(DateTime::Now().ToString("R"), "Sat, 01 Jun 2024 12:00:00 GMT");
}

TEST(CompatDateTime, SystemClockGivesLocalTicks) {
    // The real clock has no fixed answer, so only a plausible range is checked.
    const WallClockReading r = WallClock::System();
    // After 2020 and within a day of UTC.
    EXPECT_GT(r.utcTicks, DateTime(2020, 1, 1).Ticks());
    EXPECT_LE(std::abs(r.utcOffsetTicks), 24 * kHour);
}

}  // namespace
