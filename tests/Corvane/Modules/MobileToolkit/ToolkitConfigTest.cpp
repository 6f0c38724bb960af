// The local configuration manifest: which features a project enables, read from the content
// root and written back for the build tools.
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "Corvane/Modules/MobileToolkit/ToolkitConfig.h"
#include "engine/assets/ContentService.h"
#include "engine/assets/JsonText.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/scene/World.h"

using Corvane::ToolkitConfig;
namespace fs = std::filesystem;

namespace {

using Names = std::vector<std::string>;

// Checks the manifest first as a plain object, for the order of the ads list and the union of the
// groups, and then through its file, for loading, saving and refusal. GroupsCase feeds the first
// part: Make turns a row into a manifest and the row also holds the expected lists. ToolkitConfig
// keeps one manifest in static state, so the tests that go through it call Unload before and
// after, and those that need a file write it before the first Get. Get returns a reference to that
// shared manifest, so edits made through it are what Save writes.
struct GroupsCase {
    const char* name;
    std::string main;
    Names mediation, analytics, attribution, platform;
    Names ads;                      // the ads group's enabled list, in order
    std::set<std::string> enabled;  // the manifest's
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in its messages;
// otherwise it would dump the raw bytes of the struct.
void PrintTo(const GroupsCase& c, std::ostream* os) { *os << c.name; }

// Fills the fields directly, so the parameterised cases don't depend on the editing methods, which
// have a test of their own.
ToolkitConfig::Manifest Make(const GroupsCase& c) {
    ToolkitConfig::Manifest manifest;
    manifest.Ads.MainPlatform = c.main;
    manifest.Ads.MediationPlatforms = c.mediation;
    manifest.Analytics.EnabledFeatures = c.analytics;
    manifest.Attribution.EnabledFeatures = c.attribution;
    manifest.PlatformFeatures.EnabledFeatures = c.platform;
    return manifest;
}

class EnabledFeatures : public ::testing::TestWithParam<GroupsCase> {};

// Binary mode keeps line ends as they are, which the byte-for-byte comparison with the broken file
// needs. A file that can't be opened reads as an empty string.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct ToolkitConfigFiles : ::testing::Test {
    ToolkitConfigFiles() {
        fs::remove_all(root);
        fs::create_directories(root);
        engine::ApplicationConfig config;
        config.contentRoot = root.string();
        // The same root goes to the application and to the content service, so loading and saving
        // meet in one folder whichever of the two they ask.
        engine::Application::Configure(config);
        world.Service<engine::ContentService>().UseContentRoot(root.string());
        // Drops a manifest left by an earlier test; the next Get then loads from the new root.
        ToolkitConfig::Unload();
    }
    ~ToolkitConfigFiles() override {
        ToolkitConfig::Unload();
        engine::Application::Reset();
        fs::remove_all(root);
    }
    void Write(const std::string& text) {
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

    // Named by process id alone, so the tests of one process use the same folder one after
    // another, and the constructor empties it each time.
    fs::path root = fs::temp_directory_path() / ("toolkitconfig_" + std::to_string(::getpid()));
    // Built from root, so it has to stay declared after it: members are initialised in the order
    // of declaration.
    fs::path file = root / "CorvaneConfig" / "Resources" / "Corvane_LocalConfig.json";
    engine::World world;
    engine::Log::Capture log;
};

}  // namespace

TEST_P(EnabledFeatures, AreTheMainPlatformThenMediationAndTheUnionOfTheGroups) {
    const GroupsCase& c = GetParam();
    ToolkitConfig::Manifest manifest = Make(c);
    EXPECT_EQ(manifest.Ads.GetEnabledFeatures(), c.ads);
    EXPECT_EQ(manifest.Ads.IsEnabled(), !c.ads.empty());
    EXPECT_EQ(manifest.GetEnabledFeatures(), c.enabled);
    for (const std::string& feature : c.enabled) EXPECT_TRUE(manifest.IsFeatureEnabled(feature)) << feature;
    // An empty name is not a feature, even in the rows whose main platform is the empty string.
    EXPECT_FALSE(manifest.IsFeatureEnabled(""));
}

// The last row names "A" both as main platform and as platform feature: the ads list is "A", "B",
// and the union of six names holds "A" once. In main_only, "GA" joins the union but not the ads
// list. The lambda uses the row names as test names, so they must be unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    ToolkitConfig, EnabledFeatures,
    ::testing::Values(GroupsCase{"main_and_mediation", "A", {"B", "C"}, {}, {}, {}, {"A", "B", "C"}, {"A", "B", "C"}},
                      GroupsCase{"mediation_without_main", "", {"B", "C"}, {}, {}, {}, {"B", "C"}, {"B", "C"}},
                      GroupsCase{"main_only", "A", {}, {"GA"}, {}, {}, {"A"}, {"A", "GA"}},
                      GroupsCase{"nothing", "", {}, {}, {}, {}, {}, {}},
                      GroupsCase{"every_group_shared_names_once",
                                 "A",
                                 {"B"},
                                 {"GameAnalytics", "Firebase"},
                                 {"Adjust"},
                                 {"AndroidNative", "A"},
                                 {"A", "B"},
                                 {"A", "B", "GameAnalytics", "Firebase", "Adjust", "AndroidNative"}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(ToolkitConfigGroups, EditsShowInTheEnabledLists) {
    ToolkitConfig::Manifest manifest;
    manifest.Ads.SetMainPlatform("A");
    manifest.Ads.AddMediationPlatform("B");
    manifest.Ads.AddMediationPlatform("C");
    EXPECT_EQ(manifest.Ads.GetEnabledFeatures(), (Names{"A", "B", "C"}));
    manifest.Ads.RemoveMediationPlatform("B");
    // An empty name takes the main platform away: with "B" removed too, "A", "B", "C" shrinks to
    // "C".
    manifest.Ads.SetMainPlatform("");
    EXPECT_EQ(manifest.Ads.GetEnabledFeatures(), (Names{"C"}));
    manifest.Ads.ClearAllMediation();
    EXPECT_FALSE(manifest.Ads.IsEnabled());
    manifest.Analytics.AddFeature("GA");
    manifest.Analytics.AddFeature("FB");
    manifest.Analytics.RemoveFeature("GA");
    EXPECT_EQ(manifest.GetEnabledFeatures(), std::set<std::string>{"FB"});
}

TEST_F(ToolkitConfigFiles, RoundTripsThroughTheFileWithItsMemberNames) {
    // "Extra" is no member of the manifest. Loading accepts it and saving drops it, as the exact
    // comparison below shows.
    Write(R"({"Ads": {"MainPlatform": "A", "MediationPlatforms": ["B", "C"]},
              "Analytics": {"EnabledFeatures": ["GameAnalytics"]}, "Extra": 1})");
    ToolkitConfig::Manifest& manifest = ToolkitConfig::Get();
    EXPECT_EQ(manifest.Ads.GetEnabledFeatures(), (Names{"A", "B", "C"}));
    EXPECT_TRUE(manifest.IsFeatureEnabled("GameAnalytics"));
    EXPECT_FALSE(manifest.Attribution.IsEnabled());

    manifest.Attribution.AddFeature("Adjust");
    manifest.Ads.SetMainPlatform("AppLovinMAX");
    ToolkitConfig::Save();
    const std::string saved = ReadFile(file);
    EXPECT_NE(saved.find('\n'), std::string::npos) << "indented";
    engine::LoadContext context{"saved"};
    const auto json = engine::ParseJson(saved, context);
    ASSERT_TRUE(json);
    // Compared as parsed JSON, so spacing and member order don't matter. The platform group has no
    // features and is still written, with an empty list.
    EXPECT_EQ(*json, engine::Json::parse(R"({"Ads": {"MainPlatform": "AppLovinMAX", "MediationPlatforms": ["B", "C"]},
                                             "Analytics": {"EnabledFeatures": ["GameAnalytics"]},
                                             "Attribution": {"EnabledFeatures": ["Adjust"]},
                                             "PlatformFeatures": {"EnabledFeatures": []}})"));
    for (const auto& entry : fs::directory_iterator(file.parent_path()))
        EXPECT_EQ(entry.path().filename(), "Corvane_LocalConfig.json") << "nothing left of the atomic write";

    // The edited manifest is thrown away first, so the names below can only come from the file.
    ToolkitConfig::Unload();
    ToolkitConfig::Reload();
    EXPECT_EQ(ToolkitConfig::Get().GetEnabledFeatures(),
              (std::set<std::string>{"AppLovinMAX", "B", "C", "GameAnalytics", "Adjust"}));
}

TEST_F(ToolkitConfigFiles, AMissingFileIsAnEmptyManifestThatSaveCreates) {
    EXPECT_TRUE(ToolkitConfig::Get().GetEnabledFeatures().empty());
    ToolkitConfig::Get().PlatformFeatures.AddFeature("AndroidNative");
    // The fixture made only the root folder, so saving has to create CorvaneConfig/Resources as
    // well.
    ToolkitConfig::Save();
    ToolkitConfig::Reload();
    EXPECT_TRUE(ToolkitConfig::Get().IsFeatureEnabled("AndroidNative"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST_F(ToolkitConfigFiles, AMalformedFileLogsWhereItBreaksAndIsNeverOverwritten) {
    const std::string broken = "{\n  \"Ads\": {\"MainPlatform\": \"A\",,}\n}\n";
    Write(broken);
    for (const bool fromFile : {false, true}) {
        // Each pass must log its own errors; the first pass's would otherwise satisfy the second.
        log.Clear();
        if (fromFile)
            ToolkitConfig::Reload();
        else
            ToolkitConfig::Get(true);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "line 2")) << (fromFile ? "Reload" : "Get");
        // In the second pass this also shows that the "GA" added in the first did not outlive the
        // failed reload.
        EXPECT_TRUE(ToolkitConfig::Get().GetEnabledFeatures().empty());
        // Gives Save a real change to write, so its refusal is not just a matter of having nothing
        // to do.
        ToolkitConfig::Get().Analytics.AddFeature("GA");
        ToolkitConfig::Save();
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[ToolkitConfig] Not saving"));
        EXPECT_EQ(ReadFile(file), broken);
    }
}

TEST(ToolkitConfigAsset, TheGameShipsItsFeatures) {
    engine::World world;
    world.Service<engine::ContentService>().UseContentRoot("assets");
    // There is no fixture here, so the test itself drops the shared manifest before and after, and
    // the shipped one doesn't reach a later test.
    ToolkitConfig::Unload();
    ToolkitConfig::Manifest& manifest = ToolkitConfig::Get();
    EXPECT_EQ(manifest.Ads.GetMainPlatform(), "AppLovinMAX");
    for (const char* feature : {"GameAnalytics", "Facebook", "Firebase", "Adjust"})
        EXPECT_TRUE(manifest.IsFeatureEnabled(feature)) << feature;
    ToolkitConfig::Unload();
}
