// The loading screen's preloader: the listed assets land in the world's cache a few a frame, in
// order, and a path that loads nothing neither stops the list nor holds the progress.
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

#include "Corvane/Modules/MobileToolkit/MobileToolkitTypes.h"
#include "Corvane/Modules/MobileToolkit/Settings/BuildSettings.h"
#include "Corvane/Modules/MobileToolkit/Startup/AssetPreloader.h"
#include "engine/assets/ContentService.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace {

using Corvane::AssetPreloader;

struct AssetPreloaderTest : ::testing::Test {
    AssetPreloaderTest() {
        Corvane::RegisterMobileToolkitTypes();
        std::filesystem::create_directories(content / "Data");
        for (const char* name : {"A", "B"})
            std::ofstream(content / "Data" / (std::string(name) + ".json")) << R"({"$type": "Corvane.BuildSettings"})";
        world.Service<engine::ContentService>().UseContentRoot(content.string());
    }
    ~AssetPreloaderTest() override { std::filesystem::remove_all(content); }

    AssetPreloader* MakePreloader(std::vector<std::string> assets, float budget) {
        engine::GameObject* go = engine::GameObject::Create("Loading");
        go->SetActive(false);
        auto* preloader = go->AddComponent<AssetPreloader>();
        preloader->m_Assets = std::move(assets);
        preloader->m_FrameBudget = budget;
        go->SetActive(true);
        return preloader;
    }

    std::filesystem::path content =
        std::filesystem::temp_directory_path() / ("corvane_preloader_" + std::to_string(::getpid()));
    engine::World world;
    engine::Log::Capture log;
};

}  // namespace

TEST_F(AssetPreloaderTest, ListedAssetsAreCachedOneAFrameWithoutBudgetAndAMissingOneCountsAsDone) {
    AssetPreloader* preloader = MakePreloader({"Data/A.json", "Data/Missing.json", "Data/B.json"}, 0.0f);
    EXPECT_FLOAT_EQ(preloader->GetLoadingProgress(), 0.0f);
    // Its first frame reads nothing: the loading screen's first frame is shown unhindered.
    const float expected[] = {0.0f, 1.0f / 3.0f, 2.0f / 3.0f, 1.0f, 1.0f};
    for (float progress : expected) {
        world.RunFrames(1, 1.0f / 60.0f);
        EXPECT_FLOAT_EQ(preloader->GetLoadingProgress(), progress);
    }
    // Cached: the database answers the objects it read then, not the files as they are now.
    for (const char* name : {"A", "B"})
        std::ofstream(content / "Data" / (std::string(name) + ".json"))
            << R"({"$type": "Corvane.BuildSettings", "IsPlaytestBuild": true})";
    engine::AssetDatabase& assets = world.Service<engine::ContentService>().assets();
    for (const char* path : {"Data/A.json", "Data/B.json"}) {
        const auto* settings = dynamic_cast<Corvane::BuildSettings*>(assets.LoadAssetAtPath(path));
        ASSERT_NE(settings, nullptr) << path;
        EXPECT_FALSE(settings->IsPlaytestBuild) << path;
    }
}

TEST_F(AssetPreloaderTest, AFrameTakesAsManyAsItsBudgetAllowsAndAnEmptyListIsDone) {
    AssetPreloader* all = MakePreloader({"Data/A.json", "Data/B.json"}, 10.0f);
    AssetPreloader* none = MakePreloader({}, 0.0f);
    EXPECT_FLOAT_EQ(none->GetLoadingProgress(), 1.0f);
    world.RunFrames(2, 1.0f / 60.0f);
    EXPECT_FLOAT_EQ(all->GetLoadingProgress(), 1.0f);
}
