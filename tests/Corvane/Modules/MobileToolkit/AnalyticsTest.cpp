// The analytics front: the event catalogue as platforms receive it, the critical-path
// interstitials, consent and debug gating, events kept until start, the platform's own sink
// and the attribution base.
#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>

#include "Corvane/Modules/MobileToolkit/Ads/AdManager.h"
#include "Corvane/Modules/MobileToolkit/Analytics/AttributionPlatform.h"
#include "Corvane/Modules/MobileToolkit/Analytics/KilnAnalytics.h"
#include "Corvane/Modules/MobileToolkit/Settings/AnalyticsSettings.h"
#include "engine/scene/GameObject.h"
#include "tests/Corvane/Modules/MobileToolkit/ToolkitFixture.h"

using namespace Corvane;
using namespace toolkittest;

namespace {

// Drives the static analytics front with a recording platform in place of a real one and compares
// what reaches it with literal events. The catalogue table pairs one sending call with the one
// event it must produce; the tests after it play sequences of ad signals, consent answers and
// early calls. The usual order is to register the recorder, prepare the profile or settings, and
// then call Initialize, which creates the platform and sends session_start. The front, the ad
// signals, the consent callbacks and the profile are static state, so a test that starts the front
// several times resets them by hand.
struct CatalogueCase {
    const char* label;
    // Held as a function because the table is built before a fixture exists; the call may run only
    // after the test has started the front.
    std::function<void()> send;
    // Name, parameters and the optional value to sum, in that order; a last {} means that no value
    // was given.
    AnalyticsEvent expected;
    // Found by gtest through the argument type, so a failure prints the label instead of the raw
    // bytes of the struct.
    friend void PrintTo(const CatalogueCase& c, std::ostream* os) { *os << c.label; }
};

// Mixes in WithParamInterface rather than TestWithParam, because the fixture is a gtest Test
// already and a second Test base would be ambiguous.
struct AnalyticsCatalogue : ToolkitFixture, ::testing::WithParamInterface<CatalogueCase> {};

// Each row runs against a newly started front, so a row can neither depend on nor disturb another
// one.
TEST_P(AnalyticsCatalogue, SendsTheNameAndTheParametersInOrder) {
    // Two interstitials and one rewarded video seen before, as the ad manager counts them.
    Profile().AdInterSeen();
    Profile().AdInterSeen();
    // This is the count of 1 that rewarded_show expects; raising the seen signal does not move the
    // profile's counter.
    Profile().AdRewardedSeen();
    RegisterRecorder();
    // Has to follow RegisterRecorder, since the recorder is created during initialisation from
    // what is registered by then.
    CvxAnalytics::Initialize();
    ASSERT_NE(recorder, nullptr);
    // Drops the session_start that initialisation sent, leaving just what the row sends.
    Events().clear();
    GetParam().send();
    // Comparing the whole list also catches a call that sends its event twice or adds a second
    // one.
    EXPECT_EQ(Events(), std::vector<AnalyticsEvent>{GetParam().expected});
}

// Raises the ad manager's signal directly, so no ad has to be loaded or shown, and no profile
// counter changes.
void Seen(AdType type) { AdManager::OnAdSeen.Invoke(type, "default", "Fake"); }
// The network is empty here, and the click rows expect the parameter to be present with an empty
// string, not left out.
void Clicked(AdType type) { AdManager::OnAdClicked.Invoke(type, "default", ""); }

// Optional arguments appear as parameters when they are given: a score of 0 is sent, while
// std::nullopt leaves the score out and keeps the progression. There is no row for a seen
// interstitial, because with two already counted it would send a critical-path event besides the
// show and break the one-event comparison. The labels become test names, so they must be unique
// and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Events, AnalyticsCatalogue,
    ::
        testing::Values(CatalogueCase{"level_start",
                                      [] { CvxAnalytics::LogLevelStarted(4); },
                                      {"level_start", {{"index", 4}}, {}}},
                        CatalogueCase{"level_start_phase",
                                      [] { CvxAnalytics::LogLevelStarted(4, "world2"); },
                                      {"level_start", {{"index", 4}, {"progression", std::string("world2")}}, {}}},
                        CatalogueCase{"level_success_plain",
                                      [] { CvxAnalytics::LogLevelSuccess(7); },
                                      {"level_success", {{"index", 7}}, {}}},
                        CatalogueCase{"level_success_full",
                                      [] { CvxAnalytics::LogLevelSuccess(7, 120, "boss"); },
                                      {"level_success",
                                       {{"index", 7}, {"score", 120}, {"progression", std::string("boss")}},
                                       {}}},
                        CatalogueCase{"level_fail_score_zero",
                                      [] { CvxAnalytics::LogLevelFailed(2, 0); },
                                      {"level_fail", {{"index", 2}, {"score", 0}}, {}}},
                        CatalogueCase{"level_fail_phase_only",
                                      [] { CvxAnalytics::LogLevelFailed(2, std::nullopt, "p"); },
                                      {"level_fail", {{"index", 2}, {"progression", std::string("p")}}, {}}},
                        CatalogueCase{"session_notification",
                                      [] { CvxAnalytics::LogSessionFromNotification(9); },
                                      {"session_notification", {{"index", 9}}, {}}},
                        CatalogueCase{"floatingspace_show",
                                      [] { CvxAnalytics::LogFloatingSpaceShown("corner"); },
                                      {"ad_floatingspace_show", {{"placement", std::string("corner")}}, {}}},
                        CatalogueCase{"floatingspace_click",
                                      [] { CvxAnalytics::LogFloatingSpaceClicked("corner"); },
                                      {"ad_floatingspace_click", {{"placement", std::string("corner")}}, {}}},
                        CatalogueCase{"banner_show",
                                      [] { Seen(AdType::Banner); },
                                      {"ad_banner_show",
                                       {{"placement", std::string("default")}, {"network", std::string("Fake")}},
                                       {}}},
                        CatalogueCase{"banner_click",
                                      [] { Clicked(AdType::Banner); },
                                      {"ad_banner_click",
                                       {{"placement", std::string("default")}, {"network", std::string("")}},
                                       {}}},
                        CatalogueCase{
                            "rewarded_show",
                            [] { Seen(AdType::RewardedVideo); },
                            {"ad_rewarded_show",
                             {{"placement", std::string("default")}, {"count", 1}, {"network", std::string("Fake")}},
                             {}}},
                        CatalogueCase{"rewarded_click",
                                      [] { Clicked(AdType::RewardedVideo); },
                                      {"ad_rewarded_click",
                                       {{"placement", std::string("default")}, {"network", std::string("")}},
                                       {}}},
                        CatalogueCase{"interstitial_click",
                                      [] { Clicked(AdType::Interstitial); },
                                      {"ad_interstitial_click",
                                       {{"placement", std::string("default")}, {"network", std::string("")}},
                                       {}}},
                        CatalogueCase{"custom_with_value",
                                      [] { CvxAnalytics::LogEvent("shop", {{"coins", std::int64_t{5}}}, 2.5f); },
                                      {"shop", {{"coins", std::int64_t{5}}}, 2.5f}},
                        CatalogueCase{
                            "custom_bool",
                            [] {
                                // A false value is still a value: the parameter must arrive, not
                                // be dropped as if it were empty.
                                CvxAnalytics::LogEvent("connection_group", {{"high_quality", false}});
                            },
                            {"connection_group", {{"high_quality", false}}, {}}}),
    [](const ::testing::TestParamInfo<CatalogueCase>& param) { return std::string(param.param.label); });

struct AnalyticsTest : ToolkitFixture {};

// The index of the critical events is the profile's interstitial count. Rounds 1 to 3 give a show,
// a critical show and a critical close; round 4 gives the show alone, so 3 * 3 + 1 = 10 events are
// expected.
TEST_F(AnalyticsTest, TheFirstThreeInterstitialsAreCriticalAndAFailedShowClosesNothing) {
    RegisterRecorder();
    CvxAnalytics::Initialize();
    Events().clear();
    AdManager::OnAdClosed.Invoke(AdType::Interstitial);  // failed before any was ever seen: no index 0
    for (int i = 1; i <= 4; ++i) {
        Profile().AdInterSeen();  // the ad manager counts before it tells
        Seen(AdType::Interstitial);
        AdManager::OnAdClosed.Invoke(AdType::Interstitial);
        // The count is still 2 at this point, so a close event derived from the count alone would
        // send index 2 a second time.
        if (i == 2) AdManager::OnAdClosed.Invoke(AdType::Interstitial);  // a failed show after the second
    }
    // Closing another ad type must not count as the end of a critical interstitial.
    AdManager::OnAdClosed.Invoke(AdType::RewardedVideo);
    std::vector<AnalyticsEvent> expected;
    for (int i = 1; i <= 4; ++i) {
        expected.push_back({"ad_interstitial_show",
                            {{"placement", std::string("default")}, {"count", i}, {"network", std::string("Fake")}},
                            {}});
        // From the fourth on, the plain show event is all that remains.
        if (i > 3) continue;
        expected.push_back({"ad_critical_inter_show", {{"index", i}}, {}});
        expected.push_back({"ad_critical_inter_closed", {{"index", i}}, {}});
    }
    EXPECT_EQ(Events(), expected);
    // A floating space seen through the ad manager sends nothing, so the size stays at 10; its
    // events come from the LogFloatingSpace calls instead.
    Seen(AdType::FloatingSpace);
    EXPECT_EQ(Events().size(), expected.size());
}

// The platforms follow the second argument of SetConsent: (true, false) must reach them as false
// and (false, true) as true.
TEST_F(AnalyticsTest, ConsentIsAppliedOnlyOnceThePlayerHasAnswered) {
    struct Case {
        const char* label;
        std::function<void(MobileToolkitProfile&)> state;
        // Empty means that the platform must not be told anything at start, which differs from
        // being told false.
        std::vector<bool> consentsAtStart;
    };
    // The unasked player does not hold up the start here, because this profile has not been told
    // to enforce the consent question.
    const Case cases[] = {{"never asked", [](MobileToolkitProfile&) {}, {}},
                          {"answered no", [](MobileToolkitProfile& p) { p.SetConsent(true, false); }, {false}},
                          {"answered yes", [](MobileToolkitProfile& p) { p.SetConsent(false, true); }, {true}}};
    // Once is enough for the three rounds: the registration outlives CvxAnalytics::Reset.
    RegisterRecorder();
    for (const Case& c : cases) {
        // The profile instance and the stored preferences both have to go. With the store left in
        // place, the next instance would read back the previous round's answer.
        CvxAnalytics::Reset();
        MobileToolkitProfile::ResetInstance();
        engine::PlayerPrefs::DeleteAll();
        c.state(Profile());
        CvxAnalytics::Initialize();
        ASSERT_TRUE(CvxAnalytics::IsInitialized()) << c.label;
        // An exact comparison works because each Initialize brings a new recorder, with no
        // consents left from the round before.
        EXPECT_EQ(recorder->consents, c.consentsAtStart) << c.label;
        EXPECT_EQ(Events().front().name, "session_start") << c.label;
        // A change in the privacy panel reaches every platform again.
        Profile().SetConsent(true, false);
        // One more entry is expected even for "answered no", where the value stays false: the list
        // grows from 0 to 1 or from 1 to 2.
        GDPR::InvokeChangeSettingsCallbacks();
        EXPECT_EQ(recorder->consents.back(), false) << c.label;
        EXPECT_EQ(recorder->consents.size(), c.consentsAtStart.size() + 1) << c.label;
    }
}

// Follows the queue through a delayed start: two events are logged while no platform exists, then
// the consent callback starts the front and the queue is delivered behind session_start.
TEST_F(AnalyticsTest, AFirstLaunchWaitsForTheAnswerAndSendsTheConsentAfterTheSessionStart) {
    RegisterRecorder();
    // Makes the answer a precondition, so Initialize leaves a callback with GDPR instead of
    // starting the platforms.
    Profile().EnforceGDPR();
    CvxAnalytics::Initialize();
    CvxAnalytics::Initialize();  // asked twice: waits once
    EXPECT_FALSE(CvxAnalytics::IsInitialized());
    EXPECT_EQ(recorder, nullptr);
    // A second pending callback would start the front twice once the answer came.
    EXPECT_EQ(GDPR::PendingConsentCallbacks(), 1u);
    CvxAnalytics::LogLevelStarted(0);
    // The consent panel's accept.
    Profile().SetConsent(true, true);
    // Logged before the callbacks run, so it joins the queue behind level_start rather than going
    // straight to a platform.
    CvxAnalytics::LogEvent("gdpr_initialconsent");
    // Runs the waiting initialisation; the recorder exists from here on.
    GDPR::InvokeConsentCallbacks();
    ASSERT_NE(recorder, nullptr);
    // A single entry: the answer must not be applied once by the start and again by the callback.
    EXPECT_EQ(recorder->consents, std::vector<bool>{true});
    EXPECT_EQ(Events(),
              (std::vector<AnalyticsEvent>{
                  {"session_start", {}, {}}, {"level_start", {{"index", 0}}, {}}, {"gdpr_initialconsent", {}, {}}}));
    EXPECT_EQ(CvxAnalytics::QueuedEvents(), 0u);
}

TEST_F(AnalyticsTest, ADebugBuildThatDoesNotSendMakesNoPlatformAndDropsWhatWasKept) {
    // The setting concerns debug builds, so in another build the checks below would say nothing
    // about it.
    ASSERT_TRUE(engine::Application::isDebugBuild());
    RegisterRecorder();
    AnalyticsSettings::GetSettings()->SendAnalyticsInDebug = false;
    // Kept in the queue for now, since the decision not to send falls in Initialize.
    CvxAnalytics::LogEvent("early");
    CvxAnalytics::Initialize();
    // The front counts as started even without platforms.
    EXPECT_TRUE(CvxAnalytics::IsInitialized());
    EXPECT_TRUE(CvxAnalytics::Platforms().empty());
    EXPECT_EQ(CvxAnalytics::QueuedEvents(), 0u);
    // The ad signals and direct calls must be harmless with no platform behind them.
    Seen(AdType::Interstitial);
    CvxAnalytics::LogLevelSuccess(3);
    EXPECT_EQ(recorder, nullptr);
    // The engine's own sink stays empty as well, so the built-in platform was not made either.
    EXPECT_TRUE(engine::AnalyticsSink::Events().empty());
}

// Of e0 to e104 the first hundred are kept and e100 to e104 are dropped: a full queue refuses new
// events and does not push out old ones.
TEST_F(AnalyticsTest, AtMostAHundredEarlyEventsAreKeptWithOneWarning) {
    RegisterRecorder();
    for (int i = 0; i < 105; ++i) CvxAnalytics::LogEvent("e" + std::to_string(i));
    EXPECT_EQ(CvxAnalytics::QueuedEvents(), CvxAnalytics::MAX_EARLY_EVENTS);
    // Five events were refused, but the warning must not be repeated for each.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
    CvxAnalytics::Initialize();
    // One session_start at index 0 plus the 100 kept events, which puts e0 at 1 and e99 at 100.
    ASSERT_EQ(Events().size(), 101u);
    EXPECT_EQ(Events()[1].name, "e0");
    EXPECT_EQ(Events()[100].name, "e99");
}

TEST_F(AnalyticsTest, KilnAnalyticsWritesEachEventAsALineOfTheDataFolder) {
    // No recorder is registered in this test, so the built-in platform is what gets started.
    CvxAnalytics::Initialize();
    ASSERT_EQ(CvxAnalytics::RegisteredPlatformNames().front(), "KilnAnalytics");
    CvxAnalytics::LogLevelSuccess(7, 120, "boss");
    CvxAnalytics::LogEvent("sum", {{"v", 1.5}}, 9.0f);  // the value to sum is dropped
    // Read while the platform is still running, so a line must have reached the file by the time
    // its event was logged.
    std::ifstream file(data / engine::AnalyticsSink::kLogName);
    std::vector<nlohmann::ordered_json> lines;
    // ordered_json keeps the keys as they stand in the file; plain json would sort them and put
    // progression before score in the dump below.
    for (std::string line; std::getline(file, line);) lines.push_back(nlohmann::ordered_json::parse(line));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["name"], "session_start");
    EXPECT_EQ(lines[1]["name"], "level_success");
    EXPECT_EQ(lines[1]["parameters"].dump(), R"({"index":7,"score":120,"progression":"boss"})");
    EXPECT_EQ(lines[2]["parameters"].dump(), R"({"v":1.5})");
    // Forget-me of the platform erases its file.
    KilnAnalytics kiln;
    // A separate instance can erase the file because it lies in the shared data folder; the result
    // names what was erased.
    EXPECT_EQ(kiln.GDPRForgetUser(), std::vector<std::string>{engine::AnalyticsSink::kLogName});
    EXPECT_FALSE(std::filesystem::exists(data / engine::AnalyticsSink::kLogName));
}

// Leaves the decisions to the base class and counts what the base asks for.
class TestAttribution : public AttributionPlatform<TestAttribution> {
public:
    int registrations = 0;
    // The engine calls Start in a frame after the component is added, hence the Frames(1) before
    // the checks.
    void Start() override { PostInitialization(); }
    std::vector<std::string> GDPRForgetUser() override { return {"attribution id"}; }

protected:
    void _RegisterAppForAdNetworkAttribution() override { ++registrations; }
    // Empty because the test reads the base's own update counter.
    void _UpdateConversionValue(int) override {}
};

// Registration itself brings the first update, and the interstitial and the rewarded video add one
// each. The banner adds none, so the count ends at 3.
TEST_F(AnalyticsTest, AttributionRegistersOnceAndUpdatesForTwelveHours) {
    auto* first = engine::GameObject::Create("Adjust")->AddComponent<TestAttribution>();
    Frames(1);
    EXPECT_EQ(first->registrations, 1);
    EXPECT_TRUE(Profile().RegisteredForAttribution());
    EXPECT_GT(Profile().RegisteredForAttributionTimestamp(), 0.0);
    EXPECT_EQ(first->ConversionValueUpdates(), 1);
    Seen(AdType::Interstitial);
    Seen(AdType::RewardedVideo);
    Seen(AdType::Banner);
    EXPECT_EQ(first->ConversionValueUpdates(), 3);
    // The next launch: registered already.
    engine::Destroy(first->gameObject());
    Frames(1);
    // Drops the profile held in memory, so the registered flag must come back from the stored
    // preferences.
    MobileToolkitProfile::ResetInstance();
    auto* second = engine::GameObject::Create("Adjust")->AddComponent<TestAttribution>();
    Frames(1);
    EXPECT_EQ(second->registrations, 0);
    // Not registering again also means that there is no initial update.
    EXPECT_EQ(second->ConversionValueUpdates(), 0);
    EXPECT_EQ(GDPR::ForgetUser().front(), "attribution id");
}

}  // namespace
