// The ad settings asset: its defaults, the colour text codec, the "True"-only boolean, the
// placement lookup with its fallback, the migration of old placements (also when the asset
// loads), and the adapter fields filled from the settings table.
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <ostream>
#include <unistd.h>

#include "Corvane/Modules/MobileToolkit/Ads/AdPlatform.h"
#include "Corvane/Modules/MobileToolkit/Ads/AdPlatformRegistry.h"
#include "Corvane/Modules/MobileToolkit/Ads/AdSettings.h"
#include "Corvane/Modules/MobileToolkit/Ads/BaseBannerAd.h"
#include "Corvane/Modules/MobileToolkit/Ads/BaseInterstitialAd.h"
#include "Corvane/Modules/MobileToolkit/Ads/BaseRewardedAd.h"
#include "Corvane/Modules/MobileToolkit/MobileToolkitTypes.h"
#include "engine/assets/ContentService.h"
#include "engine/scene/World.h"

namespace {

using Corvane::AdSettings;
using Corvane::AdType;
using Corvane::Placement;
using engine::Color;

// Checks the ad settings as plain data, then as an asset loaded from disk, and last as the source
// of an adapter's fields. Values set in the settings table are read back through typed getters,
// each with a fallback for a missing key. Placement lookups fall back to the default entry, and
// placements in the older dictionaries are moved into the newer ones, either by an explicit call
// or while the asset loads. Cases that load an asset register the toolkit types first and then
// point the world's content service at a folder.
TEST(AdSettingsTest, ANewAssetHoldsTheDefaultsAndTheDefaultPlacements) {
    const AdSettings s;
    EXPECT_EQ(s.MainAdPlatformClassName, "");
    EXPECT_FALSE(s.EnableBanners || s.EnableInterstitials || s.EnableRewardedVideos || s.ShowBannerOnLoad);
    EXPECT_TRUE(s.FakeInterstitialsAvailable);
    EXPECT_TRUE(s.FakeRewardedVideosAvailable);
    EXPECT_EQ(s.MaxTriesBetweenInterstitials, 0);
    EXPECT_EQ(s.GetPlacementID(AdType::Interstitial, "anything"), "default");
    EXPECT_EQ(s.GetDefaultPlacementName(AdType::Interstitial), "default");
    EXPECT_EQ(AdSettings::DEFAULT_PLACEMENT_LQ(), "default_lq");
    // A type without a placement dictionary is a caller's error and throws, unlike an unknown
    // placement name, which falls back.
    EXPECT_THROW(const_cast<AdSettings&>(s).GetPlacementDictionary(AdType::FloatingSpace), std::invalid_argument);
}

struct ColorCase {
    const char* name;
    Color color;
    const char* text;
};
void PrintTo(const ColorCase& c, std::ostream* os) { *os << c.name; }

struct AdSettingsColor : ::testing::TestWithParam<ColorCase> {};

// Each component is clamped, scaled to 255 and padded to three digits, so the text always has
// twelve and can be read by position. In the last row 1.5 becomes 255, -0.25 becomes 000 and 0.5,
// which is 127.5, becomes 128.
TEST_P(AdSettingsColor, WritesThreeDigitsPerComponent) {
    EXPECT_EQ(AdSettings::ToString(GetParam().color), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Table, AdSettingsColor,
                         ::testing::Values(ColorCase{"OpaqueWhite", {1, 1, 1, 1}, "255255255255"},
                                           ColorCase{"OpaqueBlack", {0, 0, 0, 1}, "000000000255"},
                                           // 127.5 and 2.5 go to the even neighbour.
                                           ColorCase{
                                               "HalvesToEven", {127.5f / 255.0f, 2.5f / 255.0f, 0, 0}, "128002000000"},
                                           ColorCase{"OutOfRangeClamped", {1.5f, -0.25f, 0.5f, 2}, "255000128255"}),
                         [](const ::testing::TestParamInfo<ColorCase>& row) { return std::string(row.param.name); });

TEST(AdSettingsTest, ColourTextReadsBackAndBadTextReadsAsZero) {
    const Color black = AdSettings::ToColor("000000000255");
    EXPECT_EQ(black, Color(0, 0, 0, 1));
    const Color c(0.2f, 0.4f, 0.6f, 0.8f);
    const Color back = AdSettings::ToColor(AdSettings::ToString(c));
    // Half a step of 1/255 is the most that rounding to a whole number can shift a component.
    EXPECT_NEAR(back.r, c.r, 0.5f / 255.0f);
    EXPECT_NEAR(back.a, c.a, 0.5f / 255.0f);
    // Components are read separately: "255" gives red 1, "25x" is not a number and gives 0, and
    // the two that the text is too short for give 0 as well.
    EXPECT_EQ(AdSettings::ToColor("25525x"), Color(1, 0, 0, 0));
}

// The fallback is for missing keys. A boolean that is present but not exactly "True" reads as
// false even when the fallback is true, while an integer that does not parse does take the
// fallback. Leading space is accepted in " 42", but trailing text in "4x" is not.
TEST(AdSettingsTest, SettingsTableGettersAndTheTrueOnlyBoolean) {
    AdSettings s;
    s.SetSettings("yes", std::string("True"));
    s.SetSettings("lower", std::string("true"));
    s.SetSettings("one", std::string("1"));
    s.SetSettings("count", std::string(" 42"));
    s.SetSettings("bad", std::string("4x"));
    s.SetSettings("tint", Color(1, 0, 0, 1));
    EXPECT_TRUE(s.GetSettingsAsBool("yes", false));
    EXPECT_FALSE(s.GetSettingsAsBool("lower", true));
    EXPECT_FALSE(s.GetSettingsAsBool("one", true));
    EXPECT_TRUE(s.GetSettingsAsBool("absent", true));
    EXPECT_EQ(s.GetSettingsAsInt("count", 0), 42);
    EXPECT_EQ(s.GetSettingsAsInt("bad", 7), 7);
    EXPECT_EQ(s.GetSettingsAsInt("absent", 7), 7);
    EXPECT_EQ(s.GetSettingsAsString("absent", "x"), "x");
    EXPECT_EQ(s.GetSettingsAsColor("tint", {}), Color(1, 0, 0, 1));
}

TEST(AdSettingsTest, PlacementsFallBackToTheDefaultAndOldOnesAreMigrated) {
    AdSettings s;
    // The lookup answers with the first of a placement's two values, and in this build it reads
    // the Android dictionary.
    s.m_NewRewardedPlacements_Android.Set("win", Placement("rv-win", "rv-win-cn"));
    s.m_NewRewardedPlacements_Android.Set("default", Placement("rv-default", "default"));
    EXPECT_EQ(s.GetPlacementID(AdType::RewardedVideo, "win"), "rv-win");
    EXPECT_EQ(s.GetPlacementID(AdType::RewardedVideo, "shop"), "rv-default");

    s.m_InterstitialPlacements_Android.Set("default", "old-inter");
    s.m_BannerPlacements_iOS.Set("top", "old-banner");
    // Moves the old entries: the old ID becomes the first value, the second is filled with
    // "default", and the old dictionary is left empty. A migrated "default" takes the place of the
    // built-in one.
    s.InitializePlacements();
    EXPECT_EQ(s.m_InterstitialPlacements_Android.Count(), 0);
    EXPECT_EQ(s.m_NewInterstitialPlacements_Android.At("default"), Placement("old-inter", "default"));
    EXPECT_EQ(s.m_NewBannerPlacements_iOS.At("top"), Placement("old-banner", "default"));
    // This dictionary had no old entries, yet it must still hold the low-quality default.
    EXPECT_EQ(s.m_NewRewardedPlacements_iOS.At("default_lq"), Placement("default_lq", "default_lq"));
}

TEST(AdSettingsTest, AnAssetWithOldPlacementsIsMigratedWhenItLoads) {
    Corvane::RegisterMobileToolkitTypes();
    // The process ID keeps test runs going on at the same time out of each other's folder.
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("adsettings-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "Resources");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the world loads it.
    std::ofstream(root / "Resources" / "MTAdSettings.json") << R"({
        "$type": "Corvane.AdSettings",
        "MainAdPlatformClassName": "EditorFakeAdsPlatform",
        "EnableRewardedVideos": true,
        "m_RewardedPlacements_Android": {"keys": ["win"], "values": ["old-win"]}
    })";
    {
        engine::World world;
        world.Service<engine::ContentService>().UseContentRoot(root.string());
        const AdSettings* s = AdSettings::GetSettings();
        ASSERT_NE(s, nullptr);
        EXPECT_TRUE(s->EnableRewardedVideos);
        // Nothing here calls InitializePlacements, so finding the old ID through the normal lookup
        // proves that loading did the migration.
        EXPECT_EQ(s->GetPlacementID(AdType::RewardedVideo, "win"), "old-win");
        EXPECT_EQ(s->m_RewardedPlacements_Android.Count(), 0);
    }
    std::filesystem::remove_all(root);
}

enum class Position : std::int32_t { Bottom = 0, Top = 1 };

// A minimal adapter whose fields start at values other than zero, so a reset is visible. The
// overrides below the visitor do nothing and exist only because the base class requires them.
struct MarkedAdapter final : Corvane::AdPlatform {
    int m_Refresh = 9;
    std::string m_Key = "kept?";
    bool m_Adaptive = true;
    Position m_Position = Position::Top;
    Color m_Background{1, 1, 1, 1};
    int m_Unmarked = 5;

    // The first argument is the key looked up in the table and must match what SetSettings used. A
    // field not passed here, such as m_Unmarked, is left alone by the injection.
    void VisitAdSettings(Corvane::AdSettingsVisitor& v) override {
        v("m_Refresh", m_Refresh, {"Refresh", "Banner"});
        v("m_Key", m_Key, {"SDK key", "General"});
        v("m_Adaptive", m_Adaptive, {"Adaptive", "Banner"});
        v("m_Position", m_Position, {"Position", "Banner"});
        v("m_Background", m_Background, {"Background", "Banner"});
    }
    void SetConsent(bool) override {}
    void PostInitialization() override {}
    std::unique_ptr<Corvane::BaseBannerAd> CreateBanner(Corvane::AdManager&) override { return nullptr; }
    std::unique_ptr<Corvane::BaseInterstitialAd> CreateInterstitial(Corvane::AdManager&) override { return nullptr; }
    std::unique_ptr<Corvane::BaseRewardedAd> CreateRewardedVideo(Corvane::AdManager&) override { return nullptr; }

protected:
    void _Initialize() override {}
    engine::Routine _InitializeRoutine() override { co_return; }
    bool _HasPreinitialization() const override { return false; }
    bool _AsynchronousInitialization() const override { return false; }
};

TEST(AdSettingsTest, MarkedAdapterFieldsComeFromTheTableAndMissingKeysResetThem) {
    AdSettings s;
    s.SetSettings("m_Refresh", 30);
    s.SetSettings("m_Position", 1);
    s.SetSettings("m_Background", Color(0, 0, 1, 1));
    MarkedAdapter adapter;
    // Moved off its initial Top, so the Top expected below can only come from the 1 stored in the
    // table.
    adapter.m_Position = Position::Bottom;
    adapter.InjectSettings(&s);
    EXPECT_EQ(adapter.m_Refresh, 30);
    EXPECT_EQ(adapter.m_Position, Position::Top);
    EXPECT_EQ(adapter.m_Background, Color(0, 0, 1, 1));
    // The table has no entry for this key or for m_Adaptive; injection clears such fields and does
    // not keep the adapter's own initial values.
    EXPECT_EQ(adapter.m_Key, "");
    EXPECT_FALSE(adapter.m_Adaptive);
    EXPECT_EQ(adapter.m_Unmarked, 5);

    MarkedAdapter none;
    // Null settings act like an empty table: the marked fields are zeroed, so the position goes
    // from Top to Bottom, whose value is 0.
    none.InjectSettings(nullptr);
    EXPECT_EQ(none.m_Background, Color(0, 0, 0, 0));
    EXPECT_EQ(none.m_Position, Position::Bottom);
}

}  // namespace

namespace {

TEST(AdSettingsTest, TheGamesAssetNamesTheFakePlatformWithItsPlacements) {
    Corvane::RegisterMobileToolkitTypes();
    engine::World world;
    world.Service<engine::ContentService>().UseContentRoot("assets");
    const AdSettings* s = AdSettings::GetSettings();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->MainAdPlatformClassName, "Corvane.EditorFakeAdsPlatform");
    EXPECT_TRUE(s->EnableBanners && s->EnableInterstitials && s->EnableRewardedVideos && s->ShowBannerOnLoad);
    // Three tries with a time limit of 0 lets an interstitial through at each third chance.
    EXPECT_EQ(s->MaxTriesBetweenInterstitials, 3);
    EXPECT_EQ(s->MaxTimeBetweenFullScreenAd, 0);
    // A missing entry would answer with the default placement's single ID, which cannot match both
    // names.
    for (const char* placement : {"win", "skip"})
        EXPECT_EQ(s->GetPlacementID(AdType::RewardedVideo, placement), std::string("fake-rewarded-") + placement);
    EXPECT_EQ(s->GetPlacementID(AdType::Interstitial, "default_lq"), "fake-interstitial-lq");
    // The platform must be registered under the full name the asset uses and also under the short
    // name without the namespace.
    EXPECT_TRUE(Corvane::AdPlatformRegistry::Has(s->MainAdPlatformClassName));
    EXPECT_TRUE(Corvane::AdPlatformRegistry::Has("EditorFakeAdsPlatform"));
    EXPECT_FALSE(Corvane::AdPlatformRegistry::Has("Corvane.NoSuchPlatform"));
}

}  // namespace
