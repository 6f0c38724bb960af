/*
 * Records analytics calls rather than sending them: each event goes to the call log and, still
 * typed, to a list read through Events().
 */
#include "engine/platform/sdk/FirebaseSdk.h"

#include "engine/core/Journal.h"
#include "engine/scene/World.h"

namespace engine {

IFirebaseAnalyticsSdk& FirebaseAnalyticsSdk() { return FakeFirebaseAnalytics::Current(); }

FakeFirebaseAnalytics::FakeFirebaseAnalytics(World&) {}

FakeFirebaseAnalytics& FakeFirebaseAnalytics::Current() { return World::Current().Service<FakeFirebaseAnalytics>(); }

void FakeFirebaseAnalytics::LogEvent(std::string_view name) { LogEvent(name, {}); }

void FakeFirebaseAnalytics::LogEvent(std::string_view name, const std::vector<FirebaseParameter>& parameters) {
    AnalyticsParameters typed;
    // The visitor passes each value on as the type it holds, so an integer 3 and a double 3.0 go
    // in as different types.
    for (const FirebaseParameter& p : parameters)
        std::visit([&](const auto& v) { typed.push_back({p.name, v}); }, p.value);
    m_log.Call("LogEvent", SdkArgs().Text("name", name).Parameters("parameters", typed));
    Journal(m_events, LoggedEvent{std::string(name), parameters});
}

void FakeFirebaseAnalytics::SetAnalyticsCollectionEnabled(bool enabled) {
    m_log.Call("SetAnalyticsCollectionEnabled", SdkArgs().Bool("enabled", enabled));
    // Stays empty until the first call, so "never set" differs from "set to false".
    m_collection = enabled;
}

}  // namespace engine
