#pragma once
// The runtime's date-time and time span: 100-nanosecond ticks since 0001-01-01 00:00 in the
// proleptic Gregorian calendar, with a kind (unspecified, UTC, local) that only conversions
// and the "K" / "z" format specifiers read.
//
// Local time comes from the WallClock (UTC ticks plus the local offset). Conversions between
// local and UTC apply the current offset to any date; there is no history of offset changes.
//
// Formatting uses the invariant culture's names and patterns: custom patterns such as
// "yyMMdd-HHmmss" or "dd/MM/yyyy HH:mm:ss.fff", and the standard single-letter formats
// (d D f F g G M o R s t T u U Y). Out-of-range values raise ArgumentOutOfRangeError, bad
// patterns FormatError.
#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class TimeSpan {
public:
    static constexpr std::int64_t kTicksPerMillisecond = 10000;
    static constexpr std::int64_t kTicksPerSecond = 10000000;
    static constexpr std::int64_t kTicksPerMinute = 600000000;
    static constexpr std::int64_t kTicksPerHour = 36000000000;
    static constexpr std::int64_t kTicksPerDay = 864000000000;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(std::int64_t ticks) : m_ticks(ticks) {}
    // Rounded to whole milliseconds, as the runtime does; OverflowError beyond the range.
    static TimeSpan FromSeconds(double seconds);
    static TimeSpan FromMilliseconds(double milliseconds);
    static TimeSpan FromDays(double days);

    constexpr std::int64_t Ticks() const { return m_ticks; }
    int Days() const { return static_cast<int>(m_ticks / kTicksPerDay); }
    int Hours() const { return static_cast<int>((m_ticks / kTicksPerHour) % 24); }
    int Minutes() const { return static_cast<int>((m_ticks / kTicksPerMinute) % 60); }
    int Seconds() const { return static_cast<int>((m_ticks / kTicksPerSecond) % 60); }
    int Milliseconds() const { return static_cast<int>((m_ticks / kTicksPerMillisecond) % 1000); }
    // Ticks times the per-tick constant (not a division), as the runtime computes them.
    double TotalSeconds() const { return static_cast<double>(m_ticks) * (1.0 / kTicksPerSecond); }
    double TotalMilliseconds() const { return static_cast<double>(m_ticks) * (1.0 / kTicksPerMillisecond); }
    double TotalMinutes() const { return static_cast<double>(m_ticks) * (1.0 / kTicksPerMinute); }
    double TotalHours() const { return static_cast<double>(m_ticks) * (1.0 / kTicksPerHour); }
    double TotalDays() const { return static_cast<double>(m_ticks) * (1.0 / kTicksPerDay); }

    friend constexpr TimeSpan operator+(TimeSpan a, TimeSpan b) { return TimeSpan(a.m_ticks + b.m_ticks); }
    friend constexpr TimeSpan operator-(TimeSpan a, TimeSpan b) { return TimeSpan(a.m_ticks - b.m_ticks); }
    friend constexpr TimeSpan operator-(TimeSpan a) { return TimeSpan(-a.m_ticks); }
    friend constexpr auto operator<=>(TimeSpan, TimeSpan) = default;

private:
    std::int64_t m_ticks = 0;
};

enum class DateTimeKind { Unspecified, Utc, Local };

enum class DayOfWeek { Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

class DateTime {
public:
    static constexpr std::int64_t kMaxTicks = 3155378975999999999;  // 9999-12-31 23:59:59.9999999
    static constexpr std::int64_t kUnixEpochTicks = 621355968000000000;

    constexpr DateTime() = default;
    explicit DateTime(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond = 0,
             DateTimeKind kind = DateTimeKind::Unspecified);

    static DateTime Now();
    static DateTime UtcNow();
    static DateTime Today();
    static DateTime UnixEpoch() { return DateTime(kUnixEpochTicks, DateTimeKind::Utc); }
    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);

    std::int64_t Ticks() const { return m_ticks; }
    DateTimeKind Kind() const { return m_kind; }
    int Year() const;
    int Month() const;
    int Day() const;
    int DayOfYear() const;
    engine::DayOfWeek DayOfWeek() const;
    int Hour() const { return static_cast<int>((m_ticks / TimeSpan::kTicksPerHour) % 24); }
    int Minute() const { return static_cast<int>((m_ticks / TimeSpan::kTicksPerMinute) % 60); }
    int Second() const { return static_cast<int>((m_ticks / TimeSpan::kTicksPerSecond) % 60); }
    int Millisecond() const { return static_cast<int>((m_ticks / TimeSpan::kTicksPerMillisecond) % 1000); }
    DateTime Date() const { return DateTime(m_ticks - m_ticks % TimeSpan::kTicksPerDay, m_kind); }
    TimeSpan TimeOfDay() const { return TimeSpan(m_ticks % TimeSpan::kTicksPerDay); }

    DateTime AddTicks(std::int64_t ticks) const;
    DateTime Add(TimeSpan span) const { return AddTicks(span.Ticks()); }
    // Fractional amounts are rounded to whole milliseconds, as the runtime does.
    DateTime AddMilliseconds(double value) const;
    DateTime AddSeconds(double value) const;
    DateTime AddMinutes(double value) const;
    DateTime AddHours(double value) const;
    DateTime AddDays(double value) const;
    // The day is clamped to the length of the resulting month.
    DateTime AddMonths(int months) const;
    DateTime AddYears(int years) const;

    DateTime ToLocalTime() const;
    DateTime ToUniversalTime() const;
    static DateTime SpecifyKind(DateTime value, DateTimeKind kind) { return DateTime(value.m_ticks, kind); }

    std::string ToString() const;
    std::string ToString(std::string_view format) const;

    friend TimeSpan operator-(const DateTime& a, const DateTime& b) { return TimeSpan(a.m_ticks - b.m_ticks); }
    friend DateTime operator+(const DateTime& a, TimeSpan b) { return a.Add(b); }
    friend DateTime operator-(const DateTime& a, TimeSpan b) { return a.AddTicks(-b.Ticks()); }
    // Comparison reads the ticks only, as the runtime's does.
    friend bool operator==(const DateTime& a, const DateTime& b) { return a.m_ticks == b.m_ticks; }
    friend std::strong_ordering operator<=>(const DateTime& a, const DateTime& b) { return a.m_ticks <=> b.m_ticks; }

private:
    DateTime AddScaled(double value, int millisecondsPerUnit) const;

    std::int64_t m_ticks = 0;
    DateTimeKind m_kind = DateTimeKind::Unspecified;
};

}  // namespace engine
