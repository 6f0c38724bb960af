/*
 * Forwards events and the consent switch straight to the SDK, keeping no state of its own. Events
 * with data pass through ToParameters, which turns each variant value into one of the types the
 * SDK call takes.
 */
#include "Corvane/Modules/MobileToolkit/Firebase/FirebaseAnalytics.h"

#include <cstdint>
#include <type_traits>

namespace Corvane::CvxFirebase {

std::vector<engine::FirebaseParameter> FirebaseAnalytics::ToParameters(const AnalyticsData& data) {
    std::vector<engine::FirebaseParameter> parameters;
    parameters.reserve(data.size());
    for (const engine::AnalyticsParameter& entry : data) {
        // The integer 0 is only a starting value: the visit below replaces it, whichever type the
        // entry holds.
        engine::FirebaseParameter parameter{entry.name, std::int64_t{0}};
        std::visit(
            [&](const auto& v) {
                using V = std::decay_t<decltype(v)>;
                // Tested before the integral case because std::is_integral_v is also true for
                // bool. So true becomes the integer 1, an int 7 the 64-bit 7, and a float 0.5f the
                // double 0.5.
                if constexpr (std::is_same_v<V, bool>)
                    parameter.value = std::int64_t{v ? 1 : 0};
                else if constexpr (std::is_integral_v<V>)
                    parameter.value = std::int64_t{v};
                else if constexpr (std::is_floating_point_v<V>)
                    parameter.value = double{v};
                else
                    parameter.value = v;
            },
            entry.value);
        parameters.push_back(std::move(parameter));
    }
    return parameters;
}

void FirebaseAnalytics::SetConsent(bool consent) {
    engine::FirebaseAnalyticsSdk().SetAnalyticsCollectionEnabled(consent);
}

void FirebaseAnalytics::LogEvent(std::string_view eventName) { engine::FirebaseAnalyticsSdk().LogEvent(eventName); }

void FirebaseAnalytics::LogEvent(std::string_view eventName, const AnalyticsData& data) {
    engine::FirebaseAnalyticsSdk().LogEvent(eventName, ToParameters(data));
}

void FirebaseAnalytics::LogEvent(std::string_view eventName, const AnalyticsData& data, float) {
    LogEvent(eventName, data);
}

}  // namespace Corvane::CvxFirebase
