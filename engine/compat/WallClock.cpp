/*
 * Supplies the current time from a replaceable source held in one process-wide slot. Read calls
 * that source if it is set and System otherwise; SetSource and Override both write the same slot.
 */
#include "engine/compat/WallClock.h"

#include <ctime>
#include <utility>

namespace engine {
namespace {

constexpr std::int64_t kTicksPerSecond = 10000000;
constexpr std::int64_t kUnixEpochTicks = 621355968000000000;

WallClock::Source& CurrentSource() {
    // Built on first use, so static initialisers elsewhere can already call in.
    static WallClock::Source source;
    return source;
}

}  // namespace

WallClockReading WallClock::System() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    std::tm local{};
    const std::time_t seconds = now.tv_sec;
    localtime_r(&seconds, &local);
    WallClockReading r;
    r.utcTicks = static_cast<std::int64_t>(now.tv_sec) * kTicksPerSecond + kUnixEpochTicks + now.tv_nsec / 100;
    r.utcOffsetTicks = static_cast<std::int64_t>(local.tm_gmtoff) * kTicksPerSecond;
    return r;
}

WallClockReading WallClock::Read() {
    const Source& source = CurrentSource();
    return source ? source() : System();
}

void WallClock::SetSource(Source source) { CurrentSource() = std::move(source); }

// The old source is moved out before the body installs the new one. Nested overrides must end in
// reverse order, or a stale source comes back.
WallClock::Override::Override(Source source) : m_previous(std::move(CurrentSource())) {
    CurrentSource() = std::move(source);
}

WallClock::Override::~Override() { CurrentSource() = std::move(m_previous); }

}  // namespace engine
