/*
 * Runs the life of the game's ads, from creating the platform to loading, pacing, showing and
 * reporting. Preinitialize has to come first, since it makes the platform; Initialize then waits
 * for any open consent question and creates the units that the settings enable. Static calls that
 * need the manager find it through Get and give a neutral answer when there is none. Show requests
 * pass through DoShowAd, which applies the playtest and pacing rules, and units report back
 * through AdSeen, AdClicked and AdClosed, the last of which restarts the pacing.
 */
#include "Corvane/Modules/MobileToolkit/Ads/AdManager.h"

#include "Corvane/Modules/Core/Debug.h"
#include "Corvane/Modules/MobileToolkit/Ads/AdPlatformRegistry.h"
#include "Corvane/Modules/MobileToolkit/Ads/AdSettings.h"
#include "Corvane/Modules/MobileToolkit/Ads/BaseBannerAd.h"
#include "Corvane/Modules/MobileToolkit/Ads/BaseInterstitialAd.h"
#include "Corvane/Modules/MobileToolkit/Ads/BaseRewardedAd.h"
#include "Corvane/Modules/MobileToolkit/GDPR/GDPR.h"
#include "Corvane/Modules/MobileToolkit/Native/CVNNative.h"
#include "Corvane/Modules/MobileToolkit/Profile/MobileToolkitProfile.h"
#include "Corvane/Modules/MobileToolkit/Settings/BuildSettings.h"
#include "engine/scene/Time.h"

namespace Corvane {

// Both are defined here because the header only forward-declares the unit classes, and the
// unique_ptr members need the complete types to destroy them.
AdManager::AdManager() = default;
AdManager::~AdManager() = default;

AdManager* AdManager::Get() { return IsCreated(false) ? _Instance() : nullptr; }

bool AdManager::IsPlaytest() { return BuildSettings::IsPlaytest(); }

double AdManager::Now() { return engine::Time::realtimeSinceStartupAsDouble(); }

void AdManager::Awake() {
    // The first manager to wake becomes the instance; a later one leaves it in place.
    if (!IsCreated(false)) _SetInstance(this);
}

void AdManager::OnGDPRConsentChanged() {
    if (m_activePlatform) m_activePlatform->SetConsent(MobileToolkitProfile::Instance().AdsConsent());
}

void AdManager::OnDestroy() {
    GDPR::OnConsentChanged.Remove(this, &AdManager::OnGDPRConsentChanged);
    // The units' routines run on this component; they end with it, before the units go.
    StopAllCoroutines();
}

// The flag, not the pointer, decides: UseSettings(nullptr) counts as given and forces the paths
// without settings, while no call at all falls back to the settings asset.
const AdSettings* AdManager::Settings() const { return m_settingsGiven ? m_Settings : AdSettings::GetSettings(); }

void AdManager::UsePlatform(std::unique_ptr<AdPlatform> platform) { m_activePlatform = std::move(platform); }

void AdManager::UseSettings(const AdSettings* settings) {
    m_Settings = settings;
    m_settingsGiven = true;
}

// Looks at the settings asset itself, so settings handed to UseSettings play no part. An empty
// class name means no ads and is silent; an unknown one is warned about.
bool AdManager::HasPlatform() {
    const AdSettings* settings = AdSettings::GetSettings();
    if (!settings || settings->MainAdPlatformClassName.empty()) return false;
    if (AdPlatformRegistry::Has(settings->MainAdPlatformClassName)) return true;
    Debug::LogWarning("[AdFlow] No ad platform is named \"" + settings->MainAdPlatformClassName + "\": ads are off");
    return false;
}

bool AdManager::IsInitialized() {
    const AdManager* m = Get();
    return m && m->m_isInitialized;
}

engine::Routine AdManager::Preinitialize() {
    if (AdManager* m = Get()) co_await m->PreinitializeRoutine();
}

engine::Routine AdManager::PreinitializeRoutine() {
    // A platform handed over through UsePlatform is kept, and the class name in the settings is
    // then not looked up.
    if (!m_activePlatform) {
        const AdSettings* settings = Settings();
        const std::string name = settings ? settings->MainAdPlatformClassName : std::string();
        m_activePlatform = AdPlatformRegistry::Create(name);
        if (!m_activePlatform) {
            Debug::LogWarning("[AdFlow] No ad platform is named \"" + name + "\": ads are off");
            co_return;
        }
    }
    if (m_activePlatform->HasPreinitialization()) {
        // A provider's start may need its settings (its SDK key), before initialisation fills them.
        m_activePlatform->InjectSettings(Settings());
        const engine::RoutineHandle run = StartCoroutine(m_activePlatform->Preinitialize());
        // The routine may already have finished inside StartCoroutine, and then there is nothing
        // left to wait for.
        if (IsRunning(run)) co_await run;
    }
}

void AdManager::Initialize() {
    AdManager* m = Get();
    if (!m) return;
    // The callback carries no answer; InitializeRoutine reads the stored consent from the profile,
    // so it runs the same way after a yes or a no.
    if (MobileToolkitProfile::Instance().AskConsent() == MobileToolkitProfile::AskConsentBehaviour::ShouldAsk) {
        // The manager may be gone by the time the player answers.
        GDPR::AddConsentCallback([manager = engine::Handle<AdManager>(m)] {
            if (AdManager* live = manager.Get()) live->StartCoroutine(live->InitializeRoutine());
        });
        return;
    }
    m->StartCoroutine(m->InitializeRoutine());
}

engine::Routine AdManager::InitializeRoutine() {
    // Stops a second run both after the first has finished and while it is still waiting for the
    // platform. The started flag is set only after the platform check, so a call made without a
    // platform can be repeated once there is one.
    if (m_isInitialized || m_initializationStarted) co_return;
    if (!m_activePlatform) {
        Debug::LogWarning("[AdFlow] The ad manager has no platform: ads are off");
        co_return;
    }
    m_initializationStarted = true;
    const AdSettings* settings = Settings();
    if (!settings)
        Debug::LogWarning("[AdFlow] No ad settings (" + std::string(AdSettings::RESOURCES_PATH) + "): no ad units");
    m_MaxTimeBetweenFullScreenAd = settings ? settings->MaxTimeBetweenFullScreenAd : 0;
    m_MaxTriesBetweenInterstitials = settings ? settings->MaxTriesBetweenInterstitials : 0;

    const MobileToolkitProfile& profile = MobileToolkitProfile::Instance();
    // A known answer reaches the platform before its Initialize runs, so it starts with the
    // player's choice. In other states no consent is sent here.
    if (profile.AskConsent() == MobileToolkitProfile::AskConsentBehaviour::HasAsked)
        m_activePlatform->SetConsent(profile.AdsConsent());
    GDPR::OnConsentChanged.Add(this, &AdManager::OnGDPRConsentChanged);

    // A platform that initialises at once lets the units start in the same frame.
    const engine::RoutineHandle init = StartCoroutine(m_activePlatform->Initialize(settings));
    if (IsRunning(init)) co_await init;

    const bool playtest = IsPlaytest();
    // A playtest creates no banner or interstitial. The rewarded unit is still created, but
    // DoShowAd answers its requests with a dialog.
    if (settings && settings->EnableBanners && !playtest) {
        m_banner = m_activePlatform->CreateBanner(*this);
        if (m_banner) {
            m_banner->Load();
            if (settings->ShowBannerOnLoad) DoShowAd(AdType::Banner, {});
        }
    }
    if (settings && settings->EnableInterstitials && !playtest) {
        m_interstitial = m_activePlatform->CreateInterstitial(*this);
        if (m_interstitial) m_interstitial->Load();
    }
    if (settings && settings->EnableRewardedVideos) {
        m_rewardedVideo = m_activePlatform->CreateRewardedVideo(*this);
        if (m_rewardedVideo) m_rewardedVideo->Load();
    }
    // The time rule counts from here until a full-screen ad closes: with a limit of 60 the first
    // interstitial is due by time only after more than 60 seconds.
    m_lastFullScreenAdTimestamp = Now();
    m_activePlatform->PostInitialization();
    // Set last, so a true IsInitialized means that the enabled units have been requested from the
    // platform and PostInitialization has been called.
    m_isInitialized = true;
}

void AdManager::LoadAd(AdType type, std::string_view placementName) {
    AdManager* m = Get();
    if (BaseAd* unit = m ? m->GetAd(type) : nullptr) unit->Load(placementName);
}

bool AdManager::ShowAd(AdType type, std::string_view placementName) {
    AdManager* m = Get();
    return m && m->DoShowAd(type, placementName);
}

bool AdManager::DoShowAd(AdType type, std::string_view placementName) {
    const std::string name = placementName.empty() ? DefaultPlacementName(type) : std::string(placementName);
    BaseAd* unit = nullptr;
    switch (type) {
        case AdType::RewardedVideo:
            if (IsPlaytest()) {
                CVNNative::Dialogs()->ShowDialog("Ads disabled", "Ads have been deactivated for this test", "OK", {});
                return false;
            }
            unit = m_rewardedVideo.get();
            break;
        case AdType::Interstitial:
            if (IsPlaytest()) return false;
            // The try is counted before the test and stays counted when the request is refused or
            // there is no unit. With a limit of 3 tries and no time limit, requests one and two
            // fail and the third passes. AdClosed clears the count, not this method, so if the
            // show fails the next request is due as well.
            if (!PassesPacing(++m_interstitialTriesSinceLast)) return false;
            unit = m_interstitial.get();
            break;
        case AdType::Banner:
            if (IsPlaytest()) return false;
            unit = m_banner.get();
            break;
        default: return false;
    }
    if (!unit) return false;
    unit->SetPlacementName(name);
    return unit->_Show(unit->PlacementID());
}

void AdManager::HideAd(AdType type) {
    AdManager* m = Get();
    // Only a banner can be hidden; a request for a full-screen type is ignored.
    if (!m || type != AdType::Banner || IsPlaytest() || !m->m_banner) return;
    m->m_banner->Hide();
}

bool AdManager::IsAdReady(AdType type) {
    const AdManager* m = Get();
    const BaseAd* unit = m ? m->GetAd(type) : nullptr;
    return unit && unit->Ready();
}

// Either rule is enough to pass. With limits of 5 tries and 30 seconds, 2 tries and 31 seconds
// pass by time, but exactly 30 seconds do not. Only two zeros mean no pacing: with one zero and
// one negative limit, or two negative ones, neither rule can hold and the answer is false.
bool AdManager::PassesPacing(int tries) const {
    if (m_MaxTriesBetweenInterstitials == 0 && m_MaxTimeBetweenFullScreenAd == 0) return true;
    const bool byTries = m_MaxTriesBetweenInterstitials >= 1 && tries >= m_MaxTriesBetweenInterstitials;
    const bool byTime =
        m_MaxTimeBetweenFullScreenAd >= 1 && Now() - m_lastFullScreenAdTimestamp > m_MaxTimeBetweenFullScreenAd;
    return byTries || byTime;
}

// Tests one try ahead without storing it, because the ShowAd that follows a yes does the counting.
// With a limit of 3 tries and no time limit, two refusals bring the count to 2, the third chance
// tests 3 and gets a yes, and ShowAd then raises the count to 3 and passes the same test.
bool AdManager::WillInterstitialBeShown() {
    AdManager* m = Get();
    if (!m || IsPlaytest() || !m->m_interstitial) return false;
    // A level end that could have shown one is a try, whether or not an ad was loaded.
    if (m->m_interstitial->Ready() && m->PassesPacing(m->m_interstitialTriesSinceLast + 1)) return true;
    ++m->m_interstitialTriesSinceLast;
    return false;
}

// InitializeRoutine overwrites both limits from the settings, so a value set through this method
// or the next one lasts only if it is set after that.
void AdManager::SetMaxTriesBetweenInterstitials(int tries) {
    if (AdManager* m = Get()) m->m_MaxTriesBetweenInterstitials = tries;
}

void AdManager::SetMaxTimeBetweenFullScreenAds(int seconds) {
    if (AdManager* m = Get()) m->m_MaxTimeBetweenFullScreenAd = seconds;
}

bool AdManager::IsBannerVisible() {
    const AdManager* m = Get();
    return m && m->m_banner && m->m_banner->Shown();
}

float AdManager::BannerYMax() {
    const AdManager* m = Get();
    // The pointer is used only after IsBannerVisible has said yes, which already proves that the
    // manager and the banner exist.
    return IsBannerVisible() ? m->m_banner->GetYMax() : 0.0f;
}

engine::RoutineHandle AdManager::StaticStartCoroutine(engine::Routine routine) {
    AdManager* m = Get();
    return m ? m->StartCoroutine(std::move(routine)) : engine::RoutineHandle{};
}

std::string AdManager::GetPlacementID(AdType type, std::string_view placementName) {
    const AdManager* m = Get();
    return m ? m->PlacementID(type, placementName) : std::string();
}

bool AdManager::FakeInterstitialsAvailable() {
    const AdManager* m = Get();
    const AdSettings* settings = m ? m->Settings() : nullptr;
    return settings && settings->FakeInterstitialsAvailable;
}

bool AdManager::FakeRewardedVideosAvailable() {
    const AdManager* m = Get();
    const AdSettings* settings = m ? m->Settings() : nullptr;
    return settings && settings->FakeRewardedVideosAvailable;
}

std::string AdManager::DefaultPlacementName(AdType type) const {
    const AdSettings* settings = Settings();
    // Without settings there is still a fallback name, whereas PlacementID below gives an empty
    // string.
    return settings ? settings->GetDefaultPlacementName(type) : std::string(AdSettings::DEFAULT_PLACEMENT);
}

std::string AdManager::PlacementID(AdType type, std::string_view placementName) const {
    const AdSettings* settings = Settings();
    if (!settings) return {};
    if (type != AdType::Banner && type != AdType::Interstitial && type != AdType::RewardedVideo) return {};
    return settings->GetPlacementID(type, placementName);
}

// The pointer is borrowed from the manager. It is null until initialisation has created the unit,
// and stays null for a type the settings leave disabled.
BaseAd* AdManager::GetAd(AdType type) const {
    switch (type) {
        case AdType::Banner: return m_banner.get();
        case AdType::Interstitial: return m_interstitial.get();
        case AdType::RewardedVideo: return m_rewardedVideo.get();
        default: return nullptr;
    }
}

void AdManager::AdSeen(AdType type, const std::string& placementName, const std::string& networkName) {
    // Saved before the listeners run, so they read the counts with this ad in them.
    if (type == AdType::RewardedVideo) MobileToolkitProfile::Instance().AdRewardedSeen();
    if (type == AdType::Interstitial) MobileToolkitProfile::Instance().AdInterSeen();
    OnAdSeen.Invoke(type, placementName, networkName);
}

void AdManager::AdClicked(AdType type, const std::string& placementName, const std::string& networkName) {
    OnAdClicked.Invoke(type, placementName, networkName);
}

void AdManager::AdClosed(AdType type) {
    if (type == AdType::Interstitial || type == AdType::RewardedVideo) {
        // Pacing restarts before the listeners run, so one that asks about the next interstitial
        // sees the new state. A closed rewarded video also restarts the wait for interstitials; a
        // closed banner does not.
        m_interstitialTriesSinceLast = 0;
        m_lastFullScreenAdTimestamp = Now();
    }
    OnAdClosed.Invoke(type);
}

// A status change is only passed on; it leaves the pacing and the seen counters as they are.
void AdManager::SendAdStatusNotification(AdType type, AdStatus status) { OnAdStatusChanged.Invoke(type, status); }

}  // namespace Corvane
