// The development ads on the game's templates: the banner shown before its load appears once
// loaded, the rewarded video's reward and close buttons, a tap on a close button that never
// reaches the ad's own button, and switched-off fills retried every 7 s.
#include <array>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

#include "Corvane/Modules/MobileToolkit/Ads/AdManager.h"
#include "Corvane/Modules/MobileToolkit/Ads/AdSettings.h"
#include "Corvane/Modules/MobileToolkit/Ads/BaseInterstitialAd.h"
#include "Corvane/Modules/MobileToolkit/Ads/BaseRewardedAd.h"
#include "Corvane/Modules/MobileToolkit/Ads/EditorFakeAds/EditorFakeAdsPlatform.h"
#include "Corvane/Modules/MobileToolkit/MobileToolkitTypes.h"
#include "engine/assets/ContentService.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObjects.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITypes.h"

namespace {

using Corvane::AdManager;
using Corvane::AdStatus;
using Corvane::AdType;

// Plays the development ads in a real world with input, UI and content, and watches them through
// the ad manager's signals and the ad objects under the manager. Start wires the settings and the
// platform and begins the loads without running a frame, so the times in the tests count from that
// call. Tests then advance the world in fixed steps and press buttons or queue touches. Status
// changes collect in seen and the results of rewarded videos in outcomes.
struct EditorFakeAdsTest : ::testing::Test {
    EditorFakeAdsTest() {
        // The types must be known before the ad templates are read from the content.
        engine::RegisterRenderTypes();
        engine::RegisterUITypes();
        Corvane::RegisterMobileToolkitTypes();
        // The input state is static and would otherwise carry touches from one test to the next;
        // the destructor clears it again.
        engine::Input::Reset();
        engine::Screen::SetSize(720, 1280);
        // Queued touches are taken in during a frame's input phase, so a queued event has no
        // effect until a frame has run.
        poll =
            world.phases().Add(engine::FramePhase::PollInput, [this] { engine::Input::Poll(world.time().realtime); });
        world.Service<engine::ContentService>().UseContentRoot("assets");
        // Turns touches into clicks on UI objects; without it a tap would reach no button.
        engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        settings.EnableBanners = settings.EnableInterstitials = settings.EnableRewardedVideos = true;
        statuses = AdManager::OnAdStatusChanged.Subscribe([this](AdType t, AdStatus s) { seen.push_back({t, s}); });
        rewards = Corvane::BaseRewardedAd::OnAfterClose.Subscribe([this](bool r) { outcomes.push_back(r); });
    }
    ~EditorFakeAdsTest() override { engine::Input::Reset(); }

    AdManager* Start() {
        manager = engine::GameObject::Create("Ads")->AddComponent<AdManager>();
        manager->UseSettings(&settings);
        // Given before pre-initialisation, so the manager works with this platform from the start.
        manager->UsePlatform(std::make_unique<Corvane::EditorFakeAdsPlatform>());
        manager->StartCoroutine(AdManager::Preinitialize());
        AdManager::Initialize();
        return manager;
    }
    // Runs 20 frames a second. The added 0.5 rounds to the nearest frame, because the cast alone
    // would cut a product just below 42 to 41: 2.1 s is 42 frames and 0.3 s is 6.
    void Seconds(float s) { world.RunFrames(static_cast<int>(s * 20.0f + 0.5f), 0.05f); }
    // Answers null both for an ad that does not exist and for one that is inactive, so a test can
    // check for hidden without caring which.
    engine::GameObject* Shown(const char* name) const {
        engine::Transform* t = manager->transform()->Find(name);
        return t && t->gameObject()->activeInHierarchy() ? t->gameObject() : nullptr;
    }
    // A finger's tap at the middle of a UI object.
    void Tap(engine::GameObject& target) {
        const auto* rect = dynamic_cast<engine::RectTransform*>(target.transform());
        ASSERT_NE(rect, nullptr);
        // Corners 0 and 2 are opposite, so their mean is the middle. The object must have been
        // laid out, or the touch lands elsewhere.
        const std::array<engine::Vector3, 4> corners = rect->GetWorldCorners();
        const engine::Vector2 p((corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2);
        engine::Input::Queue(engine::InputEvent::Touch(engine::InputEvent::Type::TouchDown, 0, p));
        // Down and up fall in separate frames, so the press is handled before the release comes.
        world.RunFrame();
        engine::Input::Queue(engine::InputEvent::Touch(engine::InputEvent::Type::TouchUp, 0, p));
        world.RunFrame();
    }

    // Declared first and so destroyed last: the poll subscription hangs on its phases and must end
    // before it does.
    engine::World world;
    engine::Subscription poll, statuses, rewards;
    Corvane::AdSettings settings;
    AdManager* manager = nullptr;
    std::vector<std::pair<AdType, AdStatus>> seen;
    std::vector<bool> outcomes;
};

// The load takes about a second: after 18 frames, 0.9 s, the banner is still missing, and 4 frames
// later, at 1.1 s, it is there.
TEST_F(EditorFakeAdsTest, ABannerShownBeforeItsLoadAppearsWhenLoaded) {
    settings.ShowBannerOnLoad = true;
    Start();
    EXPECT_EQ(Shown("EditorFakeAds_Banner(Clone)"), nullptr);
    Seconds(0.9f);
    EXPECT_FALSE(AdManager::IsBannerVisible());
    Seconds(0.2f);
    EXPECT_TRUE(AdManager::IsBannerVisible());
    EXPECT_EQ(AdManager::BannerYMax(), 145.0f);
    EXPECT_NE(Shown("EditorFakeAds_Banner(Clone)"), nullptr);
    // Hiding works at once, as no frame runs before the next check.
    AdManager::HideAd(AdType::Banner);
    EXPECT_EQ(Shown("EditorFakeAds_Banner(Clone)"), nullptr);
}

// Uses one rewarded ad twice, so it also shows that the ad can load and open again after either
// button.
TEST_F(EditorFakeAdsTest, TheRewardButtonPaysAndTheCloseButtonDoesNot) {
    Start();
    Seconds(2.1f);
    ASSERT_TRUE(AdManager::IsAdReady(AdType::RewardedVideo));
    for (const char* button : {"RewardButton", "CloseButton"}) {
        SCOPED_TRACE(button);
        ASSERT_TRUE(AdManager::ShowAd(AdType::RewardedVideo, "win"));
        engine::GameObject* ad = Shown("EditorFakeAds_Rewarded(Clone)");
        ASSERT_NE(ad, nullptr);
        // Presses the button directly, which needs neither layout nor a touch.
        ad->transform()->Find(button)->gameObject()->GetComponent<engine::Button>()->Press();
        world.RunFrame();
        EXPECT_EQ(Shown("EditorFakeAds_Rewarded(Clone)"), nullptr);
        // The next load has to finish before the second round can show the ad.
        Seconds(2.1f);
    }
    EXPECT_EQ(outcomes, (std::vector<bool>{true, false}));
}

// The close button lies inside the ad, whose own button reacts to taps on its content. A tap that
// travelled on from the close button would add a second Click to the list.
TEST_F(EditorFakeAdsTest, ATapOnTheCloseButtonClosesWithoutClickingTheAd) {
    Start();
    Seconds(2.1f);
    int afterClose = 0;
    engine::Subscription closed = Corvane::BaseInterstitialAd::OnAfterClose.Subscribe([&] { ++afterClose; });
    ASSERT_TRUE(AdManager::ShowAd(AdType::Interstitial));
    world.RunFrame();  // laid out
    engine::GameObject* ad = Shown("EditorFakeAds_Interstitial(Clone)");
    ASSERT_NE(ad, nullptr);
    // Drops the statuses of loading and showing, leaving those caused by the two taps.
    seen.clear();
    // The title has no action of its own here; its tap counts as a click on the ad.
    Tap(*ad->transform()->Find("Title")->gameObject());  // the ad itself
    Tap(*ad->transform()->Find("CloseButton")->gameObject());
    EXPECT_EQ(afterClose, 1);
    EXPECT_EQ(seen, (std::vector<std::pair<AdType, AdStatus>>{{AdType::Interstitial, AdStatus::Click},
                                                              {AdType::Interstitial, AdStatus::Hide}}));
    EXPECT_EQ(Shown("EditorFakeAds_Interstitial(Clone)"), nullptr);
}

// The failures fall at about 2, 9 and 16 s. The checks at 2.1, 8.9, 9.2 and 16.2 s therefore see
// 1, 1, 2 and 3.
TEST_F(EditorFakeAdsTest, WithoutFillTheFullScreenLoadsFailEverySevenSeconds) {
    engine::Log::Capture log;
    settings.FakeInterstitialsAvailable = false;
    // Leaves the interstitial as the one type that loads.
    settings.EnableBanners = settings.EnableRewardedVideos = false;
    Start();
    const char* warning = "[AdFlow] Ad Interstitial () error LoadError: [AdFlow] Fake Ads - No Interstitials Available";
    auto failures = [&] {
        int n = 0;
        // Adds 1 for an exact match of the text, so other log entries do not count.
        for (const auto& e : log.Entries()) n += e.text == warning;
        return n;
    };
    Seconds(2.1f);
    EXPECT_EQ(failures(), 1);
    EXPECT_FALSE(AdManager::WillInterstitialBeShown());
    Seconds(6.8f);
    EXPECT_EQ(failures(), 1);
    Seconds(0.3f);
    EXPECT_EQ(failures(), 2);
    Seconds(7.0f);
    EXPECT_EQ(failures(), 3);
    EXPECT_FALSE(AdManager::WillInterstitialBeShown());
}

// The ad objects and the load routines belong to the manager, so keeping its object across the
// scene change keeps both.
TEST_F(EditorFakeAdsTest, TheAdsStayWithTheManagerAcrossASceneLoad) {
    settings.ShowBannerOnLoad = true;
    Start();
    engine::DontDestroyOnLoad(manager->gameObject());  // as the toolkit manager keeps it
    Seconds(2.1f);
    // Opened before the scene changes, so the test covers an ad that is on screen during the load.
    ASSERT_TRUE(AdManager::ShowAd(AdType::RewardedVideo, "win"));
    world.scenes().AddScene("Next", [](engine::Scene&) { engine::GameObject::Create("Ground"); });
    world.scenes().LoadScene("Next");
    // Lets the scene change take place before the ads are looked up again.
    Seconds(0.2f);
    EXPECT_NE(Shown("EditorFakeAds_Banner(Clone)"), nullptr);
    engine::GameObject* ad = Shown("EditorFakeAds_Rewarded(Clone)");
    ASSERT_NE(ad, nullptr);
    ad->transform()->Find("RewardButton")->gameObject()->GetComponent<engine::Button>()->Press();
    // The result arrives within the press itself, with no frame in between.
    EXPECT_EQ(outcomes, std::vector<bool>{true});
    Seconds(2.1f);  // its next load ran on the manager's routines too
    EXPECT_TRUE(AdManager::IsAdReady(AdType::RewardedVideo));
}

}  // namespace
