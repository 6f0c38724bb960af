/*
 * Fans analytics events out to the platforms built from a registry of factories. Everything works
 * on one shared State: platforms are registered first, Initialize then builds them at once or
 * after the consent answer, and Forward sends each event to all of them. Events logged before that
 * wait in a bounded queue, which InitializeNow replays after the session start. Ad events arrive
 * through subscriptions to the ad manager and take the same path through Forward as the public Log
 * methods.
 */
#include "Corvane/Modules/MobileToolkit/Analytics/CvxAnalytics.h"

#include <algorithm>
#include <deque>

#include "Corvane/Modules/Core/Debug.h"
#include "Corvane/Modules/MobileToolkit/Ads/AdManager.h"
#include "Corvane/Modules/MobileToolkit/GDPR/GDPR.h"
#include "Corvane/Modules/MobileToolkit/Profile/MobileToolkitProfile.h"
#include "Corvane/Modules/MobileToolkit/Settings/AnalyticsSettings.h"
#include "engine/platform/Application.h"

namespace Corvane {
namespace {

using Send = std::function<void(AnalyticsPlatform&)>;

// The name is the key that keeps registrations unique; the factory is not run until InitializeNow.
struct Registered {
    std::string name;
    CvxAnalytics::PlatformFactory factory;
};

struct State {
    std::vector<Registered> registry;
    std::vector<std::unique_ptr<AnalyticsPlatform>> platforms;
    bool initialized = false;
    // Events waiting for analytics to start, oldest first and at most MAX_EARLY_EVENTS of them.
    std::deque<Send> early;
    bool warnedEarly = false;
    // The critical-path index of the interstitial on screen, until it closes.
    std::optional<int> criticalShowing;
    // Kept so that Reset can end them; otherwise a second start would receive each ad event twice.
    engine::Subscription consentChanged, adSeen, adClicked, adClosed;
};

// A function-local static is built on first use, so a platform can register from another file's
// static initializer whatever the initialization order.
State& S() {
    static State state;
    return state;
}

// Sends now or queues for later, depending on s.initialized. With the limit of 100 named in the
// warning, the 100th early event is still queued, the 101st is dropped with the warning, and the
// 102nd is dropped silently. The oldest events are the ones kept.
void Forward(Send send) {
    State& s = S();
    if (!s.initialized) {
        if (s.early.size() < CvxAnalytics::MAX_EARLY_EVENTS) {
            s.early.push_back(std::move(send));
        } else if (!s.warnedEarly) {
            s.warnedEarly = true;
            Debug::LogWarning("[Analytics] More than 100 events before analytics started: the later ones are dropped");
        }
        return;
    }
    for (auto& platform : s.platforms) send(*platform);
}

void ApplyConsent() {
    const bool consent = MobileToolkitProfile::Instance().AnalyticsConsent();
    for (auto& platform : S().platforms) platform->SetConsent(consent);
}

void OnAdSeen(AdType type, const std::string& placement, const std::string& network) {
    switch (type) {
        // The lambdas capture by value, which copies the strings behind the reference parameters;
        // a queued event may run long after those references have ended.
        case AdType::Banner: Forward([=](AnalyticsPlatform& p) { p.LogAdBannerShown(placement, network); }); break;
        case AdType::RewardedVideo:
            Forward([=](AnalyticsPlatform& p) { p.LogAdRewardedShown(placement, network); });
            break;
        case AdType::Interstitial: {
            Forward([=](AnalyticsPlatform& p) { p.LogAdInterstitialShown(placement, network); });
            // The ad manager has already counted this one.
            const int count = MobileToolkitProfile::Instance().AdsInterSeenCount();
            // The limit is inclusive: a count equal to MAX_INTER_CRITICAL_PATH is still reported,
            // one above it is not. The index is remembered so that the close reports the same
            // number as the show.
            if (count <= CvxAnalytics::MAX_INTER_CRITICAL_PATH) {
                S().criticalShowing = count;
                Forward([=](AnalyticsPlatform& p) { p.LogCriticalPathInterShown(count); });
            }
            break;
        }
        case AdType::FloatingSpace: break;
    }
}

void OnAdClicked(AdType type, const std::string& placement, const std::string& network) {
    switch (type) {
        case AdType::Banner: Forward([=](AnalyticsPlatform& p) { p.LogAdBannerClicked(placement, network); }); break;
        case AdType::Interstitial:
            Forward([=](AnalyticsPlatform& p) { p.LogAdInterstitialClicked(placement, network); });
            break;
        case AdType::RewardedVideo:
            Forward([=](AnalyticsPlatform& p) { p.LogAdRewardedClicked(placement, network); });
            break;
        case AdType::FloatingSpace: break;
    }
}

void OnAdClosed(AdType type) {
    // Only the close of an interstitial that was seen as a critical one: one that failed to
    // show closes without ever being seen, and must not repeat the previous index (or send 0).
    if (type != AdType::Interstitial || !S().criticalShowing) return;
    const int index = *S().criticalShowing;
    // Cleared before sending, so a second close without a new view reports nothing.
    S().criticalShowing.reset();
    Forward([=](AnalyticsPlatform& p) { p.LogCriticalPathInterClosed(index); });
}

}  // namespace

void CvxAnalytics::RegisterPlatform(std::string name, PlatformFactory factory) {
    auto& registry = S().registry;
    // The first registration of a name wins; a later one is ignored and its factory discarded.
    if (std::any_of(registry.begin(), registry.end(), [&](const Registered& r) { return r.name == name; })) return;
    registry.push_back({std::move(name), std::move(factory)});
}

std::vector<std::string> CvxAnalytics::RegisteredPlatformNames() {
    std::vector<std::string> names;
    for (const Registered& r : S().registry) names.push_back(r.name);
    return names;
}

// Touches the registry only: a platform already built from this entry keeps receiving events.
void CvxAnalytics::UnregisterPlatform(std::string_view name) {
    std::erase_if(S().registry, [&](const Registered& r) { return r.name == name; });
}

void CvxAnalytics::Initialize() {
    // While the consent question is open, the start is left to the consent callback and events
    // collect in the queue.
    if (MobileToolkitProfile::Instance().AskConsent() == MobileToolkitProfile::AskConsentBehaviour::ShouldAsk)
        GDPR::AddConsentCallback(&CvxAnalytics::InitializeNow);
    else
        InitializeNow();
}

void CvxAnalytics::InitializeNow() {
    State& s = S();
    // Makes a repeated call harmless, so platforms are not built twice and the session is not
    // logged again.
    if (s.initialized) return;
    const AnalyticsSettings* settings = AnalyticsSettings::GetSettings();
    // In a debug build without the setting, no platform is built, yet the start still completes:
    // later events then go to an empty list instead of filling the queue.
    if (!engine::Application::isDebugBuild() || (settings && settings->SendAnalyticsInDebug)) {
        for (const Registered& r : s.registry)
            if (auto platform = r.factory()) s.platforms.push_back(std::move(platform));
        // Stored consent is applied at once only if the player has been asked; in other cases the
        // platforms first hear of consent through OnConsentChanged.
        if (MobileToolkitProfile::Instance().AskConsent() == MobileToolkitProfile::AskConsentBehaviour::HasAsked)
            ApplyConsent();
        s.consentChanged = GDPR::OnConsentChanged.Subscribe([] { ApplyConsent(); });
    }
    s.adSeen = AdManager::OnAdSeen.Subscribe(&OnAdSeen);
    s.adClicked = AdManager::OnAdClicked.Subscribe(&OnAdClicked);
    s.adClosed = AdManager::OnAdClosed.Subscribe(&OnAdClosed);
    // Called directly because s.initialized is still false: Forward would put the session start in
    // the queue, behind the events that have to follow it.
    for (auto& platform : s.platforms) platform->LogSession();
    s.initialized = true;
    // What was logged before analytics started follows the session start, in order.
    std::deque<Send> early = std::move(s.early);
    // A moved-from deque is valid but not guaranteed to be empty, so it is cleared explicitly.
    s.early.clear();
    for (Send& send : early)
        for (auto& platform : s.platforms) send(*platform);
}

bool CvxAnalytics::IsInitialized() { return S().initialized; }

void CvxAnalytics::LogLevelStarted(int level, std::string_view progressionPhase) {
    // The phase is copied into a string because a queued event can outlive the text behind the
    // view.
    Forward([level, phase = std::string(progressionPhase)](AnalyticsPlatform& p) { p.LogLevelStarted(level, phase); });
}

void CvxAnalytics::LogLevelSuccess(int level, std::optional<int> score, std::string_view progressionPhase) {
    Forward(
        [=, phase = std::string(progressionPhase)](AnalyticsPlatform& p) { p.LogLevelSuccess(level, score, phase); });
}

void CvxAnalytics::LogLevelFailed(int level, std::optional<int> score, std::string_view progressionPhase) {
    Forward(
        [=, phase = std::string(progressionPhase)](AnalyticsPlatform& p) { p.LogLevelFailed(level, score, phase); });
}

void CvxAnalytics::LogSessionFromNotification(int notificationID) {
    Forward([=](AnalyticsPlatform& p) { p.LogSessionFromNotification(notificationID); });
}

void CvxAnalytics::LogFloatingSpaceShown(std::string_view placementID) {
    Forward([id = std::string(placementID)](AnalyticsPlatform& p) { p.LogFloatingSpaceShown(id); });
}

void CvxAnalytics::LogFloatingSpaceClicked(std::string_view placementID) {
    Forward([id = std::string(placementID)](AnalyticsPlatform& p) { p.LogFloatingSpaceClicked(id); });
}

void CvxAnalytics::LogEvent(std::string_view eventName) {
    Forward([name = std::string(eventName)](AnalyticsPlatform& p) { p.LogEvent(name); });
}

void CvxAnalytics::LogEvent(std::string_view eventName, const AnalyticsData& data) {
    Forward([name = std::string(eventName), data](AnalyticsPlatform& p) { p.LogEvent(name, data); });
}

void CvxAnalytics::LogEvent(std::string_view eventName, const AnalyticsData& data, float valueToSum) {
    Forward([name = std::string(eventName), data, valueToSum](AnalyticsPlatform& p) {
        p.LogEvent(name, data, valueToSum);
    });
}

// The pointers are not owned by the caller and dangle after Reset or UsePlatforms, which destroy
// the platforms.
std::vector<AnalyticsPlatform*> CvxAnalytics::Platforms() {
    std::vector<AnalyticsPlatform*> list;
    for (auto& p : S().platforms) list.push_back(p.get());
    return list;
}

std::size_t CvxAnalytics::QueuedEvents() { return S().early.size(); }

// Leaves warnedEarly as it is, so a queue that fills up again after this drops events without a
// second warning.
std::size_t CvxAnalytics::DropQueuedEvents() {
    const std::size_t n = S().early.size();
    S().early.clear();
    return n;
}

// Keeps the registry, so a later InitializeNow can build the same platforms anew.
void CvxAnalytics::Reset() {
    State& s = S();
    s.platforms.clear();
    s.initialized = false;
    s.early.clear();
    s.warnedEarly = false;
    s.criticalShowing.reset();
    s.consentChanged.Reset();
    s.adSeen.Reset();
    s.adClicked.Reset();
    s.adClosed.Reset();
}

// Installs ready-made platforms in place of the registry's. Reset comes first because it clears
// the list being filled. No session start is logged, no consent is applied and no ad event is
// subscribed to, so these platforms receive only what is logged through the public methods.
void CvxAnalytics::UsePlatforms(std::vector<std::unique_ptr<AnalyticsPlatform>> platforms) {
    Reset();
    S().platforms = std::move(platforms);
    S().initialized = true;
}

}  // namespace Corvane
