/*
 * Stamps custom events with the time, appends each as a JSON line to a rolling log and keeps it in
 * a recorded list. All calls share one process-wide State holding the list, the log switch and the
 * warning flag. A failed write costs only the line in the file: it is reported once and the event
 * is still recorded.
 */
#include "engine/platform/AnalyticsSink.h"

#include <charconv>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "engine/core/Journal.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/detail/RollingLog.h"
#include "engine/platform/detail/UtcTimeText.h"

namespace engine {
namespace {

struct State {
    bool writeLog = true;
    bool warned = false;
    std::vector<AnalyticsEvent> events;
};

// Built on first use, so it also works when called while other globals are being initialized.
State& TheState() {
    static State state;
    return state;
}

// A float written through double would read 0.10000000149011612; its own shortest text is 0.1.
double FloatAsWritten(float f) {
    char text[32];
    const auto end = std::to_chars(text, text + sizeof(text), f).ptr;
    // Starts as the plain widened value, which remains if the text cannot be parsed.
    double d = f;
    std::from_chars(text, end, d);
    return d;
}

void WarnOnce(const std::string& why) {
    State& s = TheState();
    if (s.warned) return;
    // Once: a full disk must not flood the log with every event.
    s.warned = true;
    Log::Warning("[Analytics] analytics.jsonl not written: " + why);
}

void Write(const std::string& line) {
    const IoStatus written = detail::AppendRollingLine(Application::dataFolder(), AnalyticsSink::kLogName,
                                                       AnalyticsSink::kRolledLogName, line, AnalyticsSink::kRollBytes);
    if (!written) WarnOnce(written.Error());
}

}  // namespace

void AnalyticsSink::CustomEvent(std::string_view name, const AnalyticsParameters& parameters) {
    AnalyticsEvent event{detail::UtcTimeText(), std::string(name), parameters};
    State& s = TheState();
    // Must come before the next line, which moves the event away.
    if (s.writeLog) Write(JsonLine(event) + "\n");
    Journal(s.events, std::move(event));
}

// Refers to the live list, so copy it to keep events past a ClearEvents.
const std::vector<AnalyticsEvent>& AnalyticsSink::Events() { return TheState().events; }
void AnalyticsSink::ClearEvents() { TheState().events.clear(); }
void AnalyticsSink::SetWriteLog(bool write) { TheState().writeLog = write; }

std::string AnalyticsSink::JsonLine(const AnalyticsEvent& event) {
    nlohmann::ordered_json parameters = nlohmann::ordered_json::object();
    // A repeated name keeps its first position but takes the last value: a=1, b=2, a=3 gives
    // {"a":3,"b":2}.
    for (const AnalyticsParameter& p : event.parameters) {
        std::visit(
            [&](const auto& v) {
                using V = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<V, float>)
                    parameters[p.name] = FloatAsWritten(v);
                else
                    parameters[p.name] = v;
            },
            p.value);
    }
    nlohmann::ordered_json j;
    j["time"] = event.time;
    j["name"] = event.name;
    j["parameters"] = std::move(parameters);
    // Names and texts come from the game and from remote data: never let bad UTF-8 stop a line.
    return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// Leaves the recorded list alone. A missing file is skipped silently, and a failed delete is
// logged without stopping the other one.
std::vector<std::string> AnalyticsSink::EraseLog() {
    std::vector<std::string> erased;
    const DataFolder folder = Application::dataFolder();
    for (const char* name : {kLogName, kRolledLogName}) {
        if (!folder.Exists(name)) continue;
        if (folder.Delete(name))
            erased.emplace_back(name);
        else
            Log::Warning(std::string("[Analytics] ") + name + " not erased");
    }
    return erased;
}

}  // namespace engine
