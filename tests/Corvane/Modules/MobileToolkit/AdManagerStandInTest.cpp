// The ad manager's scripted fake: readiness, a shown ad closing on the next frame through its
// unit's event (never inside the call that showed it), held closes, and refused shows.
#include <gtest/gtest.h>

#include <vector>

#include "Corvane/Modules/MobileToolkit/Ads/AdManager.h"
#include "Corvane/Modules/MobileToolkit/Ads/BaseInterstitialAd.h"
#include "Corvane/Modules/MobileToolkit/Ads/BaseRewardedAd.h"
#include "engine/scene/World.h"

namespace {

using Corvane::AdManager;
using Corvane::AdStatus;
using Corvane::AdType;

// Exercises the scripted ad manager through its static calls and records what its events report.
// The fixture resets the manager's static state before subscribing and again when a test ends, so
// scripts and recorded shows do not leak between cases. A test sets the script, shows an ad, then
// either runs a frame to let the posted close arrive or closes the ad by hand. The recorded
// statuses, rewards and close count are then compared.
struct AdManagerStandIn : ::testing::Test {
    AdManagerStandIn() {
        AdManager::ResetStandIn();
        statuses = AdManager::OnAdStatusChanged.Subscribe([this](AdType t, AdStatus s) { seen.push_back({t, s}); });
        rewarded = Corvane::BaseRewardedAd::OnAfterClose.Subscribe([this](bool earned) { rewards.push_back(earned); });
        interstitial = Corvane::BaseInterstitialAd::OnAfterClose.Subscribe([this] { ++interstitialCloses; });
    }
    ~AdManagerStandIn() override { AdManager::ResetStandIn(); }

    engine::World world;
    std::vector<std::pair<AdType, AdStatus>> seen;
    std::vector<bool> rewards;
    int interstitialCloses = 0;
    // Declared last, so these are destroyed first, while the vectors and the counter their
    // callbacks write to still exist.
    engine::Subscription statuses, rewarded, interstitial;
};

TEST_F(AdManagerStandIn, AShownAdClosesOnTheNextFrame) {
    ASSERT_TRUE(AdManager::WillInterstitialBeShown());
    ASSERT_TRUE(AdManager::ShowAd(AdType::Interstitial));
    EXPECT_EQ(AdManager::Showing(), AdType::Interstitial);
    // An ad on screen blocks the next one of either full-screen type, so readiness to show is also
    // false here.
    EXPECT_FALSE(AdManager::WillInterstitialBeShown());
    EXPECT_FALSE(AdManager::ShowAd(AdType::RewardedVideo, "win"));  // one full-screen ad at a time
    // Still zero inside the same frame: callers may rely on ShowAd returning before the close
    // event is raised.
    EXPECT_EQ(interstitialCloses, 0);
    world.RunFrame();
    EXPECT_EQ(interstitialCloses, 1);
    EXPECT_EQ(AdManager::Showing(), std::nullopt);

    ASSERT_TRUE(AdManager::ShowAd(AdType::RewardedVideo, "win"));
    world.RunFrame();
    EXPECT_EQ(rewards, std::vector<bool>{true});
    // The refused rewarded show left no status behind. After its close the rewarded video reports
    // a new load, while the interstitial reports none.
    EXPECT_EQ(seen, (std::vector<std::pair<AdType, AdStatus>>{{AdType::Interstitial, AdStatus::Show},
                                                               {AdType::Interstitial, AdStatus::Hide},
                                                               {AdType::RewardedVideo, AdStatus::Show},
                                                               {AdType::RewardedVideo, AdStatus::Hide},
                                                               {AdType::RewardedVideo, AdStatus::LoadSuccess}}));
    // Refused shows are recorded too: index 0 is the interstitial, 1 the rewarded video refused
    // while it was up, and 2 the one that played.
    ASSERT_EQ(AdManager::RecordedShows().size(), 3u);
    EXPECT_EQ(AdManager::RecordedShows()[1], (AdManager::ShowCall{AdType::RewardedVideo, "win", false}));
}

TEST_F(AdManagerStandIn, HeldClosesEndWhenTheTestSaysAndStalePostsAreIgnored) {
    // The posted close would report false, so the true in the results can only come from the close
    // made by hand.
    AdManager::Scripted().rewardedCompletes = false;
    ASSERT_TRUE(AdManager::ShowAd(AdType::RewardedVideo, "skip"));
    // Closed by hand before the posted close arrives; a second show must not be closed by it.
    AdManager::CloseShownAd(true);
    // Changed only after the first show, whose close is already posted. That close comes due
    // during the frames below and must find that its show is over.
    AdManager::Scripted().closeOnNextFrame = false;
    ASSERT_TRUE(AdManager::ShowAd(AdType::RewardedVideo, "skip"));
    world.RunFrames(3, 0.02f);
    EXPECT_EQ(AdManager::Showing(), AdType::RewardedVideo);
    AdManager::CloseShownAd(false);
    // Exactly two results: a stale close acting on the second show would have ended it early, and
    // Showing() above would be empty.
    EXPECT_EQ(rewards, (std::vector<bool>{true, false}));
}

// Covers two different refusals: no ad is ready, or an ad is ready but its show fails. Neither may
// raise a close event or a reward.
TEST_F(AdManagerStandIn, NothingShowsWithoutAnAd) {
    AdManager::Scripted().interstitialReady = false;
    AdManager::SetRewardedReady(false);
    EXPECT_FALSE(AdManager::WillInterstitialBeShown());
    EXPECT_FALSE(AdManager::ShowAd(AdType::Interstitial));
    EXPECT_FALSE(AdManager::ShowAd(AdType::RewardedVideo, "win"));
    EXPECT_FALSE(AdManager::ShowAd(AdType::Banner));
    AdManager::SetRewardedReady(true);
    // Only the change to ready raises a status; making the video unready and the four refusals
    // before this point raise nothing.
    EXPECT_EQ(seen, (std::vector<std::pair<AdType, AdStatus>>{{AdType::RewardedVideo, AdStatus::LoadSuccess}}));
    AdManager::Scripted().showFails = true;
    EXPECT_TRUE(AdManager::IsAdReady(AdType::RewardedVideo));
    EXPECT_FALSE(AdManager::ShowAd(AdType::RewardedVideo, "win"));
    // A frame is run so that a close wrongly posted by a failed show would have arrived before the
    // checks.
    world.RunFrame();
    EXPECT_TRUE(rewards.empty());
    EXPECT_EQ(interstitialCloses, 0);
}

}  // namespace
