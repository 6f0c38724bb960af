// The ad units' state machines over the scripted provider: the banner's show on load, one
// load in flight, the rewarded outcome, show errors, readiness during OnAfterClose, and the
// reload 5 s after a failed load.
#include <gtest/gtest.h>
#include <vector>

#include "Corvane/Modules/MobileToolkit/Ads/AdManager.h"
#include "Corvane/Modules/MobileToolkit/Ads/BaseBannerAd.h"
#include "Corvane/Modules/MobileToolkit/Ads/BaseRewardedAd.h"
#include "Corvane/Modules/MobileToolkit/Native/Standalone/Dialogs.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "tests/support/ScriptedAds.h"

namespace {

using adtest::ScriptedAds;
using Corvane::AdManager;
using Corvane::AdStatus;
using Corvane::AdType;

// Drives single ad units through load, show and close by playing the provider's part. Tests switch
// off automatic answers when they need a load to stay in flight, then call the unit's own
// callbacks to finish or fail it. The fixture clears the scripted provider and the dialog records,
// both static, before it subscribes, and collects banner statuses and reward results. The number
// of recorded loads shows whether a request really reached the provider or was absorbed by the
// unit.
struct AdUnitsTest : ::testing::Test {
    AdUnitsTest() {
        ScriptedAds::Reset();
        Corvane::Standalone::Dialogs::ResetRecords();
        statuses = AdManager::OnAdStatusChanged.Subscribe([this](AdType t, AdStatus s) {
            if (t == AdType::Banner) banner.push_back(s);
        });
        rewarded = Corvane::BaseRewardedAd::OnAfterClose.Subscribe([this](bool r) { rewards.push_back(r); });
    }
    ~AdUnitsTest() override { ScriptedAds::Reset(); }

    // Counts load requests of one type; each comparison adds 1 or 0.
    int Loads(AdType type) const {
        int n = 0;
        for (const auto& l : ScriptedAds::RecordedLoads()) n += l.type == type;
        return n;
    }

    engine::World world;
    std::vector<AdStatus> banner;
    std::vector<bool> rewards;
    engine::Subscription statuses, rewarded;
};

// Each row leaves the banner's first load pending, may hide it, then lets the load succeed. When
// the provider shows the banner by itself, Show must still be reported once and not twice. After a
// hide, nothing may stay visible, and Hide is reported only when the provider had put the banner
// up.
TEST_F(AdUnitsTest, ABannerAskedBeforeItLoadedShowsWhenTheLoadSucceeds) {
    struct Row {
        bool providerShowsItself, hideBeforeLoad;
        bool visible;
        std::vector<AdStatus> statuses;
    };
    const Row rows[] = {
        {false, false, true, {AdStatus::LoadSuccess, AdStatus::Show}},
        {true, false, true, {AdStatus::LoadSuccess, AdStatus::Show}},
        // The hide cancels the show asked for; a banner the provider showed by itself goes down.
        {false, true, false, {AdStatus::LoadSuccess}},
        {true, true, false, {AdStatus::LoadSuccess, AdStatus::Hide}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message()
                     << "shows itself " << row.providerShowsItself << " hide " << row.hideBeforeLoad);
        ScriptedAds::Reset();
        banner.clear();
        // Set before Install, because installing already starts the first load, which would
        // otherwise be answered at once.
        ScriptedAds::Scripted().loadsAnswerAtOnce = false;
        ScriptedAds::Scripted().bannerShowsItselfOnLoad = row.providerShowsItself;
        AdManager* manager = ScriptedAds::Install({.banners = true, .showBannerOnLoad = true});
        auto* unit = static_cast<Corvane::BaseBannerAd*>(ScriptedAds::Unit(AdType::Banner));
        ASSERT_NE(unit, nullptr);
        EXPECT_TRUE(unit->ShowOnLoad());
        EXPECT_FALSE(AdManager::IsBannerVisible());
        if (row.hideBeforeLoad) AdManager::HideAd(AdType::Banner);
        unit->OnLoadSuccess();
        EXPECT_EQ(AdManager::IsBannerVisible(), row.visible);
        EXPECT_EQ(AdManager::BannerYMax(), row.visible ? 145.0f : 0.0f);
        EXPECT_EQ(banner, row.statuses);
        // The manager must be gone before the next row installs its own, so it is destroyed at
        // once and not at the end of a frame.
        engine::DestroyImmediate(manager->gameObject());
    }
}

TEST_F(AdUnitsTest, ShowingAnUnloadedAdLoadsItOnceAndOnlyOnce) {
    ScriptedAds::Scripted().loadsAnswerAtOnce = false;
    ScriptedAds::Install();
    EXPECT_EQ(Loads(AdType::RewardedVideo), 1);
    // Each refused show would like to load an ad, but the load started by Install is still in
    // flight, so no further request goes out.
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(AdManager::ShowAd(AdType::RewardedVideo, "win"));
    // Starts no second load either, but the unit takes over the placement name, which is why it
    // reads "skip" at the end.
    AdManager::LoadAd(AdType::RewardedVideo, "skip");
    EXPECT_EQ(Loads(AdType::RewardedVideo), 1);
    ScriptedAds::Unit(AdType::RewardedVideo)->OnLoadSuccess();
    EXPECT_TRUE(AdManager::IsAdReady(AdType::RewardedVideo));
    EXPECT_EQ(ScriptedAds::Unit(AdType::RewardedVideo)->PlacementName(), "skip");
}

TEST_F(AdUnitsTest, TheRewardIsEarnedOnlyInTheShowThatGrantedItAndAShowErrorPaysNothing) {
    ScriptedAds::Install();
    ScriptedAds::Scripted().closeOnNextFrame = false;
    // Starts as true, so the false checked later proves that the listener ran and saw the unit not
    // ready.
    bool readyInHandler = true;
    engine::Subscription probe = Corvane::BaseRewardedAd::OnAfterClose.Subscribe(
        [&](bool) { readyInHandler = AdManager::IsAdReady(AdType::RewardedVideo); });

    ASSERT_TRUE(AdManager::ShowAd(AdType::RewardedVideo, "win"));
    ScriptedAds::CloseShownAd(true);
    EXPECT_FALSE(readyInHandler);  // the used video is gone before the listeners run
    // Can show again at once, because the provider answered the reload as soon as the first close
    // was done.
    ASSERT_TRUE(AdManager::ShowAd(AdType::RewardedVideo, "win"));
    ScriptedAds::CloseShownAd(false);
    ASSERT_TRUE(AdManager::ShowAd(AdType::RewardedVideo, "win"));
    auto* unit = static_cast<Corvane::BaseRewardedAd*>(ScriptedAds::Unit(AdType::RewardedVideo));
    // The reward is granted first and the show then fails; the error wins and the listeners hear
    // false.
    unit->OnRewardSuccess();
    unit->OnShowError("the player went away");
    // The second result is false although the first show earned its reward, so the earned flag
    // does not carry over from one show to the next.
    EXPECT_EQ(rewards, (std::vector<bool>{true, false, false}));
    // Only the show error opens a dialog; the two ordinary closes before it open none.
    ASSERT_EQ(Corvane::Standalone::Dialogs::ShownDialogs().size(), 1u);
    EXPECT_EQ(Corvane::Standalone::Dialogs::ShownDialogs()[0],
              (Corvane::Standalone::Dialogs::Shown{
                  "Error while showing video", "Please check your internet connection and try again", {"OK"}}));
    EXPECT_TRUE(AdManager::IsAdReady(AdType::RewardedVideo));  // the next one loaded
}

// The retry falls due at 5 s. After 49 frames of 0.1 s, at 4.9 s, there is still one load; two
// more frames reach 5.1 s and the second has gone out. Checking on both sides of the limit avoids
// depending on how the float steps add up.
TEST_F(AdUnitsTest, AFailedLoadWarnsAndLoadsAgainFiveSecondsLater) {
    engine::Log::Capture log;
    ScriptedAds::Scripted().loadsAnswerAtOnce = false;
    ScriptedAds::Install();
    Corvane::BaseAd* unit = ScriptedAds::Unit(AdType::Interstitial);
    unit->OnLoadError("no fill");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "[AdFlow] Ad Interstitial () error LoadError: no fill"));
    AdManager::LoadAd(AdType::Interstitial);  // waits for the retry
    world.RunFrames(49, 0.1f);
    EXPECT_EQ(Loads(AdType::Interstitial), 1);
    world.RunFrames(2, 0.1f);
    EXPECT_EQ(Loads(AdType::Interstitial), 2);
    // A second failure schedules one retry, not one per failure.
    unit->OnLoadError("no fill");
    unit->OnLoadError("no fill");
    // 5.1 s pass after two failures in a row; a retry for each of them would bring the count to 4.
    world.RunFrames(51, 0.1f);
    EXPECT_EQ(Loads(AdType::Interstitial), 3);
}

TEST_F(AdUnitsTest, AProviderThatDoesNotStartTheShowLeavesTheUnitLoadingAgain) {
    ScriptedAds::Install();
    ScriptedAds::Scripted().showFails = true;
    // Set after Install, so the first ad is loaded and can be tried, while the reload after the
    // failed show stays open and can be seen through IsLoading.
    ScriptedAds::Scripted().loadsAnswerAtOnce = false;
    EXPECT_FALSE(AdManager::ShowAd(AdType::Interstitial));
    auto* unit = static_cast<Corvane::BaseInterstitialAd*>(ScriptedAds::Unit(AdType::Interstitial));
    EXPECT_FALSE(unit->IsShowing());
    EXPECT_FALSE(unit->Ready());
    EXPECT_TRUE(unit->IsLoading());
}

// A full-screen ad ends through its provider's close, so Hide on these units only logs a warning.
// The capture must exist before the calls in order to see it.
TEST_F(AdUnitsTest, FullScreenUnitsCannotBeHiddenByHand) {
    engine::Log::Capture log;
    ScriptedAds::Install();
    ScriptedAds::Unit(AdType::Interstitial)->Hide();
    ScriptedAds::Unit(AdType::RewardedVideo)->Hide();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "[AdFlow] Interstitials cannot be manually hidden"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "[AdFlow] Rewarded videos cannot be manually hidden"));
}

}  // namespace
