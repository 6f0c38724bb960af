// The safe-zone container: the safe area's insets, the lift above a banner (at least 145 px,
// with its strip and camera), re-fits of a banner that changes height without a notice, and a
// scaled canvas lifting by the banner's real pixels.
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

#include "Corvane/Modules/MobileToolkit/MobileToolkitTypes.h"
#include "Corvane/Widgets/RewardedAd/SafeZoneUIContainer.h"
#include "engine/assets/ContentService.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/ScriptedAds.h"

using Corvane::AdManager;
using Corvane::AdType;
using Corvane::SafeZoneUIContainer;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct SafeZone : ::testing::Test {
    SafeZone() {
        // No content: the ad settings come from the scripted platform.
        Corvane::RegisterMobileToolkitTypes();
        // An empty directory named after the process, removed again in the destructor.
        std::filesystem::create_directories(content);
        world.Service<engine::ContentService>().UseContentRoot(content.string());
        adtest::ScriptedAds::Reset();
        engine::Screen::SetSize(720, 1280);
        // A 30 px notch at the top, 20 px at the bottom.
        engine::Screen::SetSafeArea(engine::Rect(0.0f, 20.0f, 720.0f, 1230.0f));
    }
    // Screen settings are static and outlive the fixture, so the safe area is put back to an empty
    // rectangle for later tests.
    ~SafeZone() override {
        engine::Screen::SetSafeArea(engine::Rect());
        std::filesystem::remove_all(content);
    }

    // Builds a canvas, the container below it and a camera. The container's object stays inactive
    // until its strip flag, camera and anchors are set, so that activating it at the end finds
    // them in place.
    SafeZoneUIContainer* Make(bool scaled = false, bool strip = true) {
        engine::GameObject* canvasObject = engine::GameObject::CreateWith<engine::RectTransform>("Canvas");
        canvasObject->AddComponent<engine::Canvas>();
        // With the match at 0 only the width counts: 720 / 360 gives a scale of 2 screen pixels
        // per canvas unit.
        if (scaled) {
            auto* scaler = canvasObject->AddComponent<engine::CanvasScaler>();
            scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
            scaler->SetReferenceResolution({360.0f, 640.0f});
            scaler->SetMatchWidthOrHeight(0.0f);
        }
        engine::GameObject* go =
            engine::GameObject::CreateWith<engine::RectTransform>("SafeZone", canvasObject->transform());
        go->SetActive(false);
        rect = static_cast<engine::RectTransform*>(go->transform());
        // Stretched over the whole parent with no size difference, so both offsets start at zero
        // and later show just the insets the container applied.
        rect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        rect->SetSizeDelta({0.0f, 0.0f});
        auto* container = go->AddComponent<SafeZoneUIContainer>();
        container->m_HasBottomBackground = strip;
        camera = engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
        camera->SetEnabled(false);  // only its viewport matters; no frame is drawn
        container->m_Camera = camera;
        go->SetActive(true);
        return container;
    }
    void Run(float seconds) { world.RunFrames(static_cast<int>(seconds * 60.0f + 0.5f), kFrame); }
    // The container's distance from the parent's bottom edge, in canvas units rather than screen
    // pixels.
    float Bottom() const { return rect->offsetMin().y; }

    std::filesystem::path content = std::filesystem::temp_directory_path() / ("safezone_" + std::to_string(::getpid()));
    engine::World world;
    engine::RectTransform* rect = nullptr;
    engine::Camera* camera = nullptr;
};

}  // namespace

TEST_F(SafeZone, TheContainerKeepsOutOfTheNotches) {
    // The safe area ends at 20 + 1230 = 1250, which leaves 1280 - 1250 = 30 at the top.
    EXPECT_FLOAT_EQ(SafeZoneUIContainer::SafeOffsetTop(), 30.0f);
    EXPECT_FLOAT_EQ(SafeZoneUIContainer::SafeOffsetBottom(), 20.0f);
    SafeZoneUIContainer* container = Make();
    world.RunFrames(1, kFrame);
    EXPECT_FLOAT_EQ(Bottom(), 20.0f);
    // The top offset is measured from the upper anchor, so an inset is negative.
    EXPECT_FLOAT_EQ(rect->offsetMax().y, -30.0f);
    // No ad manager: nothing to lift; the strip waits hidden at the bottom of the parent.
    EXPECT_FALSE(container->BannerOffsetEnabled());
    ASSERT_NE(container->BottomBackground(), nullptr);
    EXPECT_EQ(container->BottomBackground()->gameObject()->name(), "BottomBackground");
    EXPECT_FALSE(container->BottomBackground()->gameObject()->activeSelf());
    // The strip is a sibling of the container and not its child, so lifting the container doesn't
    // carry it along.
    EXPECT_EQ(container->BottomBackground()->parent(), rect->parent());
    // Longer than the five seconds in which a banner is re-fitted, so a periodic check must also
    // leave the container alone.
    Run(6.0f);
    EXPECT_FLOAT_EQ(Bottom(), 20.0f);
}

TEST_F(SafeZone, ABannerLiftsTheContainerItsStripAndTheCameraAndHidingPutsThemBack) {
    adtest::ScriptedAds::Install({.banners = true});
    adtest::ScriptedAds::Scripted().bannerYMax = 100.0f;  // below the least height kept free
    SafeZoneUIContainer* container = Make();
    world.RunFrames(1, kFrame);
    ASSERT_TRUE(AdManager::ShowAd(AdType::Banner));
    ASSERT_TRUE(AdManager::IsBannerVisible());
    EXPECT_TRUE(container->BannerOffsetEnabled());
    // The banner reaches only 100 px, so the least height of 145 is used, and the bottom inset of
    // 20 comes on top: 165. No frame runs after ShowAd, so the lift happens within the notice.
    EXPECT_FLOAT_EQ(Bottom(), 145.0f + 20.0f);
    engine::RectTransform* strip = container->BottomBackground();
    EXPECT_TRUE(strip->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(strip->sizeDelta().y, 165.0f);
    // The viewport is a fraction of the screen, so 165 px of 1280 is about 0.129. The height stays
    // 1: the view is moved up, not shrunk.
    EXPECT_FLOAT_EQ(camera->rect().y, 165.0f / 1280.0f);
    EXPECT_FLOAT_EQ(camera->rect().height, 1.0f);

    // Hiding works within the call as well. The container falls back to its safe-area inset of 20,
    // not to 0, while the camera returns to 0.
    AdManager::HideAd(AdType::Banner);
    EXPECT_FALSE(container->BannerOffsetEnabled());
    EXPECT_FLOAT_EQ(Bottom(), 20.0f);
    EXPECT_FALSE(strip->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(camera->rect().y, 0.0f);
}

TEST_F(SafeZone, ABannerThatChangesHeightIsRefittedWithinFiveSecondsUnlessTheChangeIsTiny) {
    adtest::ScriptedAds::Install({.banners = true});
    adtest::ScriptedAds::Scripted().bannerYMax = 150.0f;
    SafeZoneUIContainer* container = Make(false, false);
    world.RunFrames(1, kFrame);
    ASSERT_TRUE(AdManager::ShowAd(AdType::Banner));
    // 150 px is above the least height, so it is used as it is: 150 + 20 = 170.
    EXPECT_FLOAT_EQ(Bottom(), 170.0f);
    adtest::ScriptedAds::Scripted().bannerYMax = 152.0f;
    // A change of 2 px is still ignored after 6 s, well past the re-fit time.
    Run(6.0f);
    EXPECT_FLOAT_EQ(Bottom(), 170.0f);
    adtest::ScriptedAds::Scripted().bannerYMax = 160.0f;
    Run(5.0f);
    // 160 differs from the fitted 150 by 10 px, enough for a re-fit: 160 + 20 = 180.
    EXPECT_FLOAT_EQ(Bottom(), 180.0f);
    // The stored size is the banner's own height, without the 20 px inset.
    EXPECT_FLOAT_EQ(container->LatestBannerSize(), 160.0f);
}

TEST_F(SafeZone, ABannerAlreadyShownIsLiftedAtOnce) {
    adtest::ScriptedAds::Install({.banners = true});
    // Shown before the container exists, so no notice can reach it; it has to ask for the banner's
    // state when it starts.
    ASSERT_TRUE(AdManager::ShowAd(AdType::Banner));
    SafeZoneUIContainer* container = Make();
    world.RunFrames(1, kFrame);
    EXPECT_TRUE(container->BannerOffsetEnabled());
    EXPECT_FLOAT_EQ(Bottom(), 165.0f);
}

TEST_F(SafeZone, AScaledCanvasLiftsByTheBannersRealPixels) {
    adtest::ScriptedAds::Install({.banners = true});
    SafeZoneUIContainer* container = Make(true);
    world.RunFrames(2, kFrame);
    // Two screen pixels per canvas unit.
    EXPECT_FLOAT_EQ(Bottom(), 10.0f);
    // The insets of 20 and 30 screen pixels become 10 and 15 canvas units at scale 2.
    EXPECT_FLOAT_EQ(rect->offsetMax().y, -15.0f);
    ASSERT_TRUE(AdManager::ShowAd(AdType::Banner));
    // The least height and the inset are added in screen pixels and then divided by the scale:
    // (145 + 20) / 2 = 82.5 units.
    EXPECT_FLOAT_EQ(Bottom(), 165.0f / 2.0f);
    EXPECT_FLOAT_EQ(container->BottomBackground()->sizeDelta().y, 165.0f / 2.0f);
    // The same value as on an unscaled canvas, because the camera's viewport depends on screen
    // pixels and not on canvas units.
    EXPECT_FLOAT_EQ(camera->rect().y, 165.0f / 1280.0f);
}
