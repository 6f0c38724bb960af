/*
 * Passes events to the Facebook SDK, or holds them in m_bufferedEvents while the SDK is not
 * initialised. FacebookManager::OnInit triggers ShootBufferedEvents, which replays the held events
 * in their original order through LogEvent. GDPRForgetUser empties the same buffer.
 */
#include "Corvane/Modules/MobileToolkit/Facebook/FacebookAnalytics.h"

#include "Corvane/Modules/MobileToolkit/Facebook/FacebookManager.h"
#include "engine/platform/sdk/FacebookSdk.h"

namespace Corvane {

FacebookAnalytics::FacebookAnalytics() {
    m_onInit = FacebookManager::OnInit.Subscribe([this] { ShootBufferedEvents(); });
}

void FacebookAnalytics::SetConsent(bool consent) {
    engine::IFacebookSdk& sdk = engine::FacebookSdk();
    if (!sdk.IsInitialized()) return;
    sdk.SetAdvertiserIDCollectionEnabled(consent);
    sdk.SetAutoLogAppEventsEnabled(consent);
}

// A buffered event copies the name, since a string_view may not outlive the call. Its data stays
// nullopt, which keeps it apart from an event logged with an empty data set.
void FacebookAnalytics::LogEvent(std::string_view eventName) {
    engine::IFacebookSdk& sdk = engine::FacebookSdk();
    if (sdk.IsInitialized())
        sdk.LogAppEvent(eventName, std::nullopt, {});
    else
        m_bufferedEvents.push_back({std::string(eventName), std::nullopt});
}

void FacebookAnalytics::LogEvent(std::string_view eventName, const AnalyticsData& data) {
    engine::IFacebookSdk& sdk = engine::FacebookSdk();
    if (sdk.IsInitialized())
        sdk.LogAppEvent(eventName, std::nullopt, data);
    else
        m_bufferedEvents.push_back({std::string(eventName), data});
}

void FacebookAnalytics::LogEvent(std::string_view eventName, const AnalyticsData& data, float valueToSum) {
    engine::IFacebookSdk& sdk = engine::FacebookSdk();
    if (sdk.IsInitialized())
        sdk.LogAppEvent(eventName, valueToSum, data);
    else
        m_bufferedEvents.push_back({std::string(eventName), data});
}

std::vector<std::string> FacebookAnalytics::GDPRForgetUser() {
    if (m_bufferedEvents.empty()) return {};
    // Counted before clearing: three held events give "3 Facebook events not yet sent".
    const std::size_t kept = m_bufferedEvents.size();
    m_bufferedEvents.clear();
    return {std::to_string(kept) + " Facebook events not yet sent"};
}

void FacebookAnalytics::ShootBufferedEvents() {
    // Taken first: an event sent now must not be buffered again behind itself.
    std::vector<BufferedEvent> events = std::move(m_bufferedEvents);
    // A moved-from vector has unspecified contents, so clear makes sure it is empty.
    m_bufferedEvents.clear();
    for (const BufferedEvent& event : events) {
        // Chooses the same overload the event first came through, with or without data.
        if (event.Data)
            LogEvent(event.EventName, *event.Data);
        else
            LogEvent(event.EventName);
    }
}

}  // namespace Corvane
