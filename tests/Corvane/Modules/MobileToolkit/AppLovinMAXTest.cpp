// The ad mediation adapter over the desktop SDK fake, named in the ad settings as the game would:
// the SDK key from the settings table, the banner's height, loads, shows, the revenue signal and
// consent.
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "Corvane/Modules/MobileToolkit/Ads/AdManager.h"
#include "Corvane/Modules/MobileToolkit/Ads/AdSettings.h"
#include "Corvane/Modules/MobileToolkit/Ads/BaseInterstitialAd.h"
#include "Corvane/Modules/MobileToolkit/Ads/BaseRewardedAd.h"
#include "Corvane/Modules/MobileToolkit/AppLovinMAX/AppLovinMAXPlatform.h"
#include "Corvane/Modules/MobileToolkit/GDPR/GDPR.h"
#include "engine/input/Screen.h"
#include "engine/platform/sdk/MaxSdk.h"
#include "engine/scene/GameObject.h"
#include "tests/Corvane/Modules/MobileToolkit/ToolkitFixture.h"

namespace {

using Corvane::AdManager;
using Corvane::AdType;
using Corvane::ALMBannerAd;
using Corvane::AppLovinMAXPlatform;
using engine::FakeMaxSdk;
using engine::MaxAdFormat;
using engine::MaxBannerLayout;

// An SDK key of the real form (86 characters), made up for the test.
const std::string kKey = std::string(43, 'k') + "-" + std::string(42, 'q');

// One row for YMax, which needs no SDK or ad manager: the layout is x, y, width and height, and
// the result depends on nothing but the row.
struct YMaxCase {
    const char* name;
    MaxBannerLayout layout;
    float screenWidth, screenHeight;
    float expected;
};
void PrintTo(const YMaxCase& c, std::ostream* os) { *os << c.name; }

struct BannerYMax : ::testing::TestWithParam<YMaxCase> {};

// The height is scaled by screen width over layout width and 20 is added. On the phone row that
// gives 50 * 1080 / 320 + 20 = 188.75, above the cap of 144 for a height of 1920. On the tall row
// it is 132.5 and stays under the cap.
TEST_P(BannerYMax, ScalesTheLayoutToTheScreenWidthCappedByTheScreenHeight) {
    const YMaxCase& c = GetParam();
    EXPECT_NEAR(ALMBannerAd::YMax(c.layout, c.screenWidth, c.screenHeight), c.expected, 1e-3f);
}

// A layout width of zero or less cannot serve as a divisor, so these rows expect the fixed height
// of 145.
INSTANTIATE_TEST_SUITE_P(
    Table, BannerYMax,
    ::testing::Values(YMaxCase{"PhoneCappedByHeight", {0, 0, 320, 50}, 1080, 1920, 144.0f},
                      YMaxCase{"TallScreenScaledLayout", {0, 0, 320, 50}, 720, 2560, 50.0f * 720 / 320 + 20},
                      YMaxCase{"NoLayout", {0, 0, 0, 0}, 1080, 1920, 145.0f},
                      YMaxCase{"NegativeWidth", {0, 0, -320, 50}, 1080, 1920, 145.0f}),
    [](const ::testing::TestParamInfo<YMaxCase>& row) { return std::string(row.param.name); });

// Runs the adapter through the ad manager from start to show. Tests script the SDK fake, call
// Start, then let frames pass so that loads, shows and closes can happen; the fake's call log and
// the manager's signals tell what came of it.
struct MaxFlow : toolkittest::ToolkitFixture {
    MaxFlow() {
        // The manager finds the platform by this name, so no test hands it a platform object.
        settings.MainAdPlatformClassName = "AppLovinMAXPlatform";
        settings.EnableBanners = true;
        settings.EnableInterstitials = true;
        settings.EnableRewardedVideos = true;
        for (AdType type : {AdType::Banner, AdType::Interstitial, AdType::RewardedVideo}) {
            const std::string prefix = std::string(Corvane::ToString(type));
            // The unit ids are built from the type, giving "Banner-default" and "Banner-menu",
            // which the banner tests compare with the SDK's arguments.
            settings.GetPlacementDictionary(type).Set("default", Corvane::Placement(prefix + "-default", ""));
            settings.GetPlacementDictionary(type).Set("menu", Corvane::Placement(prefix + "-menu", ""));
        }
        // Comes back as "position":1 in the CreateBanner call.
        settings.SetSettings("m_BannerPosition", 1);
        settings.SetSettings("m_BannerBGColor", engine::Color(0.0f, 0.0f, 0.0f, 1.0f));
    }

    // The ad manager started as start-up does: pre-initialisation, then initialisation.
    void Start(std::optional<std::string> key = kKey) {
        // Without a key the entry is left out of the table altogether.
        if (key) settings.SetSettings("m_AppKey", *key);
        manager = engine::GameObject::Create("Ads")->AddComponent<AdManager>();
        // Must come before pre-initialisation, which needs the platform name and the key from
        // these settings.
        manager->UseSettings(&settings);
        // The handle is kept so that a test can ask whether this routine has ended.
        preinit = manager->StartCoroutine(AdManager::Preinitialize());
        Frames(3);
        AdManager::Initialize();
        // Gives the first loads time to finish, as the tests check for ready ads right after
        // Start.
        Frames(3);
    }
    // Usable before Start too, which is how a test can script the very first load.
    FakeMaxSdk& Max() { return FakeMaxSdk::Current(); }
    std::vector<std::string> Calls() { return Max().Log().CallNames(); }
    // Gives an empty string when the file cannot be opened, so a check for absent text needs a
    // check for present text beside it.
    std::string LogFile() {
        std::ifstream in(data / "applovin-max.jsonl");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    Corvane::AdSettings settings;
    AdManager* manager = nullptr;
    engine::RoutineHandle preinit;
};

// Looks for the key in three places where it must not appear: the arguments of the recorded SDK
// calls, the call log on disk and the engine's log.
TEST_F(MaxFlow, TheSettingsKeyReachesTheSdkAndNoLog) {
    Start();
    EXPECT_EQ(Max().SdkKey(), kKey);
    EXPECT_TRUE(Max().IsInitialized());
    EXPECT_FALSE(manager->IsRunning(preinit));
    const std::vector<std::string> calls = Calls();
    ASSERT_GE(calls.size(), 2u);
    // The key has to be set before the SDK is initialised, so the order of the two calls is fixed
    // here.
    EXPECT_EQ(calls[0], "SetSdkKey");
    EXPECT_EQ(calls[1], "InitializeSdk");
    for (const engine::SdkCall& call : Max().Log().Entries())
        EXPECT_EQ(call.args.find(kKey), std::string::npos) << call.name;
    const std::string file = LogFile();
    // Proves that the file was found and filled; the search for the key would pass on an empty
    // text as well.
    EXPECT_NE(file.find("\"SetSdkKey\""), std::string::npos);
    EXPECT_EQ(file.find(kKey), std::string::npos);
    for (const engine::LogEntry& entry : log.Entries())
        EXPECT_EQ(entry.text.find(kKey), std::string::npos) << entry.text;
    // The units load once the SDK is up, the banner as created by the SDK.
    EXPECT_TRUE(AdManager::IsAdReady(AdType::Interstitial));
    EXPECT_TRUE(AdManager::IsAdReady(AdType::RewardedVideo));
    EXPECT_EQ(Max().BannersCreated(), 1);
}

// Without a key the SDK is left untouched: no initialisation, no loads and no banner.
TEST_F(MaxFlow, AMissingKeyIsOneClearErrorAndLoadsFailWithIt) {
    Start(std::nullopt);
    // Waiting for an SDK that is never initialised would keep the routine running.
    EXPECT_FALSE(manager->IsRunning(preinit)) << "pre-initialisation ends at once";
    // Three ad types are affected, yet the error appears once; the failed loads repeat its text as
    // warnings.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, AppLovinMAXPlatform::kMissingKeyError));
    const std::vector<std::string> calls = Calls();
    for (const char* call : {"SetSdkKey", "InitializeSdk", "LoadInterstitial", "LoadRewardedAd", "CreateBanner"})
        EXPECT_EQ(std::count(calls.begin(), calls.end(), call), 0) << call;
    EXPECT_FALSE(AdManager::IsAdReady(AdType::Interstitial));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, AppLovinMAXPlatform::kMissingKeyError));
    EXPECT_FALSE(AdManager::ShowAd(AdType::RewardedVideo));
}

TEST_F(MaxFlow, ASecondBannerLoadKeepsOneBannerAndOnlyChangesTheRememberedId) {
    // Set before Start so that the first banner load fails.
    Max().ScriptOf(MaxAdFormat::Banner).fill = false;
    Start();
    // The banner object exists even though its load brought no ad.
    ASSERT_EQ(Max().BannersCreated(), 1);
    EXPECT_FALSE(AdManager::IsAdReady(AdType::Banner));
    Max().ScriptOf(MaxAdFormat::Banner).fill = true;
    AdManager::LoadAd(AdType::Banner, "menu");
    Frames(6 * 60);  // the retry after the failure
    // The total created and the number alive are both 1, which rules out a banner destroyed and
    // made again.
    EXPECT_EQ(Max().BannersCreated(), 1);
    EXPECT_EQ(Max().BannerCount(), 1u);
    ASSERT_TRUE(AdManager::ShowAd(AdType::Banner, "menu"));
    const std::vector<engine::SdkCall> calls = Max().Log().Calls();
    EXPECT_EQ(calls.back().name, "ShowBanner");
    // The show uses the id of the later load, although the SDK's banner was created under the
    // default one.
    EXPECT_EQ(calls.back().args, R"({"adUnitId":"Banner-menu"})");
    // Index 2 follows SetSdkKey and InitializeSdk.
    EXPECT_EQ(calls[2].args, R"({"adUnitId":"Banner-default","position":1})") << "created with the settings' position";
}

// The seen event waits for the revenue signal because that is where the network's name comes from.
TEST_F(MaxFlow, RevenueNamesTheNetworkBeforeTheSeenEvent) {
    Start();
    std::vector<std::string> seen;
    // Declared after the list it writes to, so the subscription ends before the list is destroyed.
    auto onSeen =
        AdManager::OnAdSeen.Subscribe([&](AdType type, const std::string& placement, const std::string& network) {
            seen.push_back(std::string(Corvane::ToString(type)) + " " + placement + " " + network);
        });
    Max().ScriptOf(MaxAdFormat::Interstitial).network = "NetA";
    // "win" has no entry in the placement table; the seen event still carries the name that the
    // caller gave.
    ASSERT_TRUE(AdManager::ShowAd(AdType::Interstitial, "win"));
    EXPECT_TRUE(seen.empty()) << "seen only once the SDK reports its revenue";
    Frames(1);
    EXPECT_EQ(seen, std::vector<std::string>{"Interstitial win NetA"});
    // A refreshing banner reports again, with the network of that refresh.
    ASSERT_TRUE(AdManager::ShowAd(AdType::Banner, "menu"));
    // Leaves room for the refresh alone.
    seen.clear();
    // The refresh arrives under the id the banner was created with, while the event must name the
    // placement last shown, "menu".
    engine::MaxAdInfo refresh = Max().InfoFor(MaxAdFormat::Banner, "Banner-default");
    refresh.NetworkName = "NetB";
    // The event follows within this call, so no frame is run before the check.
    Max().RaiseRevenuePaid(MaxAdFormat::Banner, "Banner-default", refresh);
    EXPECT_EQ(seen, std::vector<std::string>{"Banner menu NetB"});
}

struct NotReadyCase {
    const char* name;
    AdType type;
    MaxAdFormat format;
    // The two formats log different texts, so the row carries its own.
    const char* error;
    const char* load;
};
void PrintTo(const NotReadyCase& c, std::ostream* os) { *os << c.name; }

struct MaxNotReady : MaxFlow, ::testing::WithParamInterface<NotReadyCase> {};

// Covers the case where the manager holds a loaded ad but the SDK refuses it at show time. The
// failed show must ask for a new load itself, otherwise the unit would stay without an ad.
TEST_P(MaxNotReady, AShowTheSdkIsNotReadyForFailsAndTheUnitLoadsAgain) {
    const NotReadyCase& c = GetParam();
    Start();
    ASSERT_TRUE(AdManager::IsAdReady(c.type));
    // Overrides the fake's own answer after the load has succeeded.
    Max().ScriptOf(c.format).ready = false;
    // Ensures that the error found below comes from this show and not from the start.
    log.Clear();
    EXPECT_FALSE(AdManager::ShowAd(c.type, "win"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.error));
    EXPECT_EQ(Calls().back(), c.load) << "the next ad is asked for at once";
    // The chain goes on: the next load makes the unit ready, and a show closes.
    Max().ScriptOf(c.format).ready.reset();
    Frames(2);
    ASSERT_TRUE(AdManager::IsAdReady(c.type));
    int closes = 0;
    // Both close signals feed one counter, as the row decides which of them fires. They are
    // subscribed after the failed show, so the 1 belongs to the second show.
    auto a = Corvane::BaseInterstitialAd::OnAfterClose.Subscribe([&] { ++closes; });
    auto b = Corvane::BaseRewardedAd::OnAfterClose.Subscribe([&](bool) { ++closes; });
    ASSERT_TRUE(AdManager::ShowAd(c.type, "win"));
    Frames(3);
    EXPECT_EQ(closes, 1);
}

INSTANTIATE_TEST_SUITE_P(Table, MaxNotReady,
                         ::testing::Values(NotReadyCase{"Interstitial", AdType::Interstitial, MaxAdFormat::Interstitial,
                                                        "Flow error in ad management!", "LoadInterstitial"},
                                           NotReadyCase{"Rewarded", AdType::RewardedVideo, MaxAdFormat::Rewarded,
                                                        "[AdFlow] Flow error in ad management!", "LoadRewardedAd"}),
                         [](const ::testing::TestParamInfo<NotReadyCase>& row) { return std::string(row.param.name); });

// The same placement is shown twice with one difference, the fake's reward switch, so the bool
// passed on close must come from the SDK's grant and not from the video ending.
TEST_F(MaxFlow, ARewardedVideoPaysOnlyWhenTheSdkGrantsTheReward) {
    Start();
    std::vector<bool> closes;
    auto onClose = Corvane::BaseRewardedAd::OnAfterClose.Subscribe([&](bool rewarded) { closes.push_back(rewarded); });
    ASSERT_TRUE(AdManager::ShowAd(AdType::RewardedVideo, "double"));
    Frames(3);
    Max().ScriptOf(MaxAdFormat::Rewarded).reward = false;
    // Time for the next video to load before it is shown.
    Frames(2);
    ASSERT_TRUE(AdManager::ShowAd(AdType::RewardedVideo, "double"));
    Frames(3);
    EXPECT_EQ(closes, (std::vector<bool>{true, false}));
}

// The ad SDK follows the first argument of SetConsent: (false, true) reaches it as false, and
// (true, true) later as true.
TEST_F(MaxFlow, ConsentReachesTheSdkAtStartAndWhenTheplayerChangesIt) {
    Profile().SetConsent(false, true);
    Start();
    EXPECT_EQ(Max().Consent(), std::optional<bool>(false));
    Profile().SetConsent(true, true);
    // Changing the profile alone is not enough here; these callbacks carry the new answer to the
    // SDK.
    Corvane::GDPR::InvokeChangeSettingsCallbacks();
    EXPECT_EQ(Max().Consent(), std::optional<bool>(true));
}

TEST_F(MaxFlow, TheBannerHeightComesFromTheSdkLayoutOnceTheBannerExists) {
    // Set before Start, with the numbers of the PhoneCappedByHeight row.
    engine::Screen::SetSize(1080, 1920);
    Start();
    auto* banner = dynamic_cast<ALMBannerAd*>(manager->GetAd(AdType::Banner));
    ASSERT_NE(banner, nullptr);
    EXPECT_NEAR(banner->GetYMax(), 144.0f, 1e-3f);
    // With the banner gone there is no layout to scale, so the height falls back to 145.
    banner->Destroy();
    EXPECT_EQ(Max().BannerCount(), 0u);
    EXPECT_FLOAT_EQ(banner->GetYMax(), 145.0f);
}

}  // namespace
