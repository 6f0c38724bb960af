#pragma once
// The platform's own analytics service: custom events with a name and ordered parameters.
//
// There is no analytics back end on desktop. Every event is kept in a recorded list (the latest
// ones, engine/core/Journal.h) and written as one JSON line to analytics.jsonl in the persistent
// data folder, appended and flushed at once:
//
//   {"time":"2026-12-28T01:02:03.456Z","name":"level_start","parameters":{"index":3}}
//
// Parameters keep the order they were given in. When the file would grow past kRollBytes it is
// renamed to analytics.1.jsonl (replacing the older one) and a new file is started, so a long
// session keeps at most about twice that on disk.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

using AnalyticsValue = std::variant<std::int32_t, std::int64_t, float, double, bool, std::string>;

struct AnalyticsParameter {
    std::string name;
    AnalyticsValue value;
    friend bool operator==(const AnalyticsParameter&, const AnalyticsParameter&) = default;
};
using AnalyticsParameters = std::vector<AnalyticsParameter>;

struct AnalyticsEvent {
    std::string time;  // UTC, ISO 8601 with milliseconds, from the wall clock
    std::string name;
    AnalyticsParameters parameters;
};

class AnalyticsSink {
public:
    static constexpr std::size_t kRollBytes = 1 << 20;
    static constexpr const char* kLogName = "analytics.jsonl";
    static constexpr const char* kRolledLogName = "analytics.1.jsonl";

    static void CustomEvent(std::string_view name, const AnalyticsParameters& parameters = {});

    // The latest events, in order (since the last ClearEvents).
    static const std::vector<AnalyticsEvent>& Events();
    static void ClearEvents();
    // The JSON line written for an event, without the newline.
    static std::string JsonLine(const AnalyticsEvent& event);
    // analytics.jsonl is written unless switched off (benchmarks).
    static void SetWriteLog(bool write);
    // Deletes analytics.jsonl and its rolled-over copy; gives the names of the files it removed.
    static std::vector<std::string> EraseLog();
};

}  // namespace engine
