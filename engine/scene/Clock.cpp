/*
 * Reads time from the machine for SystemClock, or from stored numbers for ManualClock, in the same
 * units.
 */
#include "engine/scene/Clock.h"

#include <cmath>
#include <ctime>

namespace engine {

SystemClock::SystemClock() : m_origin(std::chrono::steady_clock::now()) {}

double SystemClock::Seconds() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - m_origin).count();
}

std::int64_t SystemClock::UtcTicks() const {
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    const auto hundredNs =
        std::chrono::duration_cast<std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>>(since);
    // 1.5 s after the Unix epoch adds 15,000,000 ticks.
    return kUnixEpochTicks + hundredNs.count();
}

std::int32_t SystemClock::UtcOffsetSeconds() const {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // A failed conversion reads as UTC.
    if (!localtime_r(&now, &local)) return 0;
    return static_cast<std::int32_t>(local.tm_gmtoff);
}

std::int64_t ManualClock::UtcTicks() const {
    const double elapsed = m_seconds - m_wallBase;
    // Counts only time advanced since the wall clock was last set.
    return m_wallTicks + static_cast<std::int64_t>(std::llround(elapsed * static_cast<double>(kTicksPerSecond)));
}

void ManualClock::Advance(double seconds) {
    // The negated test also rejects NaN.
    if (!(seconds > 0.0) || !std::isfinite(seconds)) return;
    m_seconds += seconds;
}

void ManualClock::SetUtcTicks(std::int64_t ticks) {
    m_wallTicks = ticks;
    // Without this new base, time already elapsed would be added to the new ticks.
    m_wallBase = m_seconds;
}

}  // namespace engine
