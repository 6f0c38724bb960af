/*
 * Forwards each event straight to the static functions of engine::AnalyticsSink, keeping no state
 * or buffer of its own, and returns whatever EraseLog reports when the user is to be forgotten.
 */
#include "Corvane/Modules/MobileToolkit/Analytics/KilnAnalytics.h"

namespace Corvane {

void KilnAnalytics::SetConsent(bool) {}

std::vector<std::string> KilnAnalytics::GDPRForgetUser() { return engine::AnalyticsSink::EraseLog(); }

void KilnAnalytics::LogEvent(std::string_view eventName) { engine::AnalyticsSink::CustomEvent(eventName); }

void KilnAnalytics::LogEvent(std::string_view eventName, const AnalyticsData& data) {
    engine::AnalyticsSink::CustomEvent(eventName, data);
}

void KilnAnalytics::LogEvent(std::string_view eventName, const AnalyticsData& data, float) {
    engine::AnalyticsSink::CustomEvent(eventName, data);
}

}  // namespace Corvane
