/*
 * Converts between dates, timestamps in seconds since the start of 1970, and countdown texts. The
 * since and until methods all reduce to ToTimestamp and a subtraction against DateTime::Now(), so
 * a stamp has to come from that same clock to be comparable. A moment on the other side of now
 * gives a negative result.
 */
#include "Corvane/Modules/Core/TimeExtensions.h"

#include <vector>

#include "engine/compat/Culture.h"
#include "engine/compat/IntegerOps.h"
#include "engine/compat/Number.h"

namespace Corvane {
namespace {

const engine::DateTime& Epoch() {
    static const engine::DateTime epoch(1970, 1, 1, 0, 0, 0, 0);
    return epoch;
}

std::string Int(int v) { return engine::Number::Format(v, {}, engine::Culture::Current()); }
std::string TwoDigits(int v) { return engine::Number::Format(v, "D2", engine::Culture::Current()); }

}  // namespace

double TimeExtensions::ToTimestamp(const engine::DateTime& dateTime) { return (dateTime - Epoch()).TotalSeconds(); }

double TimeExtensions::SecondsSinceTimestamp(double stamp) { return ToTimestamp(engine::DateTime::Now()) - stamp; }

double TimeExtensions::SecondsUntilTimestamp(double stamp) { return stamp - ToTimestamp(engine::DateTime::Now()); }

int TimeExtensions::SecondsSinceTimestamp(int stamp) {
    // The cast selects the double overload; without it this method would call itself without end.
    return engine::FloatToInt(SecondsSinceTimestamp(static_cast<double>(stamp)));
}

int TimeExtensions::SecondsUntilTimestamp(int stamp) {
    return engine::FloatToInt(SecondsUntilTimestamp(static_cast<double>(stamp)));
}

double TimeExtensions::SecondsSince(const engine::DateTime& dateTime) {
    return SecondsSinceTimestamp(ToTimestamp(dateTime));
}

double TimeExtensions::SecondsUntil(const engine::DateTime& dateTime) {
    return SecondsUntilTimestamp(ToTimestamp(dateTime));
}

// 3725 gives "01:02:05" with hours and "62:05" without, where the minutes simply run past 59.
std::string TimeExtensions::ToCountdownString(int seconds, bool hasHours) {
    if (hasHours) {
        const int rest = seconds % 3600;
        return TwoDigits(seconds / 3600) + ":" + TwoDigits(rest / 60) + ":" + TwoDigits(rest % 60);
    }
    return TwoDigits(seconds / 60) + ":" + TwoDigits(seconds % 60);
}

std::string TimeExtensions::ToTimeLeftString(int seconds) {
    // Both limits are exclusive and the division drops the remainder: 3600 gives "60min", 3601 and
    // 7199 both "1h", and 60 gives "60s".
    if (seconds > 3600) return Int(seconds / 3600) + "h";
    if (seconds > 60) return Int(seconds / 60) + "min";
    return Int(seconds) + "s";
}

// Reads the pieces from the right, so the last is always seconds and the leading units may be left
// out: "01:02:05" is 5 + 2 * 60 + 1 * 3600 = 3725, and "62:05" gives the same.
int TimeExtensions::FromCountdownString(std::string_view text) {
    std::vector<std::string_view> pieces;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find(':', start);
        pieces.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    static constexpr int kUnit[] = {1, 60, 3600, 86400};
    int total = 0;
    int place = 0;
    for (auto it = pieces.rbegin(); it != pieces.rend(); ++it, ++place) {
        const int v = engine::Number::ParseInt32(*it, engine::Culture::Current());
        // Pieces beyond days add nothing, yet they are parsed above and so must still be numbers.
        // Totals too large for an int wrap around.
        if (place < 4) total = engine::unchecked::Add(total, engine::unchecked::Mul(v, kUnit[place]));
    }
    return total;
}

}  // namespace Corvane
