/*
 * Stands in for the social SDK, logging calls and keeping their effects in memory. Init queues its
 * callback and, unless `initFrames` is negative, schedules CompleteInit, which a test may also
 * call directly.
 */
#include "engine/platform/sdk/FacebookSdk.h"

#include "engine/core/Journal.h"
#include "engine/scene/World.h"

namespace engine {

IFacebookSdk& FacebookSdk() { return FakeFacebook::Current(); }

FakeFacebook::FakeFacebook(World& world) : m_answers(world) {}

FakeFacebook& FakeFacebook::Current() { return World::Current().Service<FakeFacebook>(); }

// Safe to reach more than once: the event is logged the first time only. After two Init calls, the
// first completion runs both callbacks and the second finds none.
void FakeFacebook::CompleteInit() {
    if (!m_initialized) {
        m_initialized = true;
        m_log.Event("OnInitComplete");
    }
    // The list is emptied before anything runs, so a callback that calls Init again adds to the
    // next round and not to the vector being looped over.
    std::vector<std::function<void()>> callbacks = std::move(m_onInit);
    m_onInit.clear();
    for (auto& callback : callbacks)
        if (callback) callback();
}

void FakeFacebook::Init(std::function<void()> onInitComplete) {
    m_log.Call("Init");
    m_onInit.push_back(std::move(onInitComplete));
    if (initFrames >= 0) m_answers.After(initFrames, [this] { CompleteInit(); });
}

void FakeFacebook::ActivateApp() {
    m_log.Call("ActivateApp");
    ++m_activations;
}

void FakeFacebook::SetAdvertiserIDCollectionEnabled(bool enabled) {
    m_log.Call("SetAdvertiserIDCollectionEnabled", SdkArgs().Bool("enabled", enabled));
    m_advertiserId = enabled;
}

void FakeFacebook::SetAutoLogAppEventsEnabled(bool enabled) {
    m_log.Call("SetAutoLogAppEventsEnabled", SdkArgs().Bool("enabled", enabled));
    m_autoLog = enabled;
}

void FakeFacebook::LogAppEvent(std::string_view name, std::optional<float> valueToSum,
                               const AnalyticsParameters& parameters) {
    SdkArgs args;
    args.Text("logEvent", name);
    // An absent value is logged as null, which keeps it distinct from a sum of 0.
    if (valueToSum)
        args.Number("valueToSum", *valueToSum);
    else
        args.Null("valueToSum");
    args.Parameters("parameters", parameters);
    m_log.Call("LogAppEvent", args);
    Journal(m_events, AppEvent{std::string(name), valueToSum, parameters});
}

}  // namespace engine
