// The rewarded-ad button: interactable exactly while a video is ready, a click shows the video
// under its placement, and the outcome is reported once per click.
#include <gtest/gtest.h>

#include <vector>

#include "Corvane/Modules/MobileToolkit/Ads/AdManager.h"
#include "tests/support/ScriptedAds.h"
#include "Corvane/Modules/MobileToolkit/Ads/BaseRewardedAd.h"
#include "Corvane/Widgets/RewardedAd/RewardedAdButton.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace {

using Corvane::AdManager;
using adtest::ScriptedAds;
using Corvane::RewardedAdButton;

struct RewardedAdButtonTest : ::testing::Test {
    RewardedAdButtonTest() {
        ScriptedAds::Reset();
        ScriptedAds::Install();
        ScriptedAds::Scripted().closeOnNextFrame = false;
        button = engine::GameObject::Create("Claim")->AddComponent<RewardedAdButton>();
        button->m_PlacementName = "win";
        button->OnRewardedAdStatusChanged.AddListener([this](bool a) { availability.push_back(a); });
        button->OnRewardedAdCompleted.AddListener([this](bool e) { outcomes.push_back(e); });
    }
    ~RewardedAdButtonTest() override { ScriptedAds::Reset(); }

    engine::World world;
    RewardedAdButton* button = nullptr;
    std::vector<bool> availability, outcomes;
};

TEST_F(RewardedAdButtonTest, FollowsTheVideoAndReportsEachClickOnce) {
    ScriptedAds::SetRewardedReady(false);
    world.RunFrame();
    EXPECT_EQ(availability, std::vector<bool>{false});
    EXPECT_FALSE(button->interactable());
    ScriptedAds::SetRewardedReady(true);
    EXPECT_TRUE(button->interactable());

    button->Press();
    ASSERT_EQ(ScriptedAds::Showing(), Corvane::AdType::RewardedVideo);
    EXPECT_EQ(ScriptedAds::RecordedShows().back().placementName, "win");
    EXPECT_FALSE(button->interactable());
    ScriptedAds::CloseShownAd(true);
    EXPECT_EQ(outcomes, std::vector<bool>{true});
    EXPECT_TRUE(button->interactable());  // the next video loaded
    // Another video's close is not this click's.
    ASSERT_TRUE(AdManager::ShowAd(Corvane::AdType::RewardedVideo, "shop"));
    ScriptedAds::CloseShownAd(true);
    EXPECT_EQ(outcomes, std::vector<bool>{true});
    EXPECT_EQ(availability, (std::vector<bool>{false, true, false, true, false, true}));
}

TEST_F(RewardedAdButtonTest, WithoutAPlacementAClickShowsNothing) {
    engine::Log::Capture log;
    button->m_PlacementName.clear();
    world.RunFrame();
    button->Press();
    EXPECT_EQ(ScriptedAds::Showing(), std::nullopt);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[RewardedAdButton] No placement set!"));
}

}  // namespace
