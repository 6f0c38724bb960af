/*
 * Runs the start-up sequence as coroutines on the manager's own object. _PreInitialize makes the
 * service objects and passes the ad, tracking, consent and internet steps one after another; for a
 * positive scene index it then starts _Initialize. That routine begins the held scene load,
 * creates the platforms from the shared registry, starts remote settings and analytics, and polls
 * ComputeProgress each frame until _ActivateScene lets the scene in. The two flags
 * m_preInitialized and m_initialized mark the finished halves, and the registry must be filled
 * before _InstantiatePlatforms copies it.
 */
#include "Corvane/Modules/MobileToolkit/MobileToolkitManager.h"

#include <algorithm>

#include "Corvane/Modules/Core/TypeExtensions.h"
#include "Corvane/Modules/MobileToolkit/Ads/AdManager.h"
#include "Corvane/Modules/MobileToolkit/Analytics/CvxAnalytics.h"
#include "Corvane/Modules/MobileToolkit/GDPR/GDPR.h"
#include "Corvane/Modules/MobileToolkit/InternetChecker/InternetChecker.h"
#include "Corvane/Modules/MobileToolkit/Native/AndroidNative.h"
#include "Corvane/Modules/MobileToolkit/Native/CVNNative.h"
#include "Corvane/Modules/MobileToolkit/Native/StandaloneNative.h"
#include "Corvane/Modules/MobileToolkit/Profile/MobileToolkitProfile.h"
#include "Corvane/Modules/MobileToolkit/RemoteSettings/RemoteSettings.h"
#include "Corvane/Modules/MobileToolkit/Settings/AnalyticsSettings.h"
#include "Corvane/Modules/MobileToolkit/Settings/BuildSettings.h"
#include "Corvane/Modules/MobileToolkit/Startup/ILoadable.h"
#include "engine/assets/InvalidCastError.h"
#include "engine/platform/Application.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObjects.h"
#include "engine/scene/Time.h"

namespace Corvane {

using Ask = MobileToolkitProfile::AskConsentBehaviour;

// A function-local static is built on the first call, so a class can be registered from another
// file's static initialiser whatever order those run in.
std::map<MobileToolkitManager::PlatformType, std::vector<MobileToolkitManager::PlatformClass>>&
MobileToolkitManager::Registry() {
    static std::map<PlatformType, std::vector<PlatformClass>> registry;
    return registry;
}

// The order of calls is the order of creation within a kind. A class added while
// _InstantiatePlatforms is walking its copy lands in the registry but is not created by that walk.
void MobileToolkitManager::AddInstantiablePlatform(PlatformType kind, PlatformClass platformClass) {
    Registry()[kind].push_back(std::move(platformClass));
}

const std::map<MobileToolkitManager::PlatformType, std::vector<MobileToolkitManager::PlatformClass>>&
MobileToolkitManager::InstantiablePlatforms() {
    return Registry();
}

void MobileToolkitManager::ClearInstantiablePlatforms() { Registry().clear(); }

// Written out because m_plainPlatforms holds unique_ptrs, which rules out a defaulted copy. The
// flags, the progress and the scene operation are left at their defaults, so two managers never
// steer the same load.
MobileToolkitManager::MobileToolkitManager(const MobileToolkitManager& other)
    : SingletonComponent(other),
      m_AutoInitialize(other.m_AutoInitialize),
      m_ShouldAskGDPR(other.m_ShouldAskGDPR),
      m_EnableInternetChecks(other.m_EnableInternetChecks),
      m_SceneToLoad(other.m_SceneToLoad),
      m_Loadables(other.m_Loadables),
      m_MinSceneLoadingTime(other.m_MinSceneLoadingTime),
      m_ProjectType(other.m_ProjectType) {}

// Visits the same seven fields the copy constructor takes; a new authored field has to be added in
// both places. Run-time state stays out.
void MobileToolkitManager::VisitFields(engine::FieldVisitor& v) {
    v("m_AutoInitialize", m_AutoInitialize);
    v("m_ShouldAskGDPR", m_ShouldAskGDPR);
    v("m_EnableInternetChecks", m_EnableInternetChecks);
    v("m_SceneToLoad", m_SceneToLoad);
    v("m_Loadables", m_Loadables);
    v("m_MinSceneLoadingTime", m_MinSceneLoadingTime);
    v("m_ProjectType", m_ProjectType);
}

void MobileToolkitManager::Awake() {
    // A reloaded loading scene brings a second manager; the first one keeps running.
    if (IsCreated(false) && Instance() != this) {
        engine::Destroy(gameObject());
        return;
    }
    SetInstance(this);
    // Loading the game scene would otherwise destroy this object, and with it the service objects
    // below it and the coroutines still running here.
    engine::DontDestroyOnLoad(gameObject());
    if (m_AutoInitialize) Initialize();
}

void MobileToolkitManager::Initialize() {
    StartCoroutine(_PreInitialize());
    // For a positive index _PreInitialize starts _Initialize at its end; starting it here as well
    // would create platforms before consent is settled.
    if (m_SceneToLoad == 0) StartCoroutine(_Initialize());
}

engine::Routine MobileToolkitManager::_PreInitialize() {
    // A repeated call after a finished pre-initialisation must not make the service objects twice,
    // so it goes straight on to _Initialize, which returns at once if it has already completed.
    if (m_preInitialized) {
        if (m_SceneToLoad > 0) StartCoroutine(_Initialize());
        co_return;
    }

    // Before anything can ask for a dialog or the tracking status.
    engine::GameObject* native = AddFeature<CVNNative>("Native");
    if (engine::Application::platform() == engine::RuntimePlatform::Android)
        CVNNative::SetActivePlatform(native->AddComponent<AndroidNative>());
    else
        CVNNative::SetActivePlatform(native->AddComponent<StandaloneNative>());

    // Made early, but its result is awaited only in the last step of this routine.
    if (m_EnableInternetChecks) AddFeature<InternetChecker>("InternetChecker");

    // The ad provider starts before consent is asked, as its SDK expects.
    if (AdManager::HasPlatform()) {
        AddFeature<AdManager>("Ads");
        co_await AdManager::Preinitialize();
    }

    if (CVNNative::TrackingAuthorization()->GetTrackingAuthorizationStatus() ==
        TrackingAuthorizationStatus::ShouldBeAsked) {
        // The callback is empty because the answer is read by polling the status below. The
        // Android backend reports Authorized at once and skips this block.
        CVNNative::TrackingAuthorization()->RequestTrackingAuthorization({});
        while (CVNNative::TrackingAuthorization()->GetTrackingAuthorizationStatus() ==
               TrackingAuthorizationStatus::ShouldBeAsked)
            co_await engine::NextFrame{};
    }

    MobileToolkitProfile& profile = MobileToolkitProfile::Instance();
    if (BuildSettings::IsPlaytest()) profile.SetConsent(true, true);
    // AskConsent is read again on the next line, so whatever EnforceGDPR changes in the profile
    // already counts there.
    if (m_ShouldAskGDPR && profile.AskConsent() == Ask::Default) profile.EnforceGDPR();
    if (profile.AskConsent() == Ask::ShouldAsk) GDPR::AskConsentIfNeeded({});
    // With m_ShouldAskGDPR off, a profile in ShouldAsk still reaches AskConsentIfNeeded above, but
    // start-up goes on without waiting for the answer.
    if (m_ShouldAskGDPR)
        while (MobileToolkitProfile::Instance().AskConsent() == Ask::ShouldAsk) co_await engine::NextFrame{};

    co_await engine::WaitForEndOfFrame{};
    co_await engine::WaitForEndOfFrame{};

    if (m_EnableInternetChecks)
        while (!InternetChecker::HasTestedConnection()) co_await engine::NextFrame{};

    m_preInitialized = true;
    if (m_SceneToLoad > 0) StartCoroutine(_Initialize());
}

engine::Routine MobileToolkitManager::_Initialize() {
    if (m_initialized) co_return;

    if (m_SceneToLoad > 0) {
        m_sceneLoadingOperation = engine::SceneManager::LoadSceneAsync(m_SceneToLoad);
        // Keeps the loaded scene from appearing before the platforms have started and the progress
        // is full; _ActivateScene lifts the hold.
        if (m_sceneLoadingOperation) m_sceneLoadingOperation->SetAllowSceneActivation(false);
    }

    // Must come before _InstantiatePlatforms: these static initialisers put the plug-in classes
    // into the registry that it copies.
    TypeExtensions::CallStaticConstructorOfInheritedTypes<IInstantiablePlatform>();
    co_await _InstantiatePlatforms();

    if (AdManager::IsCreated(false)) AdManager::Initialize();
    RemoteSettings::Initialize();
    CvxAnalytics::Initialize();
    if (m_EnableInternetChecks) {
        const AnalyticsSettings* analytics = AnalyticsSettings::GetSettings();
        if (analytics && analytics->SendConnectionEvents) InternetChecker::SendAnalytics();
    }

    m_initialized = true;
    // The minimum loading time counts from here, so time spent on consent and platform starts is
    // not part of it. Initialized() is already true although the scene is still held.
    m_loadingStart = engine::Time::time();
    if (m_SceneToLoad <= 0) co_return;

    // The wait follows the calculation, so a full progress is visible for one frame before the
    // scene is let in.
    while (m_loadingProgress < 1.0f) {
        m_loadingProgress = ComputeProgress();
        co_await engine::NextFrame{};
    }
    co_await _ActivateScene();
}

engine::Routine MobileToolkitManager::_InstantiatePlatforms() {
    // A copy: a platform's start may register further classes without disturbing this walk.
    const auto registry = Registry();
    // This list, not the map's key order, decides which kind starts first. Each Instantiate is
    // awaited, so a platform starts only after the one before it has finished.
    for (PlatformType kind :
         {PlatformType::Analytics, PlatformType::Attribution, PlatformType::Notification, PlatformType::Other}) {
        const auto list = registry.find(kind);
        if (list == registry.end()) continue;
        for (const PlatformClass& platformClass : list->second) {
            engine::GameObject* platformObject = engine::GameObject::Create("New Game Object", transform());
            IInstantiablePlatform* platform = nullptr;
            if (platformClass.isComponent) {
                platform = platformClass.addComponent(*platformObject);
            } else {
                m_plainPlatforms.push_back(platformClass.construct());
                // The raw pointer stays valid across the co_await even if the vector grows, since
                // moving a unique_ptr does not move the object it owns.
                platform = m_plainPlatforms.back().get();
            }
            // The name can only be set now, because it comes from the platform, which is made
            // after the object.
            platformObject->SetName(platform->GetName());
            co_await platform->Instantiate(*platformObject);
        }
    }
}

engine::Routine MobileToolkitManager::_ActivateScene() {
    co_await engine::WaitForSeconds(0.5f);
    RemoteSettings::Timeout();
    // An unknown scene index was reported by the scene layer; there is nothing to let in.
    if (!m_sceneLoadingOperation) co_return;
    m_sceneLoadingOperation->SetAllowSceneActivation(true);
    if (m_sceneLoadingOperation->isDone()) co_return;
    // Switches activation off and on again until the operation reports done. Each pass takes two
    // waits of 0.1 s, so completion is checked about every 0.2 s.
    for (;;) {
        co_await engine::WaitForSeconds(0.1f);
        m_sceneLoadingOperation->SetAllowSceneActivation(false);
        co_await engine::WaitForSeconds(0.1f);
        m_sceneLoadingOperation->SetAllowSceneActivation(true);
        if (m_sceneLoadingOperation->isDone()) co_return;
    }
}

// Takes the minimum, so the slowest part sets the bar. With a minimum time of 3 s, 1.5 s passed,
// the scene fully held and loadables at 1.0 and 0.5, the shares are 0.5, 1.0 and 0.75, and the
// result is 0.5.
float MobileToolkitManager::ComputeProgress() const {
    // A minimum time of zero or less counts as already over, which also avoids the division by
    // zero.
    const float time =
        m_MinSceneLoadingTime > 0.0f ? (engine::Time::time() - m_loadingStart) / m_MinSceneLoadingTime : 1.0f;
    // Without a load (an unknown scene index) the bar follows the time and the loadables.
    const float scene =
        m_sceneLoadingOperation ? m_sceneLoadingOperation->progress() / engine::AsyncOperation::kHeldProgress : 1.0f;
    float extra = 1.0f;
    if (!m_Loadables.empty()) {
        float sum = 0.0f;
        for (const engine::Handle<engine::Component>& handle : m_Loadables) {
            // A loadable destroyed meanwhile has no work left to wait for.
            if (!handle) {
                // The entry still counts in the divisor: one destroyed loadable and one at 0.5
                // give (1.0 + 0.5) / 2 = 0.75.
                sum += 1.0f;
                continue;
            }
            auto* loadable = dynamic_cast<ILoadable*>(handle.Get());
            if (!loadable)
                throw engine::InvalidCastError("[MobileToolkitManager] A loadable does not implement ILoadable");
            sum += loadable->GetLoadingProgress();
        }
        extra = sum / static_cast<float>(m_Loadables.size());
    }
    return std::min({time, scene, extra});
}

}  // namespace Corvane
