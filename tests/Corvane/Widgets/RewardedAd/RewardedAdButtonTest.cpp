// The rewarded-ad button: the ad manager's notices applied 0.1 s late (also while hidden), the
// click paths, a playtest build's immediate reward paid once, and a button destroyed while its
// video plays or a notice is on its way.
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>
#include <vector>

#include "Corvane/Modules/MobileToolkit/Ads/AdManager.h"
#include "Corvane/Modules/MobileToolkit/Ads/BaseRewardedAd.h"
#include "Corvane/Modules/MobileToolkit/MobileToolkitTypes.h"
#include "Corvane/Modules/MobileToolkit/Native/Standalone/Dialogs.h"
#include "Corvane/Widgets/RewardedAd/RewardedAdButton.h"
#include "engine/assets/ContentService.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneObjects.h"
#include "engine/scene/World.h"
#include "tests/support/ScriptedAds.h"

namespace {

using adtest::ScriptedAds;
using Corvane::AdManager;
using Corvane::RewardedAdButton;

struct RewardedAdButtonTest : ::testing::Test {
    RewardedAdButtonTest() {
        ScriptedAds::Reset();
        ScriptedAds::Install();
        // A shown video stays open across frames until a test closes it with CloseShownAd, which
        // lets the tests look at the button while it plays.
        ScriptedAds::Scripted().closeOnNextFrame = false;
        holder = engine::GameObject::Create("Screen");
        button = engine::GameObject::Create("Claim", holder->transform())->AddComponent<RewardedAdButton>();
        button->m_PlacementName = "win";
        button->OnRewardedAdStatusChanged.AddListener([this](bool a) { availability.push_back(a); });
        button->OnRewardedAdCompleted.AddListener([this](bool e) { outcomes.push_back(e); });
    }
    // Runs before the members are destroyed, so the scripted ads are reset while the world and the
    // button still exist.
    ~RewardedAdButtonTest() override { ScriptedAds::Reset(); }

    // Adding a half rounds to the nearest frame count, since the cast alone could drop a frame to
    // float error: 0.12 s gives 6 frames of 0.02 s, and 0.08 s gives 4.
    void Seconds(float s) { world.RunFrames(static_cast<int>(s * 50.0f + 0.5f), 0.02f); }

    engine::World world;
    engine::GameObject* holder = nullptr;
    RewardedAdButton* button = nullptr;
    std::vector<bool> availability, outcomes;
};

TEST_F(RewardedAdButtonTest, NoticesArriveATenthOfASecondLateEvenWhileHidden) {
    ScriptedAds::SetRewardedReady(false);
    world.RunFrame();
    EXPECT_EQ(availability, std::vector<bool>{false});
    EXPECT_FALSE(button->interactable());
    holder->SetActive(false);
    ScriptedAds::SetRewardedReady(true);
    // 4 frames make 0.08 s, short of the 0.1 s wait; the 2 frames after them bring it to 0.12 s,
    // just past it.
    Seconds(0.08f);
    EXPECT_FALSE(button->interactable());
    Seconds(0.04f);
    EXPECT_TRUE(button->interactable());
    holder->SetActive(true);
    // Showing the screen again must not report the same state a second time.
    EXPECT_EQ(availability, (std::vector<bool>{false, true}));
}

TEST_F(RewardedAdButtonTest, AClickShowsTheVideoAndReportsItsOutcomeOnce) {
    world.RunFrame();
    button->Press();
    ASSERT_EQ(ScriptedAds::Showing(), Corvane::AdType::RewardedVideo);
    EXPECT_EQ(ScriptedAds::RecordedShows().back().placementName, "win");
    // The playing video makes the button unavailable, but that notice also comes 0.1 s late, hence
    // the wait before the check.
    Seconds(0.12f);
    EXPECT_FALSE(button->interactable());
    ScriptedAds::CloseShownAd(true);
    // No frame runs between the close and this check: the outcome is reported at once, unlike the
    // availability.
    EXPECT_EQ(outcomes, std::vector<bool>{true});
    Seconds(0.12f);
    EXPECT_TRUE(button->interactable());  // the next video loaded
    // Another video's close is not this click's.
    ASSERT_TRUE(AdManager::ShowAd(Corvane::AdType::RewardedVideo, "shop"));
    ScriptedAds::CloseShownAd(true);
    EXPECT_EQ(outcomes, std::vector<bool>{true});
    Seconds(0.12f);
    // In order: ready at the start, gone while the click's video plays, ready again, gone for the
    // shop video, ready again. Availability follows every video, the outcome only the button's
    // own.
    EXPECT_EQ(availability, (std::vector<bool>{true, false, true, false, true}));
}

TEST_F(RewardedAdButtonTest, ClicksWithoutAPlacementOrAVideoShowNothing) {
    engine::Log::Capture log;
    world.RunFrame();
    button->m_PlacementName.clear();
    button->Press();
    EXPECT_EQ(ScriptedAds::Showing(), std::nullopt);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[RewardedAdButton] No placement set!"));
    button->m_PlacementName = "win";
    // No frame runs after this change, so the button has had no time to learn that the video is
    // gone.
    ScriptedAds::Scripted().rewardedReady = false;
    button->onClick().Invoke();  // a click that reached a button not yet refreshed
    EXPECT_EQ(ScriptedAds::Showing(), std::nullopt);
    // The close event is static and shared by all buttons, so a click that shows nothing must
    // leave no handler behind to catch another video's close.
    EXPECT_TRUE(Corvane::BaseRewardedAd::OnAfterClose.Empty());
}

TEST_F(RewardedAdButtonTest, AButtonDestroyedWhileItsVideoPlaysIsLeftAlone) {
    world.RunFrame();
    button->Press();
    engine::Destroy(holder);
    // The frame lets the destruction take effect while the video is still open.
    world.RunFrame();
    ScriptedAds::CloseShownAd(true);
    Seconds(0.2f);  // the notices of the close and the next load find no button
    EXPECT_TRUE(outcomes.empty());
    // A handler left here would point at a destroyed button.
    EXPECT_TRUE(Corvane::BaseRewardedAd::OnAfterClose.Empty());
}

TEST_F(RewardedAdButtonTest, APlaytestButtonPaysAtOnceAndOnlyOnce) {
    Corvane::RegisterMobileToolkitTypes();
    // The process id in the name keeps test processes running side by side out of each other's
    // directory.
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("playtest-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "Resources");
    // The stream is a temporary, closed at the end of this statement, so the settings are fully on
    // disk before the first frame runs.
    std::ofstream(root / "Resources" / "MTBuildSettings.json")
        << R"({"$type": "Corvane.BuildSettings", "IsPlaytestBuild": true})";
    world.Service<engine::ContentService>().UseContentRoot(root.string());
    Corvane::Standalone::Dialogs::ResetRecords();
    button->m_IncludedInPlaytests = true;
    world.RunFrame();
    button->Press();
    // Paid within the click itself: no video is shown and no frame has run since.
    EXPECT_EQ(outcomes, std::vector<bool>{true});
    ASSERT_EQ(Corvane::Standalone::Dialogs::ShownDialogs().size(), 1u);
    EXPECT_EQ(Corvane::Standalone::Dialogs::ShownDialogs()[0].title, "Ads disabled");
    // A close of some video later pays nothing more.
    Corvane::BaseRewardedAd::OnAfterClose.Invoke(true);
    EXPECT_EQ(outcomes, std::vector<bool>{true});
    // An unmarked button only gets the dialog.
    button->m_IncludedInPlaytests = false;
    button->Press();
    EXPECT_EQ(outcomes, std::vector<bool>{true});
    // The second click adds a dialog but no outcome, so the reward depends on the button's mark
    // and the dialog does not.
    EXPECT_EQ(Corvane::Standalone::Dialogs::ShownDialogs().size(), 2u);
    // The content root is moved away before its directory is deleted.
    world.Service<engine::ContentService>().UseContentRoot("assets");
    std::filesystem::remove_all(root);
}

}  // namespace
