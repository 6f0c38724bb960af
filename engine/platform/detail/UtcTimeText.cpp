/*
 * Converts the wall clock's ticks to Unix milliseconds and formats them as UTC text.
 */
#include "engine/platform/detail/UtcTimeText.h"

#include <cstdint>
#include <cstdio>
#include <ctime>

#include "engine/compat/WallClock.h"

namespace engine::detail {

std::string UtcTimeText() {
    constexpr std::int64_t kUnixEpochTicks = 621355968000000000LL;
    const std::int64_t ms = (WallClock::Read().utcTicks - kUnixEpochTicks) / 10000;
    // Rounds down before the epoch too, keeping the milliseconds in 0 to 999: for ms = -1, (-1 -
    // 999) / 1000 gives -1 second and `millis` becomes 999.
    const std::time_t seconds = static_cast<std::time_t>(ms >= 0 ? ms / 1000 : (ms - 999) / 1000);
    const int millis = static_cast<int>(ms - static_cast<std::int64_t>(seconds) * 1000);
    std::tm tm{};
    gmtime_r(&seconds, &tm);
    char text[64];
    std::snprintf(text, sizeof(text), "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", tm.tm_year + 1900, tm.tm_mon + 1,
                  tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, millis);
    return text;
}

}  // namespace engine::detail
