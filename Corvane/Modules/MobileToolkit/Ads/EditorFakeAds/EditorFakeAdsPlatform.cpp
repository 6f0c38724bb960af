/*
 * Plays the part of an ad provider with scene objects and timers, reporting to the base classes
 * through their own callbacks. A load waits in a coroutine on the ad manager and then reports its
 * result; a show puts up a template whose buttons are wired to the click, close and reward
 * callbacks. The banner object is made once and switched on and off, while a full-screen ad gets a
 * new object for each show and destroys it on close. The callbacks capture the ad's raw pointer,
 * so an ad must outlive its pending loads and its buttons.
 */
#include "Corvane/Modules/MobileToolkit/Ads/EditorFakeAds/EditorFakeAdsPlatform.h"

#include "Corvane/Modules/Core/Debug.h"
#include "Corvane/Modules/MobileToolkit/Ads/AdManager.h"
#include "engine/assets/Resources.h"
#include "engine/scene/SceneObjects.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"

namespace Corvane {

namespace {

constexpr float kBannerLoadSeconds = 1.0f;
constexpr float kFullScreenLoadSeconds = 2.0f;

// Both parameters are taken by value because the coroutine keeps its own copies across the wait; a
// reference to the caller's function object would dangle once the caller returned.
engine::Routine AfterSeconds(float seconds, std::function<void()> action) {
    co_await engine::WaitForSeconds(seconds);
    action();
}

// A copy of the template under the ad manager's object, or nullptr (logged) when the template
// is missing.
engine::GameObject* MakeFromTemplate(const char* name, AdManager& manager) {
    engine::GameObject* original = nullptr;
    // A template can fail with an exception or with a null result; both end as nullptr, so callers
    // need only one check.
    try {
        original = engine::Resources::Load<engine::GameObject>(name);
    } catch (const std::exception& e) {
        Debug::LogError(std::string("[AdFlow] Fake Ads - ") + e.what());
        return nullptr;
    }
    if (!original) {
        Debug::LogError(std::string("[AdFlow] Fake Ads - no template ") + name);
        return nullptr;
    }
    return engine::Instantiate(original, manager.transform());
}

engine::Button* ButtonOn(engine::GameObject* object) {
    return object ? object->GetComponent<engine::Button>() : nullptr;
}

engine::Button* ChildButton(engine::GameObject& root, std::string_view child) {
    engine::Transform* t = root.transform()->Find(child);
    return t ? ButtonOn(t->gameObject()) : nullptr;
}

// A null button is skipped, so a template that lacks one of its buttons still shows, just without
// that action.
void Listen(engine::Button* button, AdManager& manager, std::function<void()> action) {
    if (button) button->onClick().AddListener(std::move(action), &manager);
}

// Empties the handle as well, so a repeated call finds nothing to destroy.
void DestroyObject(engine::Handle<engine::GameObject>& object) {
    if (engine::GameObject* go = object.Get()) engine::Destroy(go);
    object = {};
}

}  // namespace

std::unique_ptr<BaseBannerAd> EditorFakeAdsPlatform::CreateBanner(AdManager& manager) {
    return std::make_unique<EditorFakeBannerAd>(manager);
}
std::unique_ptr<BaseInterstitialAd> EditorFakeAdsPlatform::CreateInterstitial(AdManager& manager) {
    return std::make_unique<EditorFakeInterstitialAd>(manager);
}
std::unique_ptr<BaseRewardedAd> EditorFakeAdsPlatform::CreateRewardedVideo(AdManager& manager) {
    return std::make_unique<EditorFakeRewardedAd>(manager);
}

// ---- banner ----

EditorFakeBannerAd::EditorFakeBannerAd(AdManager& manager) : BaseBannerAd(manager) {
    engine::GameObject* banner = MakeFromTemplate(EditorFakeAdsPlatform::kBannerTemplate, manager);
    // With no template the handle stays empty: loads still succeed, but ProviderShow returns false
    // and never reports OnShow.
    if (!banner) return;
    banner->SetActive(false);
    m_fakeBanner = banner;
    Listen(banner->GetComponentInChildren<engine::Button>(true), manager, [this] { OnClick(); });
}

EditorFakeBannerAd::~EditorFakeBannerAd() = default;

void EditorFakeBannerAd::ProviderLoad(const std::string&) {
    Manager().StartCoroutine(AfterSeconds(kBannerLoadSeconds, [this] { OnLoadSuccess(); }));
}

bool EditorFakeBannerAd::ProviderShow(const std::string&) {
    engine::GameObject* banner = m_fakeBanner.Get();
    if (!banner) return false;
    banner->SetActive(true);
    OnShow();
    return true;
}

void EditorFakeBannerAd::ProviderHide() {
    if (engine::GameObject* banner = m_fakeBanner.Get()) banner->SetActive(false);
    OnHide();
}

// ---- interstitial ----

EditorFakeInterstitialAd::~EditorFakeInterstitialAd() = default;

void EditorFakeInterstitialAd::ProviderLoad(const std::string&) {
    Manager().StartCoroutine(AfterSeconds(kFullScreenLoadSeconds, [this] {
        // The switch is read after the wait, so a change made during the 2 seconds still decides
        // this load.
        if (AdManager::FakeInterstitialsAvailable()) {
            OnLoadSuccess();
        } else {
            OnLoadError("[AdFlow] Fake Ads - No Interstitials Available");
        }
    }));
}

bool EditorFakeInterstitialAd::ProviderShow(const std::string&) {
    engine::GameObject* ad = MakeFromTemplate(EditorFakeAdsPlatform::kInterstitialTemplate, Manager());
    if (!ad) return false;
    m_fakeInterstitial = ad;
    Listen(ButtonOn(ad), Manager(), [this] { OnClick(); });
    Listen(ChildButton(*ad, "CloseButton"), Manager(), [this] {
        // The object goes before OnHide runs the close listeners, so they find FakeInterstitial()
        // already empty.
        DestroyObject(m_fakeInterstitial);
        OnHide();
    });
    OnShow();
    return true;
}

// ---- rewarded video ----

EditorFakeRewardedAd::~EditorFakeRewardedAd() = default;

void EditorFakeRewardedAd::ProviderLoad(const std::string&) {
    Manager().StartCoroutine(AfterSeconds(kFullScreenLoadSeconds, [this] {
        if (AdManager::FakeRewardedVideosAvailable()) {
            OnLoadSuccess();
        } else {
            OnLoadError("[AdFlow] Fake Ads - No Rewarded Video Available");
        }
    }));
}

bool EditorFakeRewardedAd::ProviderShow(const std::string&) {
    engine::GameObject* ad = MakeFromTemplate(EditorFakeAdsPlatform::kRewardedTemplate, Manager());
    if (!ad) return false;
    m_fakeRewarded = ad;
    Listen(ButtonOn(ad), Manager(), [this] { OnClick(); });
    Listen(ChildButton(*ad, "CloseButton"), Manager(), [this] { Close(); });
    Listen(ChildButton(*ad, "RewardButton"), Manager(), [this] { DoReward(); });
    OnShow();
    return true;
}

void EditorFakeRewardedAd::DoReward() {
    DestroyObject(m_fakeRewarded);
    // The reward must be granted before the close: OnHide reads and clears m_ShouldReward, so the
    // other order would report false now and carry the reward into the next video's close. With a
    // delay of 0 both calls finish before DoReward returns.
    AddDelay(0.0f, [this] {
        OnRewardSuccess();
        OnHide();
    });
}

void EditorFakeRewardedAd::Close() {
    DestroyObject(m_fakeRewarded);
    // No reward is granted on this path, so OnHide passes false to OnAfterClose.
    AddDelay(0.0f, [this] { OnHide(); });
}

void EditorFakeRewardedAd::AddDelay(float delay, std::function<void()> action) {
    if (delay > 0.0f) {
        Manager().StartCoroutine(AfterSeconds(delay, std::move(action)));
    } else {
        action();
    }
}

}  // namespace Corvane
