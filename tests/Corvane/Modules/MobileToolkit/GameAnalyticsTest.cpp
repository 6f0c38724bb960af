// The game analytics adapter over its desktop SDK fake: level phases and ids, design ids, ad
// events, the plug-in start and the one-shot remote configuration in its three timings.
#include <chrono>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "Corvane/Modules/MobileToolkit/GameAnalytics/GameAnalytics.h"
#include "Corvane/Modules/MobileToolkit/GameAnalytics/GameAnalyticsManager.h"
#include "Corvane/Modules/MobileToolkit/GameAnalytics/GameAnalyticsRemote.h"
#include "Corvane/Modules/MobileToolkit/RemoteSettings/RemoteSettings.h"
#include "Corvane/Modules/MobileToolkit/Settings/AnalyticsSettings.h"
#include "engine/platform/sdk/GameAnalyticsSdk.h"
#include "engine/platform/sdk/MaxSdk.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "tests/Corvane/Modules/MobileToolkit/ToolkitFixture.h"
#include "tests/support/http/LoopbackHttpServer.h"

namespace {

using Corvane::GameAnalyticsManager;
using Corvane::GameAnalyticsRemote;
using Corvane::RemoteSettings;
using engine::FakeGameAnalytics;
using engine::GAAdAction;
using engine::GAAdType;
using engine::GAProgressionStatus;
using Names = std::vector<std::string>;

// The remote settings and the remote configuration keep static state, so both are reset before and
// after each test; otherwise a delivered value would leak into the next one. Tests call the
// adapter directly or start the whole chain, then read from the fake SDK what reached it.
struct GameAnalyticsTest : toolkittest::ToolkitFixture {
    GameAnalyticsTest() {
        RemoteSettings::Reset();
        GameAnalyticsRemote::Reset();
    }
    ~GameAnalyticsTest() override {
        RemoteSettings::Reset();
        GameAnalyticsRemote::Reset();
    }
    FakeGameAnalytics& GA() { return FakeGameAnalytics::Current(); }
    GameAnalyticsManager platform;
};

// One call of LogLevelSuccess: the phase and score passed in, the progression parts expected at
// the SDK, and whether the warning about too many parts is logged.
struct PhaseCase {
    const char* name;
    const char* phase;
    std::optional<int> score;
    Names sent;
    bool warns;
};
// GoogleTest finds this by argument-dependent lookup and prints the row's name instead of its raw
// bytes.
void PrintTo(const PhaseCase& c, std::ostream* os) { *os << c.name; }

struct GameAnalyticsPhases : GameAnalyticsTest, ::testing::WithParamInterface<PhaseCase> {};

TEST_P(GameAnalyticsPhases, ALevelGoesOutAsAProgressionOfThePhasesFirstTwoPartsAndTheLevelId) {
    const PhaseCase& c = GetParam();
    platform.LogLevelSuccess(7, c.score, c.phase);
    ASSERT_EQ(GA().ProgressionEvents().size(), 1u);
    const FakeGameAnalytics::ProgressionEvent& sent = GA().ProgressionEvents()[0];
    EXPECT_EQ(sent.status, GAProgressionStatus::Complete);
    EXPECT_EQ(sent.progression, c.sent);
    EXPECT_EQ(sent.score, c.score);
    // The level id needs a part of its own, which leaves two for the phase. "a:b:c" goes out as a,
    // b, level_0007: the c is dropped with a warning, but the event is still sent.
    EXPECT_EQ(log.Contains(engine::LogLevel::Warning, GameAnalyticsManager::PROGRESSION_WARNING), c.warns);
}

// Each phase shape runs with and without a score. TwoPartsScore uses 0, so a zero must be sent as
// a score and not be taken for a missing one. The last argument names the tests, so row names have
// to be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Table, GameAnalyticsPhases,
    ::testing::Values(PhaseCase{"NoPhase", "", std::nullopt, {"level_0007"}, false},
                      PhaseCase{"NoPhaseScore", "", 12, {"level_0007"}, false},
                      PhaseCase{"OnePart", "a", std::nullopt, {"a", "level_0007"}, false},
                      PhaseCase{"OnePartScore", "a", 3, {"a", "level_0007"}, false},
                      PhaseCase{"TwoParts", "a:b", std::nullopt, {"a", "b", "level_0007"}, false},
                      PhaseCase{"TwoPartsScore", "a:b", 0, {"a", "b", "level_0007"}, false},
                      PhaseCase{"ThreePartsWarn", "a:b:c", std::nullopt, {"a", "b", "level_0007"}, true},
                      PhaseCase{"ThreePartsScoreWarn", "a:b:c", 9, {"a", "b", "level_0007"}, true}),
    [](const ::testing::TestParamInfo<PhaseCase>& row) { return std::string(row.param.name); });

TEST_F(GameAnalyticsTest, LevelIdsHaveAtLeastFourDigitsAndStatusesFollowTheEvent) {
    EXPECT_EQ(GameAnalyticsManager::LevelID(7), "level_0007");
    // Four digits is a minimum, not a width: longer numbers are not cut.
    EXPECT_EQ(GameAnalyticsManager::LevelID(12345), "level_12345");
    EXPECT_EQ(GameAnalyticsManager::LevelID(0), "level_0000");
    // The sign does not count as a digit, so -3 becomes a minus followed by 0003.
    EXPECT_EQ(GameAnalyticsManager::LevelID(-3), "level_-0003");
    platform.LogLevelStarted(12345, "");
    platform.LogLevelFailed(12345, 40, "");
    ASSERT_EQ(GA().ProgressionEvents().size(), 2u);
    // A start carries no score, while the failure below keeps its 40.
    EXPECT_EQ(GA().ProgressionEvents()[0],
              (FakeGameAnalytics::ProgressionEvent{GAProgressionStatus::Start, {"level_12345"}, std::nullopt}));
    EXPECT_EQ(GA().ProgressionEvents()[1],
              (FakeGameAnalytics::ProgressionEvent{GAProgressionStatus::Fail, {"level_12345"}, 40}));
}

TEST_F(GameAnalyticsTest, OtherEventsAreDesignEventsWithoutTheirDataOrValue) {
    // The underscore turns into the colon that separates the parts of a design id: gdpr_forgetme
    // becomes gdpr:forgetme.
    platform.LogEvent("gdpr_forgetme");
    platform.LogSession();
    platform.LogEvent("connection_group", {{"high_quality", true}});
    // Both the price entry and the value 120 are left out; the design event carries its id alone.
    platform.LogEvent("shop_buy", {{"price", std::int32_t{120}}}, 120.0f);
    EXPECT_EQ(GA().DesignEvents(), (std::vector<FakeGameAnalytics::DesignEvent>{{"gdpr:forgetme", std::nullopt},
                                                                                {"session:start", std::nullopt},
                                                                                {"connection:group", std::nullopt},
                                                                                {"shop:buy", std::nullopt}}));
}

TEST_F(GameAnalyticsTest, AdsBecomeAdEventsWithTheDefaultNetworkWhenNoneIsKnown) {
    // The calls take the placement first and the network second, while the recorded event lists
    // the network first. An empty network becomes "default".
    platform.LogAdInterstitialShown("win", "");
    platform.LogAdBannerClicked("menu", "NetA");
    platform.LogAdRewardedShown("double", "NetB");
    // A floating space has no matching ad type, so it is sent as Undefined.
    platform.LogFloatingSpaceShown("corner");
    // These two become a progression instead of ad events: Start when shown and Complete when
    // closed, with the bare number "2" and not a level id.
    platform.LogCriticalPathInterShown(2);
    platform.LogCriticalPathInterClosed(2);
    using Ad = FakeGameAnalytics::AdEvent;
    EXPECT_EQ(GA().AdEvents(), (std::vector<Ad>{{GAAdAction::Show, GAAdType::Interstitial, "default", "win"},
                                                {GAAdAction::Clicked, GAAdType::Banner, "NetA", "menu"},
                                                {GAAdAction::Show, GAAdType::RewardedVideo, "NetB", "double"},
                                                {GAAdAction::Show, GAAdType::Undefined, "default", "corner"}}));
    using P = FakeGameAnalytics::ProgressionEvent;
    EXPECT_EQ(GA().ProgressionEvents(),
              (std::vector<P>{{GAProgressionStatus::Start, {"critical_inter", "2"}, std::nullopt},
                              {GAProgressionStatus::Complete, {"critical_inter", "2"}, std::nullopt}}));
    platform.SetConsent(false);
    // Compared as an optional, so a consent that was never passed on would fail here just as a
    // wrong one would.
    EXPECT_EQ(GA().EventSubmission(), std::optional<bool>(false));
}

TEST_F(GameAnalyticsTest, ThePlugInStartsTheSdkWithoutItsSpecialEventsAndCountsAdRevenue) {
    engine::GameObject* object = engine::GameObject::Create("GameAnalytics");
    // Instantiate is a coroutine and needs a scene object to run on. No frame is run before the
    // next checks, so both components have to be added in its first step.
    object->transform()->StartCoroutine(platform.Instantiate(*object));
    ASSERT_NE(object->GetComponent<engine::GameAnalyticsBehaviour>(), nullptr);
    auto* special = object->GetComponent<engine::GameAnalyticsSpecialEvents>();
    ASSERT_NE(special, nullptr);
    // Three frames of one second each give the special events' routines time to take a sample if
    // they were still running.
    world.RunFrames(3, 1.0f);
    EXPECT_EQ(special->Samples(), 0) << "its routines were stopped";
    // The subscription to ad revenue follows the SDK start, and the order is checked.
    EXPECT_EQ(GA().Log().CallNames(), (Names{"Initialize", "SubscribeMaxImpressions"}));
    engine::FakeMaxSdk::Current().RaiseRevenuePaid(engine::MaxAdFormat::Interstitial, "inter");
    // One paid ad gives one impression, which shows that the subscription is live and not just
    // requested.
    EXPECT_EQ(GA().Impressions(), 1);
}

// ---- remote configuration ----

enum class When { BeforeRemoteSettings, AfterRemoteSettings, Never };

// The value is text and is turned into a number for the check; "3" is what the setting reads when
// no remote value arrives.
struct RemoteCase {
    const char* name;
    When when;
    std::string value;  // interstitial_min_level afterwards
};
void PrintTo(const RemoteCase& c, std::ostream* os) { *os << c.name; }

struct GameAnalyticsRemoteTimings : GameAnalyticsTest, ::testing::WithParamInterface<RemoteCase> {};

TEST_P(GameAnalyticsRemoteTimings, TheRemoteValuesArriveOnceWhenTheSdkAnswers) {
    const RemoteCase& c = GetParam();
    // Plain pointers are taken before ownership moves to CvxAnalytics, so the test can still read
    // the events. Two platforms are used to see that both get the same ones.
    auto one = std::make_unique<Corvane::RecordingAnalyticsPlatform>();
    auto two = std::make_unique<Corvane::RecordingAnalyticsPlatform>();
    auto* first = one.get();
    auto* second = two.get();
    std::vector<std::unique_ptr<Corvane::AnalyticsPlatform>> platforms;
    platforms.push_back(std::move(one));
    platforms.push_back(std::move(two));
    Corvane::CvxAnalytics::UsePlatforms(std::move(platforms));

    // The last two arguments are the test id and the variant, which come back joined in the event
    // name "ABTest:test_7:b".
    GA().SetRemoteConfigs({{"interstitial_min_level", "5"}, {"undeclared", "x"}}, "test_7", "b");
    // 0 lets the SDK answer inside its own start, 2 makes it answer two frames later, and -1 means
    // no answer. It has to be set before the SDK is started below.
    GA().remoteFrames = c.when == When::BeforeRemoteSettings ? 0 : c.when == When::AfterRemoteSettings ? 2 : -1;
    // Goes before the SDK start, so that it is already listening when an answer comes at once.
    // Such an answer arrives before RemoteSettings has started and must be held until then.
    GameAnalyticsRemote::Initialize();
    Corvane::GameAnalytics::Initialize();  // an SDK answering from its cache answers here
    RemoteSettings::Initialize();
    // Three frames are enough for the answer that is due after two.
    Frames(3);
    EXPECT_EQ(RemoteSettings::GetInt("interstitial_min_level"), std::stoi(c.value));
    const bool answered = c.when != When::Never;
    EXPECT_EQ(GameAnalyticsRemote::Delivered(), answered);
    const std::vector<toolkittest::AnalyticsEvent> ab{{"ABTest:test_7:b", {}, std::nullopt}};
    EXPECT_EQ(first->events, answered ? ab : std::vector<toolkittest::AnalyticsEvent>{});
    EXPECT_EQ(second->events, first->events) << "the A/B test reaches every platform";

    // Without a first answer there is no second one to test.
    if (!answered) return;
    // A second notification changes nothing.
    GA().SetRemoteConfigs({{"interstitial_min_level", "9"}}, "test_8", "c");
    // Delivery happens once: the setting stays at 5 although the SDK now offers 9, and test_8 adds
    // no second event.
    GA().RaiseRemoteConfigsUpdated();
    EXPECT_EQ(RemoteSettings::GetInt("interstitial_min_level"), std::stoi(c.value));
    EXPECT_EQ(first->events.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Table, GameAnalyticsRemoteTimings,
                         ::testing::Values(RemoteCase{"BeforeRemoteSettings", When::BeforeRemoteSettings, "5"},
                                           RemoteCase{"AfterRemoteSettings", When::AfterRemoteSettings, "5"},
                                           RemoteCase{"Never", When::Never, "3"}),
                         [](const ::testing::TestParamInfo<RemoteCase>& row) { return std::string(row.param.name); });

TEST_F(GameAnalyticsTest, RemoteValuesAfterTheTimeOutAreIgnored) {
    GameAnalyticsRemote::Initialize();
    Corvane::GameAnalytics::Initialize();
    RemoteSettings::Initialize();
    // Closes the settings to remote values. The 8 that comes next is refused with a warning, and
    // the setting keeps its 3.
    RemoteSettings::Timeout();
    GA().AnswerRemoteConfigs({{"interstitial_min_level", "8"}});
    EXPECT_EQ(RemoteSettings::GetInt("interstitial_min_level"), 3);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "[RemoteSettings] Trying to update config after timeout"));
}

TEST_F(GameAnalyticsTest, OnDesktopTheFetchedDocumentIsTheSdksAnswer) {
    engine::testing::LoopbackHttpServer server;
    server.Answer("/remote",
                  engine::testing::LoopbackHttpServer::Reply::Status(200, R"({"interstitial_min_level": 6})"));
    // The address must be in place before RemoteSettings starts, because that start begins the
    // fetch.
    Corvane::AnalyticsSettings::GetSettings()->RemoteSettingsAddress = server.Url("/remote");
    GameAnalyticsRemote::Initialize();
    Corvane::GameAnalytics::Initialize();
    RemoteSettings::Initialize();
    // The fetch is real network traffic, so the loop is limited by the clock. If it runs out, the
    // loop just ends and the checks below fail.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (RemoteSettings::FetchPending() && std::chrono::steady_clock::now() < end) {
        Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(GameAnalyticsRemote::Delivered());
    // The document holds the number 6. The SDK hands it out as the text "6", and the settings read
    // it back as an integer, so the value has passed through the SDK.
    EXPECT_EQ(GA().GetRemoteConfigsValueAsString("interstitial_min_level"), std::optional<std::string>("6"));
    EXPECT_EQ(RemoteSettings::GetInt("interstitial_min_level"), 6);
}

}  // namespace
