/*
 * Stands in for the attribution SDK by writing each call to a log and keeping the resulting state
 * in memory for inspection. AdjustSdk() resolves to the service of the current world, so state is
 * held per world. Tracking calls do not depend on start having run, and calls are logged before
 * the state changes.
 */
#include "engine/platform/sdk/AdjustSdk.h"

#include "engine/core/Journal.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

// Rebuilds the pairs as the parameter type the call log takes, keeping their order and any
// repeated keys.
AnalyticsParameters AsParameters(const AdjustEvent::Parameters& list) {
    AnalyticsParameters parameters;
    for (const auto& [key, value] : list) parameters.push_back({key, value});
    return parameters;
}

}  // namespace

IAdjustSdk& AdjustSdk() { return FakeAdjust::Current(); }

FakeAdjust::FakeAdjust(World&) {}

FakeAdjust& FakeAdjust::Current() { return World::Current().Service<FakeAdjust>(); }

// A start after gdprForgetMe still stores the configuration, so Started() turns true, but the
// device id stays empty. The log gets only the token's length, while `m_config` keeps the token
// itself.
void FakeAdjust::start(const AdjustConfig& config) {
    m_log.Call("start",
               SdkArgs()
                   .Int("appTokenLength", static_cast<std::int64_t>(config.appToken.size()))
                   .Text("environment", config.environment == AdjustEnvironment::Sandbox ? "sandbox" : "production")
                   .Bool("allowSuppressLogLevel", config.allowSuppressLogLevel)
                   .Int("logLevel", static_cast<std::int64_t>(config.logLevel))
                   .Bool("sendInBackground", config.sendInBackground));
    m_config = config;
    // Never derived from the machine: the fake holds nothing that identifies the player.
    if (!m_forgotten) m_deviceId = "00000000-0000-4000-8000-fakeadjust01";
}

// The event is kept whole, besides its logged form, so Events() can be compared with the original
// by value.
void FakeAdjust::trackEvent(const AdjustEvent& event) {
    m_log.Call("trackEvent", SdkArgs()
                                 .Text("eventToken", event.eventToken)
                                 .Parameters("callbackParameters", AsParameters(event.callbackParameters))
                                 .Parameters("partnerParameters", AsParameters(event.partnerParameters)));
    Journal(m_events, event);
}

void FakeAdjust::trackAdRevenue(const AdjustAdRevenue& revenue) {
    m_log.Call("trackAdRevenue", SdkArgs()
                                     .Text("source", revenue.source)
                                     .Number("revenue", revenue.revenue)
                                     .Text("currency", revenue.currency)
                                     .Text("adRevenueNetwork", revenue.adRevenueNetwork)
                                     .Text("adRevenueUnit", revenue.adRevenueUnit)
                                     .Text("adRevenuePlacement", revenue.adRevenuePlacement));
    Journal(m_revenues, revenue);
}

// One-way within this class: no method turns sharing back on, not even another start.
void FakeAdjust::disableThirdPartySharing() {
    m_log.Call("disableThirdPartySharing");
    m_sharing = false;
}

// The flag is what keeps a later start from giving the id back. The configuration and the events
// recorded so far remain.
void FakeAdjust::gdprForgetMe() {
    m_log.Call("gdprForgetMe");
    m_deviceId.clear();
    m_forgotten = true;
}

// The value goes to the log only; no member keeps it.
void FakeAdjust::updateConversionValue(int value) {
    m_log.Call("updateConversionValue", SdkArgs().Int("value", value));
}

}  // namespace engine
