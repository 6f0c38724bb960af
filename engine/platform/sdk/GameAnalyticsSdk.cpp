/*
 * Stands in for the game analytics SDK inside one world. Game code reaches it through
 * GameAnalyticsSdk(); events are written to the call log and kept as typed records for tests.
 * Remote configuration is stored first and becomes readable only once RaiseRemoteConfigsUpdated
 * has run, either from Initialize, a queued answer or a direct call. Ad revenue arrives
 * separately, through subscriptions to the mediation SDK's callbacks.
 */
#include "engine/platform/sdk/GameAnalyticsSdk.h"

#include "engine/core/Journal.h"
#include "engine/platform/sdk/MaxSdk.h"
#include "engine/scene/World.h"

namespace engine {

const char* GAAdActionName(GAAdAction action) {
    switch (action) {
        case GAAdAction::Undefined: return "Undefined";
        case GAAdAction::Clicked: return "Clicked";
        case GAAdAction::Show: return "Show";
        case GAAdAction::FailedShow: return "FailedShow";
        case GAAdAction::RewardReceived: return "RewardReceived";
    }
    // Reached only by a value outside the enum, such as one cast from an integer; the switch has
    // no default, so compilers can warn when a new enumerator lacks a name.
    return "Unknown";
}

const char* GAAdTypeName(GAAdType type) {
    switch (type) {
        case GAAdType::Undefined: return "Undefined";
        case GAAdType::Video: return "Video";
        case GAAdType::RewardedVideo: return "RewardedVideo";
        case GAAdType::Playable: return "Playable";
        case GAAdType::Interstitial: return "Interstitial";
        case GAAdType::OfferWall: return "OfferWall";
        case GAAdType::Banner: return "Banner";
    }
    return "Unknown";
}

const char* GAProgressionStatusName(GAProgressionStatus status) {
    switch (status) {
        case GAProgressionStatus::Undefined: return "Undefined";
        case GAProgressionStatus::Start: return "Start";
        case GAProgressionStatus::Complete: return "Complete";
        case GAProgressionStatus::Fail: return "Fail";
    }
    return "Unknown";
}

void GameAnalyticsSpecialEvents::OnEnable() { StartCoroutine(Sample()); }

Routine GameAnalyticsSpecialEvents::Sample() {
    for (;;) {
        // The wait comes before the count, so Samples() stays 0 for the first second of real time.
        co_await WaitForSecondsRealtime(1.0f);
        ++m_samples;
    }
}

IGameAnalyticsSdk& GameAnalyticsSdk() { return FakeGameAnalytics::Current(); }

FakeGameAnalytics::FakeGameAnalytics(World& world) : m_answers(world) {}

FakeGameAnalytics& FakeGameAnalytics::Current() { return World::Current().Service<FakeGameAnalytics>(); }

// Stores without announcing. Before the first update event the getters keep hiding these values;
// after it, a new set is readable at once and no event is raised.
void FakeGameAnalytics::SetRemoteConfigs(std::vector<std::pair<std::string, std::string>> values, std::string abTestId,
                                         std::string abVariantId) {
    m_remote = std::move(values);
    m_abTestId = std::move(abTestId);
    m_abVariantId = std::move(abVariantId);
}

void FakeGameAnalytics::RaiseRemoteConfigsUpdated() {
    // Set before the event is invoked, because subscribers typically read the values inside their
    // handler and would otherwise get empty answers.
    m_remoteReady = true;
    m_log.Event("OnRemoteConfigsUpdated", SdkArgs().Int("values", static_cast<std::int64_t>(m_remote.size())));
    OnRemoteConfigsUpdatedEvent.Invoke();
}

// Unlike SetRemoteConfigs, this leaves the A/B ids alone and raises the event itself.
void FakeGameAnalytics::AnswerRemoteConfigs(std::vector<std::pair<std::string, std::string>> values) {
    m_remote = std::move(values);
    RaiseRemoteConfigsUpdated();
}

// The impression count, the submission switch and the remote configuration survive this.
void FakeGameAnalytics::ClearEvents() {
    m_design.clear();
    m_progression.clear();
    m_ads.clear();
}

void FakeGameAnalytics::Initialize() {
    m_log.Call("Initialize");
    m_initialized = true;
    // With 0 the event fires before Initialize returns, so listeners must subscribe beforehand.
    // With 3 it is queued for three frames later, and with -1 neither branch runs.
    if (remoteFrames == 0)
        RaiseRemoteConfigsUpdated();
    else if (remoteFrames > 0)
        m_answers.After(remoteFrames, [this] { RaiseRemoteConfigsUpdated(); });
}

void FakeGameAnalytics::SubscribeMaxImpressions() {
    m_log.Call("SubscribeMaxImpressions");
    IMaxSdk& max = MaxSdk();
    // Emptied first, so that after a repeated call the list again holds three subscriptions, one
    // per format, rather than six.
    m_maxRevenue.clear();
    for (MaxAdFormat format : {MaxAdFormat::Banner, MaxAdFormat::Interstitial, MaxAdFormat::Rewarded}) {
        m_maxRevenue.push_back(
            max.Callbacks(format).OnAdRevenuePaidEvent.Subscribe([this](std::string, MaxAdInfo info) {
                // The logged unit comes from the info, not from the event's first argument; the
                // two can differ when a test passes its own info to RaiseRevenuePaid.
                ++m_impressions;
                m_log.Event("ImpressionMax", SdkArgs()
                                                 .Text("adUnitId", info.AdUnitIdentifier)
                                                 .Text("adFormat", info.AdFormat)
                                                 .Text("networkName", info.NetworkName)
                                                 .Number("revenue", info.Revenue));
            }));
    }
}

void FakeGameAnalytics::NewAdEvent(GAAdAction action, GAAdType type, std::string_view network,
                                   std::string_view placement) {
    m_log.Call("NewAdEvent", SdkArgs()
                                 .Text("action", GAAdActionName(action))
                                 .Text("type", GAAdTypeName(type))
                                 .Text("network", network)
                                 .Text("placement", placement));
    Journal(m_ads, AdEvent{action, type, std::string(network), std::string(placement)});
}

void FakeGameAnalytics::NewProgressionEvent(GAProgressionStatus status, const std::vector<std::string>& progression,
                                            std::optional<int> score) {
    SdkArgs args;
    args.Text("status", GAProgressionStatusName(status));
    static constexpr const char* kNames[] = {"progression01", "progression02", "progression03"};
    // The log takes at most three names while the typed record below keeps the whole vector: for
    // a, b, c, d the log shows a, b, c and ProgressionEvents() holds all four.
    for (std::size_t i = 0; i < progression.size() && i < 3; ++i) args.Text(kNames[i], progression[i]);
    // Tests presence, not value, so a score of 0 is logged and a missing score leaves no argument.
    if (score) args.Int("score", *score);
    m_log.Call("NewProgressionEvent", args);
    Journal(m_progression, ProgressionEvent{status, progression, score});
}

void FakeGameAnalytics::NewDesignEvent(std::string_view eventId, std::optional<float> value) {
    SdkArgs args;
    args.Text("eventId", eventId);
    if (value) args.Number("value", *value);
    m_log.Call("NewDesignEvent", args);
    Journal(m_design, DesignEvent{std::string(eventId), value});
}

// Only remembers and logs the switch; events that follow are still recorded when it is off.
void FakeGameAnalytics::SetEnabledEventSubmission(bool enabled) {
    m_submission = enabled;
    m_log.Call("SetEnabledEventSubmission", SdkArgs().Bool("enabled", enabled));
}

// An empty result can mean either that no update event has come yet or that no id was set.
std::string FakeGameAnalytics::GetABTestingId() { return m_remoteReady ? m_abTestId : std::string(); }

std::string FakeGameAnalytics::GetABTestingVariantId() { return m_remoteReady ? m_abVariantId : std::string(); }

// Scans in stored order, so the first of two equal keys wins: with {"a","1"} and {"a","2"}, "a"
// gives "1". A key stored with an empty value returns an empty string, which differs from the
// nullopt of an absent key.
std::optional<std::string> FakeGameAnalytics::GetRemoteConfigsValueAsString(std::string_view key) {
    if (!m_remoteReady) return std::nullopt;
    for (const auto& [k, v] : m_remote)
        if (k == key) return v;
    return std::nullopt;
}

}  // namespace engine
