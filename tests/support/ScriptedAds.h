#pragma once
// A scripted ad platform for tests, behind the real ad manager: an "Ads" object with the
// manager on this platform, initialised at once (Install). Loads answer at once while the script
// keeps the format ready (or stay pending for the test to answer), every provider show is
// recorded, and a full-screen ad that starts showing closes on the next frame through its unit
// (a rewarded video completed unless the script says otherwise), as a real ad answers after
// the call that showed it, never inside it. Tests may hold the close (closeOnNextFrame false)
// and end the ad with CloseShownAd.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Corvane/Modules/MobileToolkit/Ads/AdManager.h"
#include "Corvane/Modules/MobileToolkit/Ads/AdPlatform.h"
#include "Corvane/Modules/MobileToolkit/Ads/AdSettings.h"
#include "Corvane/Modules/MobileToolkit/Ads/BaseBannerAd.h"
#include "Corvane/Modules/MobileToolkit/Ads/BaseInterstitialAd.h"
#include "Corvane/Modules/MobileToolkit/Ads/BaseRewardedAd.h"
#include "Corvane/Modules/MobileToolkit/MobileToolkitTypes.h"
#include "engine/core/Journal.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "tests/support/ScriptedAds.h"

namespace adtest {

using Corvane::AdManager;
using Corvane::AdType;

class ScriptedAds {
public:
    struct Script {
        bool bannerReady = true;
        bool interstitialReady = true;
        bool rewardedReady = true;
        // Loads of a ready format succeed inside the provider call; off, they stay pending.
        bool loadsAnswerAtOnce = true;
        bool closeOnNextFrame = true;
        bool rewardedCompletes = true;
        // The provider refuses to start a show of a ready ad.
        bool showFails = false;
        bool bannerShowsItselfOnLoad = false;
        // The banner's top edge in screen pixels while it shows.
        float bannerYMax = Corvane::BaseBannerAd::DEFAULT_BANNER_HEIGHT;
    };
    struct ShowCall {
        AdType type = AdType::Banner;
        std::string placementName;
        bool shown = false;
        friend bool operator==(const ShowCall&, const ShowCall&) = default;
    };
    struct LoadCall {
        AdType type = AdType::Banner;
        std::string placementID;
        friend bool operator==(const LoadCall&, const LoadCall&) = default;
    };
    struct Options {
        bool banners = false;
        bool showBannerOnLoad = false;
        int maxTries = 0;
        int maxTime = 0;
    };

    // The "Ads" object with its manager, initialised, in the current world.
    static AdManager* Install(Options options) {
        Corvane::RegisterMobileToolkitTypes();  // the settings assets the manager reads
        State& s = Get();
        s.settings = std::make_unique<Corvane::AdSettings>();
        s.settings->EnableBanners = options.banners;
        s.settings->EnableInterstitials = true;
        s.settings->EnableRewardedVideos = true;
        s.settings->ShowBannerOnLoad = options.showBannerOnLoad;
        s.settings->MaxTriesBetweenInterstitials = options.maxTries;
        s.settings->MaxTimeBetweenFullScreenAd = options.maxTime;
        AdManager* manager = engine::GameObject::Create("Ads")->AddComponent<AdManager>();
        manager->UseSettings(s.settings.get());
        manager->UsePlatform(std::make_unique<Platform>());
        manager->StartCoroutine(AdManager::Preinitialize());
        AdManager::Initialize();
        s.manager = manager;
        return manager;
    }
    static AdManager* Install() { return Install(Options{}); }

    static Script& Scripted() { return Get().script; }
    static Corvane::AdSettings* Settings() { return Get().settings.get(); }
    static Corvane::BaseAd* Unit(AdType type) {
        AdManager* m = Get().manager.Get();
        return m ? m->GetAd(type) : nullptr;
    }
    // Changes the rewarded readiness; becoming ready answers the pending load (LoadSuccess).
    static void SetRewardedReady(bool ready) {
        State& s = Get();
        const bool was = s.script.rewardedReady;
        s.script.rewardedReady = ready;
        if (ready && !was)
            if (Corvane::BaseAd* unit = Unit(AdType::RewardedVideo)) unit->OnLoadSuccess();
    }
    // The full-screen ad on screen, if any.
    static std::optional<AdType> Showing() { return Get().showing; }
    // Ends the ad on screen now through its unit (completed: the video's reward was granted).
    static void CloseShownAd(bool completed) {
        State& s = Get();
        if (!s.showing) return;
        const AdType type = *s.showing;
        s.showing.reset();
        ++s.showCount;
        if (type == AdType::RewardedVideo) {
            auto* unit = static_cast<Corvane::BaseRewardedAd*>(Unit(type));
            if (!unit) return;
            if (completed) unit->OnRewardSuccess();
            unit->OnHide();
        } else if (Corvane::BaseAd* unit = Unit(type)) {
            unit->OnHide();
        }
    }
    static std::vector<ShowCall>& RecordedShows() { return Get().shows; }
    static std::vector<LoadCall>& RecordedLoads() { return Get().loads; }
    // The default script, nothing on screen or recorded, and every unit loaded again.
    static void Reset() {
        State& s = Get();
        s.script = Script{};
        s.shows.clear();
        s.loads.clear();
        s.showing.reset();
        ++s.showCount;
        for (AdType type : {AdType::Interstitial, AdType::RewardedVideo})
            if (Corvane::BaseAd* unit = Unit(type); unit && (unit->IsLoading() || !unit->BaseAd::Ready()))
                unit->OnLoadSuccess();
    }

private:
    struct State {
        Script script;
        std::vector<ShowCall> shows;
        std::vector<LoadCall> loads;
        std::optional<AdType> showing;
        std::uint64_t showCount = 0;
        std::unique_ptr<Corvane::AdSettings> settings;
        engine::Handle<AdManager> manager;
    };
    static State& Get() {
        static State state;
        return state;
    }
    static bool ScriptReady(AdType type) {
        const Script& s = Get().script;
        return type == AdType::Banner         ? s.bannerReady
               : type == AdType::Interstitial ? s.interstitialReady
                                              : s.rewardedReady;
    }
    static void ProviderLoadOf(Corvane::BaseAd& unit, const std::string& id) {
        engine::Journal(Get().loads, LoadCall{unit.Type(), id});
        if (Get().script.loadsAnswerAtOnce && ScriptReady(unit.Type())) unit.OnLoadSuccess();
    }
    static bool ProviderShowOf(Corvane::BaseAd& unit) {
        State& s = Get();
        const AdType type = unit.Type();
        const bool shows = !s.script.showFails && !(type != AdType::Banner && s.showing);
        engine::Journal(s.shows, ShowCall{type, unit.PlacementName(), shows});
        if (!shows) return false;
        if (type != AdType::Banner) {
            s.showing = type;
            const std::uint64_t show = ++s.showCount;
            if (s.script.closeOnNextFrame) {
                if (engine::World* world = engine::World::TryCurrent()) {
                    world->mainThread().Post([show] {
                        if (Get().showCount == show) CloseShownAd(Get().script.rewardedCompletes);
                    });
                }
            }
        }
        unit.OnShow();
        return true;
    }

    template <class Base> class FullScreenUnit final : public Base {
    public:
        explicit FullScreenUnit(AdManager& manager) : Base(manager) {}
        bool Ready() const override { return Base::Ready() && ScriptReady(this->Type()); }

    protected:
        void ProviderLoad(const std::string& id) override { ProviderLoadOf(*this, id); }
        bool ProviderShow(const std::string&) override { return ProviderShowOf(*this); }
    };

    class BannerUnit final : public Corvane::BaseBannerAd {
    public:
        explicit BannerUnit(AdManager& manager) : BaseBannerAd(manager) {}
        bool Ready() const override { return BaseBannerAd::Ready() && ScriptReady(AdType::Banner); }
        void Destroy() override {}
        float GetYMax() const override { return Get().script.bannerYMax; }

    protected:
        bool _PlatformAutomaticallyShowsOnLoad() const override { return Get().script.bannerShowsItselfOnLoad; }
        void ProviderLoad(const std::string& id) override { ProviderLoadOf(*this, id); }
        bool ProviderShow(const std::string&) override { return ProviderShowOf(*this); }
        void ProviderHide() override { OnHide(); }
    };

    class Platform final : public Corvane::AdPlatform {
    public:
        void SetConsent(bool) override {}
        void PostInitialization() override {}
        std::unique_ptr<Corvane::BaseBannerAd> CreateBanner(AdManager& m) override {
            return std::make_unique<BannerUnit>(m);
        }
        std::unique_ptr<Corvane::BaseInterstitialAd> CreateInterstitial(AdManager& m) override {
            return std::make_unique<FullScreenUnit<Corvane::BaseInterstitialAd>>(m);
        }
        std::unique_ptr<Corvane::BaseRewardedAd> CreateRewardedVideo(AdManager& m) override {
            return std::make_unique<FullScreenUnit<Corvane::BaseRewardedAd>>(m);
        }

    protected:
        void _Initialize() override {}
        engine::Routine _InitializeRoutine() override { co_return; }
        bool _HasPreinitialization() const override { return false; }
        bool _AsynchronousInitialization() const override { return false; }
    };
};

}  // namespace adtest
