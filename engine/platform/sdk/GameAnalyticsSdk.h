#pragma once
// The game analytics SDK's call surface: its scene component, initialisation, ad, progression
// and design events, event submission on / off, the impression hook into the ad mediation
// SDK's revenue callbacks, and its remote configuration (values by key, A/B test ids and the
// remote-configs-updated event).
//
// There is no such SDK here: GameAnalyticsSdk() is the current world's FakeGameAnalytics, which
// records every call (SdkCallLog "gameanalytics"; DesignEvents() and ProgressionEvents() for
// the tests of game code) and raises the remote-configs event as scripted: at once, a number
// of frames after Initialize, or never.
//
//   FakeGameAnalytics& ga = FakeGameAnalytics::Current();
//   ga.SetRemoteConfigs({{"interstitial_min_level", "4"}}, "test_1", "variant_b");
//   ga.remoteFrames = 3;      // the event comes 3 frames after Initialize (-1: never)
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/platform/sdk/SdkAnswerQueue.h"
#include "engine/platform/sdk/SdkCallLog.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"

namespace engine {

class World;

enum class GAAdAction : std::int32_t { Undefined = 0, Clicked = 1, Show = 2, FailedShow = 3, RewardReceived = 4 };
enum class GAAdType : std::int32_t {
    Undefined = 0,
    Video = 1,
    RewardedVideo = 2,
    Playable = 3,
    Interstitial = 4,
    OfferWall = 5,
    Banner = 6
};
enum class GAProgressionStatus : std::int32_t { Undefined = 0, Start = 1, Complete = 2, Fail = 3 };

const char* GAAdActionName(GAAdAction action);
const char* GAAdTypeName(GAAdType type);
const char* GAProgressionStatusName(GAProgressionStatus status);

// The SDK's special-event tracking (session length, frame rate): routines on its object, started
// as soon as it is enabled.
class GameAnalyticsSpecialEvents : public Component {
public:
    void OnEnable() override;
    // How many samples its routine took.
    int Samples() const { return m_samples; }

private:
    Routine Sample();
    int m_samples = 0;
};

// The SDK's scene component; it brings its special-event tracking along.
class GameAnalyticsBehaviour : public Component {
public:
    using RequiredComponents = RequireComponents<GameAnalyticsSpecialEvents>;
};

class IGameAnalyticsSdk {
public:
    virtual ~IGameAnalyticsSdk() = default;

    Event<> OnRemoteConfigsUpdatedEvent;

    virtual void Initialize() = 0;
    virtual void SubscribeMaxImpressions() = 0;
    virtual void NewAdEvent(GAAdAction action, GAAdType type, std::string_view network, std::string_view placement) = 0;
    // One to three progression names; the score when given.
    virtual void NewProgressionEvent(GAProgressionStatus status, const std::vector<std::string>& progression,
                                     std::optional<int> score) = 0;
    virtual void NewDesignEvent(std::string_view eventId, std::optional<float> value) = 0;
    virtual void SetEnabledEventSubmission(bool enabled) = 0;
    virtual std::string GetABTestingId() = 0;
    virtual std::string GetABTestingVariantId() = 0;
    virtual std::optional<std::string> GetRemoteConfigsValueAsString(std::string_view key) = 0;
};

// The SDK of this platform: the current world's fake.
IGameAnalyticsSdk& GameAnalyticsSdk();

class FakeGameAnalytics final : public IGameAnalyticsSdk {
public:
    struct DesignEvent {
        std::string eventId;
        std::optional<float> value;
        friend bool operator==(const DesignEvent&, const DesignEvent&) = default;
    };
    struct ProgressionEvent {
        GAProgressionStatus status = GAProgressionStatus::Undefined;
        std::vector<std::string> progression;
        std::optional<int> score;
        friend bool operator==(const ProgressionEvent&, const ProgressionEvent&) = default;
    };
    struct AdEvent {
        GAAdAction action = GAAdAction::Undefined;
        GAAdType type = GAAdType::Undefined;
        std::string network;
        std::string placement;
        friend bool operator==(const AdEvent&, const AdEvent&) = default;
    };

    explicit FakeGameAnalytics(World& world);
    static FakeGameAnalytics& Current();

    // The remote configuration the "server" holds.
    void SetRemoteConfigs(std::vector<std::pair<std::string, std::string>> values, std::string abTestId = {},
                          std::string abVariantId = {});
    // Frames from Initialize to the remote-configs event; 0: inside Initialize (an SDK answering
    // from its cache); negative: never (only RaiseRemoteConfigsUpdated).
    int remoteFrames = -1;
    void RaiseRemoteConfigsUpdated();
    // The server's answer: these values (the A/B ids kept), then the event.
    void AnswerRemoteConfigs(std::vector<std::pair<std::string, std::string>> values);

    const SdkCallLog& Log() const { return m_log; }
    SdkCallLog& Log() { return m_log; }
    const std::vector<DesignEvent>& DesignEvents() const { return m_design; }
    const std::vector<ProgressionEvent>& ProgressionEvents() const { return m_progression; }
    const std::vector<AdEvent>& AdEvents() const { return m_ads; }
    // Revenue callbacks of the ad mediation SDK seen since SubscribeMaxImpressions.
    int Impressions() const { return m_impressions; }
    bool Initialized() const { return m_initialized; }
    std::optional<bool> EventSubmission() const { return m_submission; }
    // Forgets the recorded events (not the log file).
    void ClearEvents();

    void Initialize() override;
    void SubscribeMaxImpressions() override;
    void NewAdEvent(GAAdAction action, GAAdType type, std::string_view network, std::string_view placement) override;
    void NewProgressionEvent(GAProgressionStatus status, const std::vector<std::string>& progression,
                             std::optional<int> score) override;
    void NewDesignEvent(std::string_view eventId, std::optional<float> value) override;
    void SetEnabledEventSubmission(bool enabled) override;
    std::string GetABTestingId() override;
    std::string GetABTestingVariantId() override;
    std::optional<std::string> GetRemoteConfigsValueAsString(std::string_view key) override;

private:
    SdkCallLog m_log{SdkCallLog::kGameAnalytics};
    SdkAnswerQueue m_answers;
    std::vector<std::pair<std::string, std::string>> m_remote;
    std::string m_abTestId, m_abVariantId;
    bool m_remoteReady = false;
    bool m_initialized = false;
    std::optional<bool> m_submission;
    std::vector<DesignEvent> m_design;
    std::vector<ProgressionEvent> m_progression;
    std::vector<AdEvent> m_ads;
    int m_impressions = 0;
    std::vector<Subscription> m_maxRevenue;
};

}  // namespace engine
