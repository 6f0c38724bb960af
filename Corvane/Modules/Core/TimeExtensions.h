#pragma once
// Epoch time stamps, elapsed and remaining seconds, countdown texts.
//
// Stamps are seconds from 1970-01-01 00:00 to the date-time as written, without time-zone
// conversion; callers pass the local time, so stamps are local-time seconds. "Now" is
// DateTime::Now(), which reads the engine's wall clock.
#include <string>
#include <string_view>

#include "engine/compat/DateTime.h"

namespace Corvane {

class TimeExtensions {
public:
    static double ToTimestamp(const engine::DateTime& dateTime);
    static double SecondsSinceTimestamp(double stamp);
    static double SecondsUntilTimestamp(double stamp);
    // The double forms, truncated toward zero.
    static int SecondsSinceTimestamp(int stamp);
    static int SecondsUntilTimestamp(int stamp);
    static double SecondsSince(const engine::DateTime& dateTime);
    static double SecondsUntil(const engine::DateTime& dateTime);

    // 3725 gives "01:02:05" with hours, "62:05" without.
    static std::string ToCountdownString(int seconds, bool hasHours);
    // Above 3600 "<hours>h", from 61 "<minutes>min", else "<seconds>s".
    static std::string ToTimeLeftString(int seconds);
    // "1:02:05" gives 3725: seconds, minutes, hours, days from the right; pieces further left
    // are parsed but add nothing. A piece that is not an integer raises FormatError.
    static int FromCountdownString(std::string_view text);
};

}  // namespace Corvane
