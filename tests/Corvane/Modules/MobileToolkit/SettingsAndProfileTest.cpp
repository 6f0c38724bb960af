// The settings assets as the toolkit reads them from the resources, and the profile's stored
// defaults, counters and consent answers with their exact flushes.
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

#include "Corvane/Modules/MobileToolkit/MobileToolkitTypes.h"
#include "Corvane/Modules/MobileToolkit/Profile/MobileToolkitProfile.h"
#include "Corvane/Modules/MobileToolkit/Settings/AnalyticsSettings.h"
#include "Corvane/Modules/MobileToolkit/Settings/BuildSettings.h"
#include "engine/assets/ContentService.h"
#include "engine/assets/InvalidCastError.h"
#include "engine/core/BuildFlags.h"
#include "engine/core/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/scene/World.h"

using namespace Corvane;
using engine::PlayerPrefs;
using Ask = MobileToolkitProfile::AskConsentBehaviour;
using Forced = AnalyticsSettings::ForcedAttributionPlatform;

namespace {

// Exercises the toolkit's settings loaders and its profile on temporary folders named after the
// process id and the running test, so parallel runs keep apart. A settings test that needs its own
// assets writes the JSON first, then points the content service at the folder, then reads through
// the static getters. A profile test opens the preference store on an empty folder and drops the
// singleton, so the next Instance() builds itself from that store. Relaunch repeats this in
// mid-test to show what survives a quit, and the difference between two SaveCount readings tells
// how many flushes a call made.
std::filesystem::path TestFolder(const std::string& what) {
    return std::filesystem::temp_directory_path() / ("mt_" + what + "_" + std::to_string(::getpid()) + "_" +
                                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
}

// The parent folders come first because an ofstream doesn't create them. The temporary stream
// closes at the end of its statement, so the text is on disk when the call returns.
void Write(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

struct SettingsFixture : ::testing::Test {
    SettingsFixture() {
        RegisterMobileToolkitTypes();
        // The missing-asset warning is given once and then held back, so a warning already given
        // in an earlier test would make the expected count of one come out as zero.
        MTSettingsFile::ResetWarnings();
        std::filesystem::remove_all(content);
        std::filesystem::create_directories(content);
    }
    ~SettingsFixture() override { std::filesystem::remove_all(content); }
    // Kept out of the constructor so that a test can write its files before the service looks at
    // the folder, or choose another root.
    void UseContent() { world.Service<engine::ContentService>().UseContentRoot(content.string()); }

    std::filesystem::path content = TestFolder("content");
    engine::World world;
    engine::Log::Capture log;
};

struct ProfileFixture : ::testing::Test {
    // The members are initialised before this body runs, so folder already has its path. The store
    // is opened on the emptied folder before the singleton is dropped, and the next Instance()
    // finds no keys.
    ProfileFixture() {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        PlayerPrefs::UseFolder(folder.string());
        MobileToolkitProfile::ResetInstance();
    }
    // The store is closed before its folder goes, because closing may still write to it.
    ~ProfileFixture() override {
        MobileToolkitProfile::ResetInstance();
        PlayerPrefs::Close();
        std::filesystem::remove_all(folder);
    }
    // The process ends: the store is written as the engine writes it at exit, nothing else.
    void Relaunch() {
        // Without this the next Instance() would hand back the values still in memory, and the
        // checks after a relaunch would say nothing about the store.
        MobileToolkitProfile::ResetInstance();
        PlayerPrefs::Close();
        PlayerPrefs::UseFolder(folder.string());
    }
    std::filesystem::path folder = TestFolder("prefs");
};

}  // namespace

TEST_F(SettingsFixture, AuthoredFieldsLoadAndMissingOnesKeepTheirDefaults) {
    Write(content / "CorvaneConfig/Resources/MTAnalyticsSettings.json", R"({
        "$type": "Corvane.AnalyticsSettings",
        "SendConnectionEvents": true,
        "RemoteSettings": [{"Key": "speed", "DefaultValue": "1.5", "VariableType": "Float"}],
        "Adjust_AppToken": "app", "Adjust_InterShowEvent": "inter", "Adjust_RewardedShowEvent": "rew",
        "ForcedAttribution_International": "Tenjin"
    })");
    Write(content / "CorvaneConfig/Resources/MTBuildSettings.json",
          R"({"$type": "Corvane.BuildSettings", "InternationalBundleID": "com.studio.game", "IsPlaytestBuild": true})");
    UseContent();

    AnalyticsSettings* analytics = AnalyticsSettings::GetSettings();
    ASSERT_NE(analytics, nullptr);
    EXPECT_EQ(analytics, AnalyticsSettings::GetSettings());  // one cached object
    EXPECT_FALSE(analytics->SendAnalyticsInDebug);
    EXPECT_TRUE(analytics->SendConnectionEvents);
    ASSERT_EQ(analytics->RemoteSettings.size(), 1u);
    EXPECT_EQ(analytics->RemoteSettings[0].Key, "speed");
    EXPECT_EQ(analytics->RemoteSettings[0].VariableType, RemoteVariableType::Float);
    EXPECT_EQ(analytics->GetAdjustAppToken(), "app");
    EXPECT_EQ(analytics->GetAdjustInterShowEvent(), "inter");
    EXPECT_EQ(analytics->GetAdjustRewardShowEvent(), "rew");
    // Only the international platform is authored above, so the Chinese one must still hold its
    // default.
    EXPECT_EQ(analytics->ForcedAttribution_China, Forced::Default);

    BuildSettings* build = BuildSettings::GetSettings();
    ASSERT_NE(build, nullptr);
    EXPECT_TRUE(build->AutomaticallyGenerateManifest);
    EXPECT_TRUE(build->IsPlaytestBuild);
    EXPECT_TRUE(BuildSettings::IsPlaytest());
    // The JSON holds no Chinese id. It is derived from the international one by appending "cn":
    // "com.studio.game" gives "com.studio.gamecn".
    EXPECT_EQ(build->GetChineseBundleID(), "com.studio.gamecn");
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
}

TEST_F(SettingsFixture, AMissingAssetIsNoneWithOneWarningAndAWrongTypeIsACastError) {
    // The file sits under Other/Resources instead of CorvaneConfig/Resources and is still found by
    // its name: the load gets as far as comparing the types.
    Write(content / "Other/Resources/MTBuildSettings.json", R"({"$type": "Corvane.AnalyticsSettings"})");
    UseContent();
    EXPECT_EQ(AnalyticsSettings::GetSettings(), nullptr);
    // Asking again gives null again but no second warning, which the count below relies on.
    EXPECT_EQ(AnalyticsSettings::GetSettings(), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "\"MTAnalyticsSettings\""));
    // An asset that exists with another "$type" throws, so a wrong file can't pass for a missing
    // one, which gives null.
    EXPECT_THROW(BuildSettings::GetSettings(), engine::InvalidCastError);
}

TEST_F(SettingsFixture, PlaytestWithoutTheAssetFollowsTheBuild) {
    UseContent();
    // Compared with the build's constant and not with a literal, so the test holds in playtest and
    // ordinary builds alike.
    EXPECT_EQ(BuildSettings::IsPlaytest(), engine::build::kPlaytest);
}

TEST_F(SettingsFixture, TheGamesOwnAssetsLoad) {
    // A relative path: the test must run from the folder that holds assets.
    world.Service<engine::ContentService>().UseContentRoot("assets");
    ASSERT_NE(AnalyticsSettings::GetSettings(), nullptr);
    ASSERT_NE(BuildSettings::GetSettings(), nullptr);
    EXPECT_FALSE(BuildSettings::GetSettings()->IsPlaytestBuild);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
}

TEST(AnalyticsSettingsTest, ShouldInstantiateAttribution) {
    struct Case {
        Forced forced;
        Forced platform;
        bool expected;
    };
    // Default lets either platform through, while a forced platform lets through only itself:
    // Tenjin forced and Adjust asked gives false.
    const Case cases[] = {{Forced::Default, Forced::Adjust, true},
                          {Forced::Default, Forced::Tenjin, true},
                          {Forced::Adjust, Forced::Adjust, true},
                          {Forced::Tenjin, Forced::Adjust, false},
                          {Forced::Adjust, Forced::Tenjin, false}};
    for (const Case& c : cases) {
        AnalyticsSettings settings;
        // The Chinese field stays untouched, so the two false rows hold only if the international
        // field is the one consulted.
        settings.ForcedAttribution_International = c.forced;
        EXPECT_EQ(settings.ShouldInstantiateAttribution(c.platform), c.expected)
            << "forced " << static_cast<int>(c.forced) << ", platform " << static_cast<int>(c.platform);
    }
}

TEST_F(ProfileFixture, AFreshInstallationStoresEveryDefaultWithAFlushEach) {
    const int before = PlayerPrefs::SaveCount();
    MobileToolkitProfile& profile = MobileToolkitProfile::Instance();
    // One flush for each of the eight keys listed below, all made while the instance is built.
    EXPECT_EQ(PlayerPrefs::SaveCount(), before + 8);
    EXPECT_EQ(&profile, &MobileToolkitProfile::Instance());
    EXPECT_EQ(profile.AdsInterSeenCount(), 0);
    EXPECT_EQ(profile.AdsRewardedSeenCount(), 0);
    EXPECT_EQ(profile.FirebaseRemoteLatestVersion(), "");
    EXPECT_FALSE(profile.RegisteredForAttribution());
    EXPECT_EQ(profile.RegisteredForAttributionTimestamp(), 0.0);
    EXPECT_EQ(profile.AskConsent(), Ask::Default);
    EXPECT_FALSE(profile.AdsConsent());
    EXPECT_FALSE(profile.AnalyticsConsent());
    for (const char* key :
         {"AdsInterSeen", "AdsRewardedSeen", "FirebaseRemoteLatestVersion", "RegisteredForAttribution",
          "RegisteredForAttributionTS", "AskConsent", "AdsConsent", "AnalyticsConsent"})
        EXPECT_TRUE(PlayerPrefs::HasKey(PlayerPrefsKeys::KeyOf(key))) << key;
    // A second launch reads them and stores nothing.
    Relaunch();
    // Read after Relaunch, since closing the store may count as a save; the comparison then covers
    // only the building of the new instance.
    const int relaunched = PlayerPrefs::SaveCount();
    MobileToolkitProfile::Instance();
    EXPECT_EQ(PlayerPrefs::SaveCount(), relaunched);
}

TEST_F(ProfileFixture, CountersAndRegistrationAreSavedAsTheyChange) {
    MobileToolkitProfile& profile = MobileToolkitProfile::Instance();
    // Read after Instance(), whose first call already flushed the defaults.
    int saves = PlayerPrefs::SaveCount();
    profile.AdInterSeen();
    profile.AdInterSeen();
    profile.AdRewardedSeen();
    EXPECT_EQ(PlayerPrefs::SaveCount(), saves + 3);
    saves = PlayerPrefs::SaveCount();
    profile.RegisterForAttribution();
    EXPECT_EQ(PlayerPrefs::SaveCount(), saves + 1);  // the flag rides on the time stamp's flush
    const double stamp = profile.RegisteredForAttributionTimestamp();
    EXPECT_GT(stamp, 0.0);

    Relaunch();
    MobileToolkitProfile& again = MobileToolkitProfile::Instance();
    EXPECT_EQ(again.AdsInterSeenCount(), 2);
    EXPECT_EQ(again.AdsRewardedSeenCount(), 1);
    EXPECT_TRUE(again.RegisteredForAttribution());
    // Exact equality on a double: the stamp must come back from the store without rounding.
    EXPECT_EQ(again.RegisteredForAttributionTimestamp(), stamp);
}

TEST_F(ProfileFixture, EnforcedConsentIsLostAtQuitAndAnAnswerIsKept) {
    MobileToolkitProfile& profile = MobileToolkitProfile::Instance();
    // This changes the values in memory only. Relaunch closes the store, which writes whatever was
    // set, and the defaults still come back afterwards.
    profile.EnforceGDPR();
    EXPECT_EQ(profile.AskConsent(), Ask::ShouldAsk);
    EXPECT_TRUE(profile.AdsConsent());
    EXPECT_TRUE(profile.AnalyticsConsent());
    Relaunch();
    EXPECT_EQ(MobileToolkitProfile::Instance().AskConsent(), Ask::Default);
    EXPECT_FALSE(MobileToolkitProfile::Instance().AdsConsent());

    const int saves = PlayerPrefs::SaveCount();
    MobileToolkitProfile::Instance().SetConsent(true, false);
    // The answer costs three flushes, one each for the ask state, the ads consent and the
    // analytics consent.
    EXPECT_EQ(PlayerPrefs::SaveCount(), saves + 3);
    Relaunch();
    EXPECT_EQ(MobileToolkitProfile::Instance().AskConsent(), Ask::HasAsked);
    EXPECT_TRUE(MobileToolkitProfile::Instance().AdsConsent());
    // The two answers differ on purpose, so storing one under the other's key would show.
    EXPECT_FALSE(MobileToolkitProfile::Instance().AnalyticsConsent());
}
