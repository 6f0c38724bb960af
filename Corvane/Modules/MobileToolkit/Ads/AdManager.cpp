#include "Corvane/Modules/MobileToolkit/Ads/AdManager.h"

#include "Corvane/Modules/MobileToolkit/Ads/BaseInterstitialAd.h"
#include "Corvane/Modules/MobileToolkit/Ads/BaseRewardedAd.h"
#include "engine/scene/World.h"
#include "engine/core/Journal.h"

namespace Corvane {

namespace {

struct StandIn {
    AdManager::Script script;
    std::vector<AdManager::ShowCall> shows;
    std::optional<AdType> showing;
    // Tells a close posted for an earlier show from the current one.
    std::uint64_t showCount = 0;
};

StandIn& State() {
    static StandIn state;
    return state;
}

bool FullScreen(AdType type) { return type == AdType::Interstitial || type == AdType::RewardedVideo; }

}  // namespace

bool AdManager::IsAdReady(AdType type) {
    const Script& s = State().script;
    if (type == AdType::Interstitial) return s.interstitialReady;
    if (type == AdType::RewardedVideo) return s.rewardedReady;
    return false;
}

bool AdManager::WillInterstitialBeShown() { return !State().showing && State().script.interstitialReady; }

bool AdManager::ShowAd(AdType type, std::string_view placementName) {
    StandIn& state = State();
    const bool shows = FullScreen(type) && !state.showing && IsAdReady(type) && !state.script.showFails;
    engine::Journal(state.shows, ShowCall{type, std::string(placementName), shows});
    if (!shows) return false;
    state.showing = type;
    const std::uint64_t show = ++state.showCount;
    OnAdStatusChanged.Invoke(type, AdStatus::Show);
    if (state.script.closeOnNextFrame) {
        if (engine::World* world = engine::World::TryCurrent()) {
            world->mainThread().Post([show] {
                if (State().showCount == show) CloseShownAd(State().script.rewardedCompletes);
            });
        }
    }
    return true;
}

void AdManager::CloseShownAd(bool completed) {
    StandIn& state = State();
    if (!state.showing) return;
    const AdType type = *state.showing;
    state.showing.reset();
    ++state.showCount;
    OnAdStatusChanged.Invoke(type, AdStatus::Hide);
    OnAdClosed.Invoke(type);
    if (type == AdType::RewardedVideo) {
        BaseRewardedAd::OnAfterClose.Invoke(completed);
        // The next video loads at once when the script keeps one ready.
        if (state.script.rewardedReady) OnAdStatusChanged.Invoke(AdType::RewardedVideo, AdStatus::LoadSuccess);
    } else {
        BaseInterstitialAd::OnAfterClose.Invoke();
    }
}

void AdManager::SetRewardedReady(bool ready) {
    StandIn& state = State();
    const bool was = state.script.rewardedReady;
    state.script.rewardedReady = ready;
    if (ready && !was) OnAdStatusChanged.Invoke(AdType::RewardedVideo, AdStatus::LoadSuccess);
}

AdManager::Script& AdManager::Scripted() { return State().script; }
std::optional<AdType> AdManager::Showing() { return State().showing; }
std::vector<AdManager::ShowCall>& AdManager::RecordedShows() { return State().shows; }

void AdManager::ResetStandIn() {
    StandIn& state = State();
    state.script = Script{};
    state.shows.clear();
    state.showing.reset();
    ++state.showCount;
}

}  // namespace Corvane
