#pragma once
// A world on the game's content with a preference store, a data folder and a toolkit profile of
// its own per test, and the toolkit's static hubs (analytics, consent) back at their start.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

#include "Corvane/Modules/MobileToolkit/Analytics/CvxAnalytics.h"
#include "Corvane/Modules/MobileToolkit/Analytics/RecordingAnalyticsPlatform.h"
#include "Corvane/Modules/MobileToolkit/GDPR/GDPR.h"
#include "Corvane/Modules/MobileToolkit/MobileToolkitTypes.h"
#include "Corvane/Modules/MobileToolkit/Native/Standalone/Dialogs.h"
#include "Corvane/Modules/MobileToolkit/Profile/MobileToolkitProfile.h"
#include "Corvane/Modules/MobileToolkit/Settings/MTSettingsFile.h"
#include "engine/assets/ContentService.h"
#include "engine/core/Log.h"
#include "engine/platform/AnalyticsSink.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Reachability.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/World.h"
#include "engine/ui/UITypes.h"

namespace toolkittest {

using Ask = Corvane::MobileToolkitProfile::AskConsentBehaviour;
using AnalyticsEvent = Corvane::RecordingAnalyticsPlatform::Event;

// One folder per test, its name flat: a parameterised test's name holds a '/', which would leave
// the folder above behind.
inline std::filesystem::path FolderFor(const std::string& what) {
    std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(test.begin(), test.end(), '/', '_');
    return std::filesystem::temp_directory_path() / ("mt_" + what + "_" + std::to_string(::getpid()) + "_" + test);
}

struct ToolkitFixture : ::testing::Test {
    ToolkitFixture() {
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        engine::ApplicationConfig config;
        config.productName = "Runner";
        config.dataFolder = data.string();
        engine::Application::Configure(config);
        engine::PlayerPrefs::UseFolder(data.string());
        engine::RegisterRenderTypes();
        engine::RegisterUITypes();
        Corvane::RegisterMobileToolkitTypes();
        Corvane::MTSettingsFile::ResetWarnings();
        Corvane::MobileToolkitProfile::ResetInstance();
        Corvane::CvxAnalytics::Reset();
        Corvane::GDPR::Reset();
        Corvane::Standalone::Dialogs::ResetRecords();
        engine::AnalyticsSink::ClearEvents();
        world.Service<engine::ContentService>().UseContentRoot("assets");
    }
    ~ToolkitFixture() override {
        Corvane::CvxAnalytics::Reset();
        Corvane::CvxAnalytics::UnregisterPlatform("Recording");
        Corvane::GDPR::Reset();
        Corvane::MobileToolkitProfile::ResetInstance();
        engine::Reachability::SetOverride(std::nullopt);
        engine::AnalyticsSink::ClearEvents();
        engine::PlayerPrefs::Close();
        engine::Application::Reset();
    }

    Corvane::MobileToolkitProfile& Profile() { return Corvane::MobileToolkitProfile::Instance(); }

    // A platform of the build that records what it is sent, made after KilnAnalytics.
    void RegisterRecorder() {
        Corvane::CvxAnalytics::RegisterPlatform("Recording", [this] {
            auto platform = std::make_unique<Corvane::RecordingAnalyticsPlatform>();
            recorder = platform.get();
            return std::unique_ptr<Corvane::AnalyticsPlatform>(std::move(platform));
        });
    }
    std::vector<AnalyticsEvent>& Events() { return recorder->events; }

    void Frames(int n) { world.RunFrames(n, 1.0f / 60.0f); }

    // Removes the data folder once the world is gone too: the world's teardown may still make it.
    struct FolderRemoval {
        const std::filesystem::path& folder;
        ~FolderRemoval() { std::filesystem::remove_all(folder); }
    };
    std::filesystem::path data = FolderFor("data");
    FolderRemoval removal{data};
    engine::World world;
    engine::Log::Capture log;
    Corvane::RecordingAnalyticsPlatform* recorder = nullptr;
};

}  // namespace toolkittest
