/*
 * Converts between calendar fields and a single tick count, and does date arithmetic on that
 * count. The constructors turn fields into ticks after checking them, and Split recovers the year,
 * month and day for the getters and for AddMonths. Shifts by a length of time end in AddTicks,
 * which checks the range, while month and year shifts rebuild the date from its fields. The
 * current time and the local offset come from WallClock.
 */
#include "engine/compat/DateTime.h"

#include <algorithm>
#include <cmath>

#include "engine/compat/Errors.h"
#include "engine/compat/IntegerOps.h"
#include "engine/compat/WallClock.h"

namespace engine {
namespace {

// Entry m is the number of days before month m + 1, so the length of month m is entry m minus
// entry m - 1: February is 59 - 31 = 28.
constexpr int kDaysToMonth365[13] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
constexpr int kDaysToMonth366[13] = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366};
constexpr std::int64_t kMaxMillis = 315537897600000;  // days to year 10000 times ms per day

[[noreturn]] void BadDate() {
    throw ArgumentOutOfRangeError("Year, Month, and Day parameters describe an un-representable DateTime.");
}

std::int64_t DateToTicks(int year, int month, int day) {
    if (year < 1 || year > 9999 || month < 1 || month > 12) BadDate();
    const int* days = DateTime::IsLeapYear(year) ? kDaysToMonth366 : kDaysToMonth365;
    if (day < 1 || day > days[month] - days[month - 1]) BadDate();
    const std::int64_t y = year - 1;
    // Whole days before the date, with one leap day for each fourth year, less the centuries, plus
    // every fourth century. For 2000-03-01, y is 1999: 729635 + 499 - 19 + 4 + 60 + 1 - 1 =
    // 730179.
    const std::int64_t n = y * 365 + y / 4 - y / 100 + y / 400 + days[month - 1] + day - 1;
    return n * TimeSpan::kTicksPerDay;
}

std::int64_t TimeToTicks(int hour, int minute, int second, int millisecond) {
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
        millisecond > 999)
        throw ArgumentOutOfRangeError("Hour, Minute, and Second parameters describe an un-representable DateTime.");
    return hour * TimeSpan::kTicksPerHour + minute * TimeSpan::kTicksPerMinute + second * TimeSpan::kTicksPerSecond +
           millisecond * TimeSpan::kTicksPerMillisecond;
}

struct DateParts {
    int year, month, day, dayOfYear;
};

// Peels off cycles of 400, 100, 4 and 1 years in turn, leaving n as the zero-based day of the
// year. Time of day is lost in the first division.
DateParts Split(std::int64_t ticks) {
    std::int64_t n = ticks / TimeSpan::kTicksPerDay;
    const std::int64_t y400 = n / 146097;
    n -= y400 * 146097;
    std::int64_t y100 = n / 36524;
    // The last day of a 400-year cycle, n = 146096, divides to 4 because the final century is one
    // day longer. It still belongs to that century, so the count is held at 3.
    if (y100 == 4) y100 = 3;
    n -= y100 * 36524;
    const std::int64_t y4 = n / 1461;
    n -= y4 * 1461;
    std::int64_t y1 = n / 365;
    // The same correction for day 366 of a leap year: 1460 / 365 is 4.
    if (y1 == 4) y1 = 3;
    n -= y1 * 365;
    DateParts p;
    p.year = static_cast<int>(y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1);
    p.dayOfYear = static_cast<int>(n) + 1;
    // The fourth year of a group is leap unless it closes a century that does not also close a
    // 400-year cycle. 1900 has y4 = 24 and y100 = 2, so it is not leap; 2000 has y100 = 3, so it
    // is.
    const bool leap = y1 == 3 && (y4 != 24 || y100 == 3);
    const int* days = leap ? kDaysToMonth366 : kDaysToMonth365;
    // No month is longer than 32 days, so this first guess is never too late and the loop only has
    // to step forward. Day 59 of a common year starts at month 2, moves to 3 and gives March 1.
    int m = static_cast<int>(n >> 5) + 1;
    while (n >= days[m]) ++m;
    p.month = m;
    p.day = static_cast<int>(n) - days[m - 1] + 1;
    return p;
}

TimeSpan Interval(double value, double scale) {
    // NaN would pass both range comparisons below, so it is caught first.
    if (std::isnan(value)) throw ArgumentError("TimeSpan does not accept floating point Not-a-Number values.");
    // Half a unit is added away from zero and the cast then truncates: 2.5 ms becomes 3 and -2.5
    // becomes -3.
    const double millis = value * scale + (value >= 0 ? 0.5 : -0.5);
    // The largest millisecond count whose ticks still fit in 64 bits. It must be tested before the
    // cast, which is undefined for a double out of range.
    if (millis > 922337203685477.0 || millis < -922337203685477.0)
        throw OverflowError("TimeSpan overflowed because the duration is too long.");
    return TimeSpan(static_cast<std::int64_t>(millis) * TimeSpan::kTicksPerMillisecond);
}

}  // namespace

TimeSpan TimeSpan::FromSeconds(double seconds) { return Interval(seconds, 1000); }
TimeSpan TimeSpan::FromMilliseconds(double milliseconds) { return Interval(milliseconds, 1); }
TimeSpan TimeSpan::FromDays(double days) { return Interval(days, 86400000); }

DateTime::DateTime(std::int64_t ticks, DateTimeKind kind) : m_ticks(ticks), m_kind(kind) {
    if (ticks < 0 || ticks > kMaxTicks)
        throw ArgumentOutOfRangeError("Ticks must be between DateTime.MinValue.Ticks and DateTime.MaxValue.Ticks.");
}

DateTime::DateTime(int year, int month, int day, DateTimeKind kind)
    : m_ticks(DateToTicks(year, month, day)), m_kind(kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond, DateTimeKind kind)
    : m_ticks(DateToTicks(year, month, day) + TimeToTicks(hour, minute, second, millisecond)), m_kind(kind) {}

DateTime DateTime::Now() {
    // One reading supplies both values, so the time and its offset belong together.
    const WallClockReading r = WallClock::Read();
    return DateTime(r.utcTicks + r.utcOffsetTicks, DateTimeKind::Local);
}

DateTime DateTime::UtcNow() { return DateTime(WallClock::Read().utcTicks, DateTimeKind::Utc); }

DateTime DateTime::Today() { return Now().Date(); }

bool DateTime::IsLeapYear(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

int DateTime::DaysInMonth(int year, int month) {
    if (month < 1 || month > 12) throw ArgumentOutOfRangeError("Month must be between one and twelve.");
    const int* days = IsLeapYear(year) ? kDaysToMonth366 : kDaysToMonth365;
    return days[month] - days[month - 1];
}

int DateTime::Year() const { return Split(m_ticks).year; }
int DateTime::Month() const { return Split(m_ticks).month; }
int DateTime::Day() const { return Split(m_ticks).day; }
int DateTime::DayOfYear() const { return Split(m_ticks).dayOfYear; }
DayOfWeek DateTime::DayOfWeek() const {
    // Day 0, 0001-01-01, is a Monday, and Sunday is 0 in the enum, hence the added 1.
    return static_cast<engine::DayOfWeek>((m_ticks / TimeSpan::kTicksPerDay + 1) % 7);
}

DateTime DateTime::AddTicks(std::int64_t ticks) const {
    // Compares with the room left on each side instead of adding first, since the sum itself could
    // overflow.
    if (ticks > kMaxTicks - m_ticks || ticks < -m_ticks)
        throw ArgumentOutOfRangeError("The added or subtracted value results in an un-representable DateTime.");
    return DateTime(m_ticks + ticks, m_kind);
}

DateTime DateTime::AddScaled(double value, int millisecondsPerUnit) const {
    const std::int64_t millis = FloatToLong(value * millisecondsPerUnit + (value >= 0 ? 0.5 : -0.5));
    // This bound also keeps the multiplication to ticks below within 64 bits.
    if (millis <= -kMaxMillis || millis >= kMaxMillis) throw ArgumentOutOfRangeError("Value to add was out of range.");
    return AddTicks(millis * TimeSpan::kTicksPerMillisecond);
}

DateTime DateTime::AddMilliseconds(double value) const { return AddScaled(value, 1); }
DateTime DateTime::AddSeconds(double value) const { return AddScaled(value, 1000); }
DateTime DateTime::AddMinutes(double value) const { return AddScaled(value, 60000); }
DateTime DateTime::AddHours(double value) const { return AddScaled(value, 3600000); }
DateTime DateTime::AddDays(double value) const { return AddScaled(value, 86400000); }

DateTime DateTime::AddMonths(int months) const {
    // Wide enough to span years 1 to 9999, and small enough that the sums below cannot overflow.
    if (months < -120000 || months > 120000) throw ArgumentOutOfRangeError("Months value must be between +/-120000.");
    const DateParts p = Split(m_ticks);
    int y = p.year, m;
    const int i = p.month - 1 + months;
    if (i >= 0) {
        m = i % 12 + 1;
        y += i / 12;
    } else {
        // Division truncates toward zero, so negative offsets need their own formulas. January
        // 2020 less one month has i = -1, giving month 12 and year 2020 - 1; less 12 months has i
        // = -12, giving month 1 and the same year, 2019.
        m = 12 + (i + 1) % 12;
        y += (i - 11) / 12;
    }
    if (y < 1 || y > 9999)
        throw ArgumentOutOfRangeError("The added or subtracted value results in an un-representable DateTime.");
    const int d = std::min(p.day, DaysInMonth(y, m));
    // The remainder carries the time of day over unchanged.
    return DateTime(DateToTicks(y, m, d) + m_ticks % TimeSpan::kTicksPerDay, m_kind);
}

DateTime DateTime::AddYears(int years) const {
    // This limit times 12 is exactly the limit of AddMonths. Going through months also turns
    // February 29 into February 28 when the target year is not leap.
    if (years < -10000 || years > 10000) throw ArgumentOutOfRangeError("Years value must be between +/-10000.");
    return AddMonths(years * 12);
}

DateTime DateTime::ToLocalTime() const {
    // An unspecified kind is treated as UTC here, but as local time in ToUniversalTime.
    if (m_kind == DateTimeKind::Local) return *this;
    // AddTicks is used for its range check; it keeps the old kind, so the result is rebuilt with
    // the new one.
    return DateTime(AddTicks(WallClock::Read().utcOffsetTicks).m_ticks, DateTimeKind::Local);
}

DateTime DateTime::ToUniversalTime() const {
    if (m_kind == DateTimeKind::Utc) return *this;
    return DateTime(AddTicks(-WallClock::Read().utcOffsetTicks).m_ticks, DateTimeKind::Utc);
}

}  // namespace engine
