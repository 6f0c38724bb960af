#pragma once
// The one clock source of a world: frame time, real time and the local wall clock all read it,
// so a test or a replay that sets it (time zone included) runs fully deterministic.
//
// Wall clock in ticks: 100 ns units since 0001-01-01T00:00:00 UTC, with the local offset from UTC
// in seconds beside it (the date-time layer above builds on these two numbers).
#include <chrono>
#include <cstdint>

namespace engine {

class Clock {
public:
    virtual ~Clock() = default;
    // Monotonic seconds from an arbitrary origin.
    virtual double Seconds() const = 0;
    // Current UTC time in ticks.
    virtual std::int64_t UtcTicks() const = 0;
    // Local time minus UTC, in seconds (e.g. 3600 for UTC+1).
    virtual std::int32_t UtcOffsetSeconds() const = 0;

    static constexpr std::int64_t kTicksPerSecond = 10'000'000;
    // Ticks of 1970-01-01T00:00:00 UTC.
    static constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;
};

// The machine's clocks: steady_clock for seconds, system_clock and the local time zone for the
// wall clock.
class SystemClock final : public Clock {
public:
    SystemClock();
    double Seconds() const override;
    std::int64_t UtcTicks() const override;
    std::int32_t UtcOffsetSeconds() const override;

private:
    std::chrono::steady_clock::time_point m_origin;
};

// A clock that moves only when told. Its wall clock starts at a settable instant (by default
// 2024-01-01T00:00:00 UTC, offset 0) and advances with Seconds().
class ManualClock final : public Clock {
public:
    static constexpr std::int64_t kDefaultStartTicks = 638'396'640'000'000'000;  // 2024-01-01

    double Seconds() const override { return m_seconds; }
    std::int64_t UtcTicks() const override;
    std::int32_t UtcOffsetSeconds() const override { return m_offset; }

    // Moves time forward (negative and non-finite steps are ignored: the clock never runs back).
    void Advance(double seconds);
    // The wall clock reads `ticks` now and advances from there.
    void SetUtcTicks(std::int64_t ticks);
    void SetUtcOffsetSeconds(std::int32_t offset) { m_offset = offset; }

private:
    double m_seconds = 0.0;
    double m_wallBase = 0.0;  // Seconds() at which m_wallTicks was set
    std::int64_t m_wallTicks = kDefaultStartTicks;
    std::int32_t m_offset = 0;
};

}  // namespace engine
