// The ad manager over the scripted platform: interstitial pacing over a row of level ends, the
// events of each unit notification in order, and every static operation without a manager.
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

#include "Corvane/Modules/MobileToolkit/Ads/AdManager.h"
#include "Corvane/Modules/MobileToolkit/Ads/BaseInterstitialAd.h"
#include "Corvane/Modules/MobileToolkit/Ads/BaseRewardedAd.h"
#include "Corvane/Modules/MobileToolkit/GDPR/GDPR.h"
#include "Corvane/Modules/MobileToolkit/Profile/MobileToolkitProfile.h"
#include "engine/scene/World.h"
#include "tests/support/ScriptedAds.h"

namespace {

using adtest::ScriptedAds;
using Corvane::AdManager;
using Corvane::AdStatus;
using Corvane::AdType;

// Runs the real ad manager against a scripted provider. Each test installs a manager with chosen
// settings, or leaves it out on purpose, then plays shows and closes through the static calls and
// compares the events and answers. Manager, provider script and profile are shared static state,
// so the fixture resets the scripted side before and after each test. Closes are mostly made by
// hand, which keeps the order of events under the test's control.
struct AdManagerTest : ::testing::Test {
    AdManagerTest() { ScriptedAds::Reset(); }
    ~AdManagerTest() override { ScriptedAds::Reset(); }

    // One level end as the game plays it: ask, and show only on a yes; the ad closes at once.
    bool LevelEnd() {
        // Asking comes first because the question itself advances the pacing count on a no; a
        // level end that skipped it would not count as a chance.
        if (!AdManager::WillInterstitialBeShown()) return false;
        const bool shown = AdManager::ShowAd(AdType::Interstitial);
        ScriptedAds::CloseShownAd(false);
        return shown;
    }
    // Turns seconds into frames of 0.1 s, rounding to the nearest frame: 25 seconds become 250
    // frames.
    void Seconds(float s) { world.RunFrames(static_cast<int>(s * 10.0f + 0.5f), 0.1f); }

    engine::World world;
};

// One row of the pacing table; the length of shows also sets how many level ends are played.
struct PacingCase {
    const char* name;
    int maxTries, maxTime;
    float secondsBetween;  // before each level end
    std::string shows;     // one letter per level end: 'x' shown, '.' not
};
// Found by GoogleTest through argument-dependent lookup, so a failing row is reported by its name
// and not as raw bytes.
void PrintTo(const PacingCase& c, std::ostream* os) { *os << c.name; }

struct AdManagerPacing : AdManagerTest, ::testing::WithParamInterface<PacingCase> {};

TEST_P(AdManagerPacing, ShowsAtTheLevelEndsThePacingAllows) {
    const PacingCase& c = GetParam();
    ScriptedAds::Install({.maxTries = c.maxTries, .maxTime = c.maxTime});
    // LevelEnd closes its ad itself, so the provider must not post a second close for the next
    // frame.
    ScriptedAds::Scripted().closeOnNextFrame = false;
    std::string shows;
    for (std::size_t i = 0; i < c.shows.size(); ++i) {
        Seconds(c.secondsBetween);
        shows += LevelEnd() ? 'x' : '.';
    }
    EXPECT_EQ(shows, c.shows);
}

// With 3 tries and a time of 0, only the count decides, though a second passes before each level
// end. With both at 0 each level end shows an ad, and a time of -1 with no tries shows none. At 25
// s apart, 75 s is the first wait above 60, and the clock restarts with the ad. In the last row
// both limits are met together: the fourth chance comes at 12 s, past the limit of 10.
INSTANTIATE_TEST_SUITE_P(Table, AdManagerPacing,
                         ::testing::Values(PacingCase{"EveryThirdChance", 3, 0, 1.0f, "..x..x..x"},
                                           PacingCase{"MoreThanSixtySeconds", 0, 60, 25.0f, "..x..x"},
                                           PacingCase{"EveryOne", 0, 0, 1.0f, "xxxx"},
                                           PacingCase{"TimeRuleOffTriesOff", 0, -1, 30.0f, "...."},
                                           PacingCase{"EitherRule", 4, 10, 3.0f, "...x...x"}),
                         [](const ::testing::TestParamInfo<PacingCase>& row) { return std::string(row.param.name); });

// The count runs 1, 2, back to 0 at the rewarded close, 1, 2, then 3 with nothing loaded. It is
// kept, so the next level end shows an ad and restarts it. Two more level ends bring it to 2, and
// the question after them is the third chance.
TEST_F(AdManagerTest, ARewardedCloseAndAnUnloadedAdRestartOrKeepTheCount) {
    ScriptedAds::Install({.maxTries = 3});
    ScriptedAds::Scripted().closeOnNextFrame = false;
    EXPECT_FALSE(LevelEnd());
    EXPECT_FALSE(LevelEnd());
    // A rewarded video seen in between restarts the count.
    ASSERT_TRUE(AdManager::ShowAd(AdType::RewardedVideo, "win"));
    ScriptedAds::CloseShownAd(true);
    EXPECT_FALSE(LevelEnd());
    EXPECT_FALSE(LevelEnd());
    // The third chance finds no ad loaded: it still counts, and the next chance shows one.
    ScriptedAds::Scripted().interstitialReady = false;
    EXPECT_FALSE(LevelEnd());
    ScriptedAds::Scripted().interstitialReady = true;
    EXPECT_TRUE(LevelEnd());
    // A "yes" counts nothing by itself: asked again without a show, it is still a yes.
    EXPECT_FALSE(LevelEnd());
    EXPECT_FALSE(LevelEnd());
    EXPECT_TRUE(AdManager::WillInterstitialBeShown());
    EXPECT_TRUE(AdManager::WillInterstitialBeShown());
}

TEST_F(AdManagerTest, EachNotificationRaisesItsEventsInOrder) {
    ScriptedAds::Install();
    ScriptedAds::Scripted().closeOnNextFrame = false;
    std::vector<std::string> events;
    Corvane::MobileToolkitProfile& profile = Corvane::MobileToolkitProfile::Instance();
    // The profile is a singleton that may already hold counts, so only the growth from here on is
    // compared.
    const int rewardedBefore = profile.AdsRewardedSeenCount(), interBefore = profile.AdsInterSeenCount();
    std::vector<int> countsWhenSeen;
    engine::Subscription counts = AdManager::OnAdSeen.Subscribe([&](AdType, std::string, std::string) {
        // Packs both counts into one number, rewarded in the units and interstitial in the tens: 1
        // after the first ad, 11 once both have been seen.
        countsWhenSeen.push_back(profile.AdsRewardedSeenCount() - rewardedBefore +
                                 10 * (profile.AdsInterSeenCount() - interBefore));
    });
    auto name = [](AdType t) { return std::string(Corvane::ToString(t)); };
    // Declared after the events vector, so the subscriptions are destroyed before the vector their
    // callbacks append to.
    engine::Subscription subs[] = {
        AdManager::OnAdSeen.Subscribe(
            [&](AdType t, std::string p, std::string) { events.push_back("seen " + name(t) + " " + p); }),
        AdManager::OnAdClicked.Subscribe(
            [&](AdType t, std::string p, std::string) { events.push_back("clicked " + name(t) + " " + p); }),
        AdManager::OnAdClosed.Subscribe([&](AdType t) { events.push_back("closed " + name(t)); }),
        AdManager::OnAdStatusChanged.Subscribe(
            [&](AdType t, AdStatus s) { events.push_back(name(t) + " " + std::string(Corvane::ToString(s))); }),
        Corvane::BaseRewardedAd::OnAfterClose.Subscribe(
            [&](bool r) { events.push_back(std::string("after close ") + (r ? "rewarded" : "unpaid")); }),
        Corvane::BaseInterstitialAd::OnAfterClose.Subscribe([&] { events.push_back("after close"); }),
    };
    ASSERT_TRUE(AdManager::ShowAd(AdType::RewardedVideo, "win"));
    // Calls the unit directly, as a provider would on a tap; the unit then raises both the click
    // event and the status.
    ScriptedAds::Unit(AdType::RewardedVideo)->OnClick();
    ScriptedAds::CloseShownAd(true);
    ASSERT_TRUE(AdManager::ShowAd(AdType::Interstitial));
    ScriptedAds::CloseShownAd(false);
    // The order is part of the contract: seen before Show, closed before Hide, and the after-close
    // listeners before the next load reports success. A show without a placement is reported under
    // "default".
    EXPECT_EQ(events, (std::vector<std::string>{
                          "seen RewardedVideo win", "RewardedVideo Show", "clicked RewardedVideo win",
                          "RewardedVideo Click", "closed RewardedVideo", "RewardedVideo Hide", "after close rewarded",
                          "RewardedVideo LoadSuccess", "seen Interstitial default", "Interstitial Show",
                          "closed Interstitial", "Interstitial Hide", "after close", "Interstitial LoadSuccess"}));
    // Each count already holds its ad when the listeners hear of it.
    EXPECT_EQ(countsWhenSeen, (std::vector<int>{1, 11}));
}

// No manager is installed here, so queries must answer with false, zero or an empty string.
TEST_F(AdManagerTest, EveryStaticOperationIsSafeWithoutAManager) {
    EXPECT_FALSE(AdManager::IsInitialized());
    EXPECT_FALSE(AdManager::ShowAd(AdType::RewardedVideo, "win"));
    EXPECT_FALSE(AdManager::ShowAd(AdType::Interstitial));
    EXPECT_FALSE(AdManager::ShowAd(AdType::Banner));
    EXPECT_FALSE(AdManager::IsAdReady(AdType::RewardedVideo));
    EXPECT_FALSE(AdManager::WillInterstitialBeShown());
    EXPECT_FALSE(AdManager::IsBannerVisible());
    EXPECT_EQ(AdManager::BannerYMax(), 0.0f);
    EXPECT_EQ(AdManager::GetPlacementID(AdType::RewardedVideo, "win"), "");
    EXPECT_FALSE(AdManager::FakeInterstitialsAvailable());
    // Without a manager there is nothing to run the routine on, so the result must test false.
    EXPECT_FALSE(AdManager::StaticStartCoroutine([]() -> engine::Routine { co_return; }()));
    // These calls return nothing to compare; the test is that they, and the frame after them,
    // complete without a manager.
    AdManager::LoadAd(AdType::Interstitial);
    AdManager::HideAd(AdType::Banner);
    AdManager::SetMaxTriesBetweenInterstitials(2);
    AdManager::SetMaxTimeBetweenFullScreenAds(5);
    AdManager::Initialize();
    world.RunFrame();
}

// A refused format must be told apart from a missing manager, so the test also checks that the
// manager is initialized and that the interstitial is ready.
TEST_F(AdManagerTest, FloatingSpaceAndDisabledFormatsHaveNoUnit) {
    ScriptedAds::Install();  // no banner in these settings
    EXPECT_TRUE(AdManager::IsInitialized());
    EXPECT_FALSE(AdManager::ShowAd(AdType::Banner));
    EXPECT_FALSE(AdManager::ShowAd(AdType::FloatingSpace));
    EXPECT_FALSE(AdManager::IsAdReady(AdType::FloatingSpace));
    EXPECT_EQ(ScriptedAds::Unit(AdType::Banner), nullptr);
    EXPECT_TRUE(AdManager::IsAdReady(AdType::Interstitial));
}

// Consent must be made pending before the manager is installed, since the manager finds it during
// its start and then holds back its units. Invoking the callbacks releases them in the same call,
// with no frame needed.
TEST_F(AdManagerTest, WhileConsentIsToBeAskedTheUnitsWaitForTheAnswer) {
    Corvane::MobileToolkitProfile::Instance().EnforceGDPR();  // asks, in memory only
    ScriptedAds::Install();
    EXPECT_FALSE(AdManager::IsInitialized());
    EXPECT_FALSE(AdManager::IsAdReady(AdType::RewardedVideo));
    Corvane::GDPR::InvokeConsentCallbacks();
    EXPECT_TRUE(AdManager::IsInitialized());
    EXPECT_TRUE(AdManager::IsAdReady(AdType::RewardedVideo));
    // Drops the consent state kept in the shared profile so later tests do not start with it. The
    // checks above are EXPECTs, so this line is reached even when one of them fails.
    Corvane::MobileToolkitProfile::ResetInstance();
}

}  // namespace
