// The attribution, social and app-platform analytics adapters over their desktop SDK fakes, with
// consent in its three states, the ad mediation SDK's revenue fanning out, forget-me, and the
// game's start-up making the four plug-in platforms.
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "Corvane/Modules/Core/TypeExtensions.h"
#include "Corvane/Modules/MobileToolkit/Adjust/AdjustManager.h"
#include "Corvane/Modules/MobileToolkit/Ads/AdManager.h"
#include "Corvane/Modules/MobileToolkit/Facebook/FacebookAnalytics.h"
#include "Corvane/Modules/MobileToolkit/Facebook/FacebookManager.h"
#include "Corvane/Modules/MobileToolkit/Firebase/FirebaseAnalytics.h"
#include "Corvane/Modules/MobileToolkit/Firebase/FirebaseBluefenMAX.h"
#include "Corvane/Modules/MobileToolkit/GameAnalytics/GameAnalyticsRemote.h"
#include "Corvane/Modules/MobileToolkit/MobileToolkitManager.h"
#include "Corvane/Modules/MobileToolkit/RemoteSettings/RemoteSettings.h"
#include "Corvane/Modules/MobileToolkit/Settings/AnalyticsSettings.h"
#include "engine/platform/sdk/AdjustSdk.h"
#include "engine/platform/sdk/FacebookSdk.h"
#include "engine/platform/sdk/FirebaseSdk.h"
#include "engine/platform/sdk/GameAnalyticsSdk.h"
#include "engine/platform/sdk/MaxSdk.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "tests/Corvane/Modules/MobileToolkit/ToolkitFixture.h"

namespace {

using Corvane::AdType;
using Corvane::AnalyticsData;
using Corvane::AnalyticsSettings;
using engine::AnalyticsParameters;
using engine::FakeAdjust;
using engine::FakeFacebook;
using engine::FakeFirebaseAnalytics;
using engine::FirebaseParameter;
using toolkittest::Ask;

// Fixture that runs the adapters against the SDK fakes and reads the outcome back from them. The
// accessors ask for the current fake on each call and keep no reference of their own.
struct SdkAdapters : toolkittest::ToolkitFixture {
    AnalyticsSettings& Settings() { return *AnalyticsSettings::GetSettings(); }
    FakeAdjust& Adjust() { return FakeAdjust::Current(); }
    FakeFacebook& Facebook() { return FakeFacebook::Current(); }
    FakeFirebaseAnalytics& Firebase() { return FakeFirebaseAnalytics::Current(); }

    // A plug-in started as start-up starts it: its component on an object, Instantiate, then
    // its first frame.
    template <class T> T* PlugIn(const char* name) {
        engine::GameObject* object = engine::GameObject::Create(name);
        T* platform = object->AddComponent<T>();
        object->transform()->StartCoroutine(platform->Instantiate(*object));
        // Runs one frame only; a test whose plug-in needs longer has to advance the frames itself.
        Frames(1);
        return platform;
    }
};

// ---- Facebook ----

TEST_F(SdkAdapters, FacebookEventsBeforeItsInitArriveInOrderWithoutTheirValue) {
    // A negative count keeps the init from finishing by itself, so the test decides the moment
    // with CompleteInit.
    Facebook().initFrames = -1;
    Corvane::FacebookAnalytics analytics;
    const AnalyticsData placement{{"placement", std::string("win")}};
    // These three calls come before the plug-in exists, so they wait in the adapter's buffer. The
    // buffer keeps name and parameters but not the value: "third" is logged with 3 and arrives
    // with none.
    analytics.LogEvent("first");
    analytics.LogEvent("second", placement);
    analytics.LogEvent("third", placement, 3.0f);
    analytics.SetConsent(true);
    PlugIn<Corvane::FacebookManager>("Facebook");
    EXPECT_TRUE(Facebook().AppEvents().empty());
    EXPECT_EQ(Facebook().AdvertiserIDCollection(), std::nullopt) << "consent before the init is ignored";
    // Completing the init sends the buffer at once, which is why the three waiting events come
    // before "fourth". That one goes straight to the SDK and so keeps its value of 2.
    Facebook().CompleteInit();
    analytics.LogEvent("fourth", placement, 2.0f);
    using E = FakeFacebook::AppEvent;
    EXPECT_EQ(Facebook().AppEvents(), (std::vector<E>{{"first", std::nullopt, {}},
                                                      {"second", std::nullopt, placement},
                                                      {"third", std::nullopt, placement},
                                                      {"fourth", 2.0f, placement}}));
    EXPECT_TRUE(analytics.BufferedEvents().empty());
    EXPECT_EQ(Facebook().Activations(), 1);
}

// The default state matters only when there is no recorded consent. The flags are the expected
// state of both advertiser ID collection and automatic events; none means the adapter must not
// have set them.
struct FacebookConsentCase {
    const char* name;
    std::optional<bool> analyticsConsent;  // none: consent to be asked
    bool defaultState;
    std::optional<bool> flags;
};
// Lets a failing row print its name in place of the raw bytes of the struct.
void PrintTo(const FacebookConsentCase& c, std::ostream* os) { *os << c.name; }

struct FacebookConsent : SdkAdapters, ::testing::WithParamInterface<FacebookConsentCase> {};

TEST_P(FacebookConsent, TheInitSetsCollectionAndAutomaticEventsByTheAskState) {
    const FacebookConsentCase& c = GetParam();
    // Three ways to prepare the profile: an answer on record, GDPR enforced with no answer yet, or
    // neither, which leaves the default state.
    if (c.analyticsConsent)
        Profile().SetConsent(true, *c.analyticsConsent);
    else if (!c.defaultState)
        Profile().EnforceGDPR();
    // Has to exist before the plug-in starts, so that there is a component for it to switch off.
    // It ends up disabled in each row, even where consent was given.
    engine::GameObject::Create("Tracking")->AddComponent<engine::FacebookCodelessTracking>();
    PlugIn<Corvane::FacebookManager>("Facebook");
    // One frame beyond the one PlugIn runs, before the init is required to be complete.
    Frames(1);
    ASSERT_TRUE(Facebook().IsInitialized());
    EXPECT_EQ(Facebook().AdvertiserIDCollection(), c.flags);
    EXPECT_EQ(Facebook().AutoLogAppEvents(), c.flags);
    EXPECT_FALSE(engine::FindObjectOfType<engine::FacebookCodelessTracking>()->enabled());
    // Activation must be the last call, so the flags are already in place when the app is reported
    // as active.
    EXPECT_EQ(Facebook().Log().CallNames().back(), "ActivateApp");
}

// An unanswered question counts as a refusal: both flags are set to false. In the default state
// they stay unset, which is different from false.
INSTANTIATE_TEST_SUITE_P(Table, FacebookConsent,
                         ::testing::Values(FacebookConsentCase{"ShouldAsk", std::nullopt, false, false},
                                           FacebookConsentCase{"HasAskedYes", true, false, true},
                                           FacebookConsentCase{"HasAskedNo", false, false, false},
                                           FacebookConsentCase{"Default", std::nullopt, true, std::nullopt}),
                         [](const ::testing::TestParamInfo<FacebookConsentCase>& row) {
                             return std::string(row.param.name);
                         });

// ---- Adjust ----

TEST_F(SdkAdapters, AdjustStartsWithTheSettingsTokenInSandboxAndQuiet) {
    Profile().SetConsent(true, true);
    PlugIn<Corvane::AdjustManager>("Adjust");
    // Stops the test here if Adjust did not start, before the configuration is dereferenced.
    ASSERT_TRUE(Adjust().Started());
    const engine::AdjustConfig config = *Adjust().Config();
    EXPECT_EQ(config.appToken, Settings().Adjust_AppToken);
    EXPECT_EQ(config.environment, engine::AdjustEnvironment::Sandbox);
    EXPECT_TRUE(config.allowSuppressLogLevel);
    EXPECT_EQ(config.logLevel, engine::AdjustLogLevel::Suppress);
    EXPECT_FALSE(config.sendInBackground);
    EXPECT_TRUE(Adjust().ThirdPartySharing());
    EXPECT_EQ(Adjust().Log().Entries()[0].args.find(config.appToken), std::string::npos)
        << "the app token is not logged";
}

// Sharing goes one way: withdrawal turns it off, and a later grant leaves it off.
TEST_F(SdkAdapters, WithdrawnConsentTurnsAdjustSharingOffAndGrantingDoesNotTurnItOn) {
    Profile().SetConsent(true, true);
    PlugIn<Corvane::AdjustManager>("Adjust");
    // The profile changes before the callbacks are invoked, so the handlers find the new answer
    // when they run.
    Profile().SetConsent(true, false);
    Corvane::GDPR::InvokeChangeSettingsCallbacks();
    EXPECT_FALSE(Adjust().ThirdPartySharing());
    Profile().SetConsent(true, true);
    Corvane::GDPR::InvokeChangeSettingsCallbacks();
    EXPECT_FALSE(Adjust().ThirdPartySharing());
    // The state alone would not show a repeated call, so the log is counted: two rounds of
    // callbacks, one disable.
    const std::vector<std::string> calls = Adjust().Log().CallNames();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "disableThirdPartySharing"), 1);
}

// With the question still open Adjust starts with sharing on, and the first answer switches it
// off. That answer comes through the consent callbacks, not the change-settings callbacks used for
// later changes.
TEST_F(SdkAdapters, AdjustFollowsTheFirstConsentAnswer) {
    Profile().EnforceGDPR();
    PlugIn<Corvane::AdjustManager>("Adjust");
    EXPECT_TRUE(Adjust().ThirdPartySharing());
    Profile().SetConsent(true, false);
    Corvane::GDPR::InvokeConsentCallbacks();
    EXPECT_FALSE(Adjust().ThirdPartySharing()) << "the first answer";
}

// The refusal is on record before the start, so sharing is off without any callback being invoked.
TEST_F(SdkAdapters, AdjustStartsWithSharingOffAfterARefusal) {
    Profile().SetConsent(true, false);
    PlugIn<Corvane::AdjustManager>("Adjust");
    EXPECT_FALSE(Adjust().ThirdPartySharing());
}

// Choosing another provider makes the plug-in remove its own object and not merely stay idle. The
// steps of PlugIn are written out because the object does not survive the frames; neither the
// object nor the component pointer may be used after them.
TEST_F(SdkAdapters, AnotherForcedAttributionProviderStartsNoAdjust) {
    Settings().ForcedAttribution_International = AnalyticsSettings::ForcedAttributionPlatform::Tenjin;
    engine::GameObject* object = engine::GameObject::Create("Adjust");
    auto* adjust = object->AddComponent<Corvane::AdjustManager>();
    object->transform()->StartCoroutine(adjust->Instantiate(*object));
    Frames(3);
    EXPECT_FALSE(Adjust().Started());
    EXPECT_EQ(engine::GameObject::Find("Adjust"), nullptr);
}

TEST_F(SdkAdapters, AdShowsAreAdjustEventsByTheSettingsTokensAndAMissingTokenWarns) {
    Profile().SetConsent(true, true);
    PlugIn<Corvane::AdjustManager>("Adjust");
    // Three ads are seen but only two events are expected, because a banner sends none.
    Corvane::AdManager::OnAdSeen.Invoke(AdType::Interstitial, "win", "NetA");
    Corvane::AdManager::OnAdSeen.Invoke(AdType::RewardedVideo, "double", "NetA");
    Corvane::AdManager::OnAdSeen.Invoke(AdType::Banner, "menu", "NetA");
    ASSERT_EQ(Adjust().Events().size(), 2u);
    EXPECT_EQ(Adjust().Events()[0].eventToken, Settings().Adjust_InterShowEvent);
    EXPECT_EQ(Adjust().Events()[1].eventToken, Settings().Adjust_RewardedShowEvent);
    // The tokens are cleared after the start and the change takes effect, so they are read for
    // each event and not kept from start-up. With an empty token a warning replaces the event and
    // the count stays at two.
    Settings().Adjust_InterShowEvent.clear();
    Settings().Adjust_RewardedShowEvent.clear();
    Corvane::AdManager::OnAdSeen.Invoke(AdType::Interstitial, "win", "NetA");
    Corvane::AdManager::OnAdSeen.Invoke(AdType::RewardedVideo, "double", "NetA");
    EXPECT_EQ(Adjust().Events().size(), 2u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, Corvane::AdjustManager::kNoInterShowEvent));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, Corvane::AdjustManager::kNoRewardedShowEvent));
}

// Both plug-ins listen to the same revenue callback, and each must record it exactly once; a
// second subscription in either would count the income twice.
TEST_F(SdkAdapters, OneRevenueCallbackIsOneAdjustRevenueAndOneAdImpression) {
    Profile().SetConsent(true, true);
    PlugIn<Corvane::AdjustManager>("Adjust");
    PlugIn<Corvane::FirebaseBluefenMAX>("FirebaseBluefen");
    // The amount reaches both sides unscaled, as 0.25 with the currency USD. The placement "win"
    // is passed to Adjust only, and "np" appears in neither record.
    engine::MaxAdInfo info{"inter-unit", "INTER", "NetA", "np", "win", 0.25};
    engine::FakeMaxSdk::Current().RaiseRevenuePaid(engine::MaxAdFormat::Interstitial, "inter-unit", info);
    ASSERT_EQ(Adjust().AdRevenues().size(), 1u);
    EXPECT_EQ(Adjust().AdRevenues()[0],
              (engine::AdjustAdRevenue{"applovin_max_sdk", 0.25, "USD", "NetA", "inter-unit", "win"}));
    ASSERT_EQ(Firebase().Events().size(), 1u);
    EXPECT_EQ(Firebase().Events()[0], (FakeFirebaseAnalytics::LoggedEvent{"ad_impression",
                                                                          {{"ad_platform", std::string("AppLovin")},
                                                                           {"ad_source", std::string("NetA")},
                                                                           {"ad_unit_name", std::string("inter-unit")},
                                                                           {"ad_format", std::string("INTER")},
                                                                           {"value", 0.25},
                                                                           {"currency", std::string("USD")}}}));
}

TEST_F(SdkAdapters, ForgetMeReachesAdjustEmptiesTheFacebookBufferAndDeletesTheSdkLogs) {
    Profile().SetConsent(true, true);
    // Keeps the Facebook init unfinished, so the event logged below stays in the buffer for the
    // erasure to find.
    Facebook().initFrames = -1;
    PlugIn<Corvane::AdjustManager>("Adjust");
    // Checks that there is an ID to begin with; otherwise the empty one after the erasure would
    // prove nothing.
    ASSERT_FALSE(Adjust().DeviceId().empty());
    auto facebook = std::make_unique<Corvane::FacebookAnalytics>();
    // Ownership moves to CvxAnalytics below, so this raw pointer is good only while that still
    // holds the platform.
    Corvane::FacebookAnalytics* kept = facebook.get();
    kept->LogEvent("level_start");
    std::vector<std::unique_ptr<Corvane::AnalyticsPlatform>> platforms;
    platforms.push_back(std::move(facebook));
    // The adapter must be registered here for ForgetUser to reach it, as nothing else links it to
    // the erasure.
    Corvane::CvxAnalytics::UsePlatforms(std::move(platforms));
    // Gives the Firebase fake something to write, so that its log file exists before it is due to
    // be deleted.
    Firebase().LogEvent("before");
    ASSERT_TRUE(std::filesystem::exists(data / "adjust.jsonl"));
    ASSERT_TRUE(std::filesystem::exists(data / "firebase.jsonl"));

    // Returns a list of what was erased. The buffer held only "level_start", hence "1 Facebook
    // events"; "gdpr_forgetme" is logged after the buffer is emptied, so it is not counted and is
    // the one left waiting.
    const std::vector<std::string> erased = Corvane::GDPR::ForgetUser();
    EXPECT_TRUE(Adjust().Forgotten());
    EXPECT_TRUE(Adjust().DeviceId().empty());
    EXPECT_EQ(kept->BufferedEvents().size(), 1u) << "only the forget-me event itself waits";
    EXPECT_EQ(kept->BufferedEvents()[0].EventName, "gdpr_forgetme");
    EXPECT_FALSE(std::filesystem::exists(data / "adjust.jsonl"));
    EXPECT_FALSE(std::filesystem::exists(data / "firebase.jsonl"));
    // Each item is searched for on its own, so neither the order of the list nor further entries
    // matter.
    for (const char* item :
         {"attribution device id", "1 Facebook events not yet sent", "adjust.jsonl", "firebase.jsonl"})
        EXPECT_NE(std::find(erased.begin(), erased.end(), item), erased.end()) << item;
}

// ---- Firebase ----

struct ParameterCase {
    const char* name;
    // The value handed to the adapter, and below it the type and value Firebase should receive.
    engine::AnalyticsValue value;
    FirebaseParameter::Value expected;
};
void PrintTo(const ParameterCase& c, std::ostream* os) { *os << c.name; }

struct FirebaseParameters : SdkAdapters, ::testing::WithParamInterface<ParameterCase> {};

// The tested value sits between two fixed ones, which shows that order is kept and that neighbours
// are converted on their own. The event value 5 is passed but must not turn up as a parameter.
TEST_P(FirebaseParameters, EachValueTypeBecomesItsParameterType) {
    const ParameterCase& c = GetParam();
    Corvane::CvxFirebase::FirebaseAnalytics analytics;
    analytics.LogEvent("typed", {{"first", std::string("a")}, {"x", c.value}, {"last", std::int32_t{1}}}, 5.0f);
    ASSERT_EQ(Firebase().Events().size(), 1u);
    EXPECT_EQ(
        Firebase().Events()[0].parameters,
        (std::vector<FirebaseParameter>{{"first", std::string("a")}, {"x", c.expected}, {"last", std::int64_t{1}}}));
}

// Firebase gets integers as 64-bit, and bools as 1 or 0. The Int64 row uses 1 << 40, which does
// not fit in 32 bits, so a narrowing step would show. The float row uses 0.5, which is exact in
// both widths; 0.1f widened would not equal 0.1.
INSTANTIATE_TEST_SUITE_P(Table, FirebaseParameters,
                         ::testing::Values(ParameterCase{"Int32", std::int32_t{-7}, std::int64_t{-7}},
                                           ParameterCase{"Int64", std::int64_t{1} << 40, std::int64_t{1} << 40},
                                           ParameterCase{"True", true, std::int64_t{1}},
                                           ParameterCase{"False", false, std::int64_t{0}},
                                           ParameterCase{"Float", 0.5f, 0.5}, ParameterCase{"Double", 0.1, 0.1},
                                           ParameterCase{"Text", std::string("high"), std::string("high")}),
                         [](const ::testing::TestParamInfo<ParameterCase>& row) {
                             return std::string(row.param.name);
                         });

// Consent goes straight to the SDK here, with no plug-in started. The adapter does not filter
// events itself: with collection off, "plain" is still handed over, with an empty parameter list.
TEST_F(SdkAdapters, FirebaseConsentSwitchesTheCollection) {
    Corvane::CvxFirebase::FirebaseAnalytics analytics;
    analytics.SetConsent(false);
    EXPECT_EQ(Firebase().CollectionEnabled(), std::optional<bool>(false));
    analytics.LogEvent("plain");
    EXPECT_EQ(Firebase().Events().back(), (FakeFirebaseAnalytics::LoggedEvent{"plain", {}}));
}

// ---- start-up ----

TEST_F(SdkAdapters, StartUpMakesTheFourPlugInsInOrderEachAfterThePreviousEnded) {
    // The platform and type registries are static, so they are emptied before registering; entries
    // left from elsewhere could add plug-ins or change the order.
    Corvane::MobileToolkitManager::ClearInstantiablePlatforms();
    Corvane::TypeExtensions::Clear();
    Corvane::RegisterMobileToolkitPlatforms();
    Corvane::RemoteSettings::Reset();
    Corvane::GameAnalyticsRemote::Reset();
    Profile().SetConsent(true, true);
    engine::GameObject* go = engine::GameObject::Create("MobileToolkit");
    // Kept inactive while the fields are set, so the manager is activated with the test's scene
    // and internet check settings already in place.
    go->SetActive(false);
    auto* manager = go->AddComponent<Corvane::MobileToolkitManager>();
    manager->m_SceneToLoad = 0;
    manager->m_EnableInternetChecks = false;
    go->SetActive(true);
    // The names of the child objects expected under the manager, in the order they must appear.
    const std::vector<std::string> plugIns{"GameAnalytics", "Facebook", "Adjust", "FirebaseBluefen"};
    // Minus one means not seen yet, since zero is a real result: a child already there before the
    // first frame.
    std::vector<int> firstFrame(plugIns.size(), -1);
    for (int frame = 0; frame < 20; ++frame) {
        // Looks before running the frame, so a value of n means the child was present after n
        // frames. Only the first sighting is kept, and twenty frames bound the wait.
        for (std::size_t i = 0; i < plugIns.size(); ++i)
            if (firstFrame[i] < 0 && go->transform()->Find(plugIns[i])) firstFrame[i] = frame;
        Frames(1);
    }
    for (std::size_t i = 0; i < plugIns.size(); ++i) {
        // A plug-in that never appeared still has -1 and stops the test here, so the comparison
        // below works only on real frames.
        ASSERT_GE(firstFrame[i], 0) << plugIns[i];
        if (i > 0) {
            // Strictly greater: two plug-ins first seen in the same frame would mean that one did
            // not wait for the other.
            EXPECT_GT(firstFrame[i], firstFrame[i - 1]) << plugIns[i] << " waits for " << plugIns[i - 1];
        }
    }
    EXPECT_TRUE(manager->Initialized());
    EXPECT_EQ(engine::FakeGameAnalytics::Current().Log().CallNames()[0], "Initialize");
    EXPECT_TRUE(Adjust().Started());
    EXPECT_TRUE(Facebook().IsInitialized());
    // Leaves the static registries empty for the tests that follow, as this fixture has no
    // destructor of its own to do it.
    Corvane::MobileToolkitManager::ClearInstantiablePlatforms();
    Corvane::RemoteSettings::Reset();
    Corvane::GameAnalyticsRemote::Reset();
}

}  // namespace
