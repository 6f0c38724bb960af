// The localconfig program's commands over a configuration file in a content folder of the test's.
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "Corvane/Modules/MobileToolkit/ToolkitConfig.h"
#include "Tools/LocalConfig/LocalConfigCommands.h"
#include "engine/platform/Application.h"

namespace fs = std::filesystem;

namespace {

// Gives each test an empty content folder and points the application at it. Application and
// ToolkitConfig keep static state, so both are reset before the folder goes.
struct LocalConfigTool : ::testing::Test {
    LocalConfigTool() {
        fs::remove_all(root);
        fs::create_directories(file.parent_path());
        engine::ApplicationConfig config;
        config.contentRoot = root.string();
        engine::Application::Configure(config);
        // Drops any configuration loaded earlier, so the next command reads from the new content
        // root.
        Corvane::ToolkitConfig::Unload();
    }
    ~LocalConfigTool() override {
        Corvane::ToolkitConfig::Unload();
        engine::Application::Reset();
        fs::remove_all(root);
    }
    // Both streams are emptied first, so a check sees the output of the latest command alone.
    int Run(std::vector<std::string> args) {
        out.str({});
        err.str({});
        return Tools::RunLocalConfig(args, out, err);
    }
    std::string File() const {
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // The process id keeps test processes running side by side out of each other's folder. It must
    // stay declared before the file path, which is built from it.
    fs::path root = fs::temp_directory_path() / ("localconfig_" + std::to_string(::getpid()));
    fs::path file = root / "CorvaneConfig" / "Resources" / "Corvane_LocalConfig.json";
    std::ostringstream out, err;
};

}  // namespace

TEST_F(LocalConfigTool, EditsTheFileAndShowsTheResult) {
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // first command reads it.
    std::ofstream(file)
        << R"({"Ads": {"MainPlatform": "A", "MediationPlatforms": ["B"]}, "Analytics": {"EnabledFeatures": ["GA"]}})";
    EXPECT_EQ(Run({"add", "Mediation", "C"}), 0) << err.str();
    EXPECT_EQ(Run({"remove", "Analytics", "GA"}), 0) << err.str();
    EXPECT_EQ(Run({"add", "Attribution", "Adjust"}), 0) << err.str();
    // An empty name clears the main platform, which is then shown as (none).
    EXPECT_EQ(Run({"main", ""}), 0) << err.str();
    EXPECT_EQ(Run({"show"}), 0) << err.str();
    // A was cleared and GA removed, so the Enabled line gathers what is left across the sections:
    // Adjust, B and C.
    EXPECT_EQ(out.str(),
              "Ads main platform: (none)\n"
              "Ads mediation: B C\n"
              "Analytics:\n"
              "Attribution: Adjust\n"
              "PlatformFeatures:\n"
              "Enabled: Adjust B C\n");
    EXPECT_NE(File().find("\"MediationPlatforms\""), std::string::npos);
}

TEST_F(LocalConfigTool, ABrokenFileOrCommandLineChangesNothing) {
    const std::string broken = "{\"Ads\": [";
    std::ofstream(file) << broken;
    // Exit code 1 stands for a file that can't be read as configuration, 2 for a wrong command
    // line.
    EXPECT_EQ(Run({"add", "Analytics", "GA"}), 1);
    EXPECT_NE(err.str().find("[ToolkitConfig]"), std::string::npos) << err.str();
    EXPECT_EQ(File(), broken);

    // The file is valid from here on, so a failure can come only from the arguments: none at all,
    // an unknown section, a missing name, an unknown command and one argument too many.
    std::ofstream(file) << "{}";
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {}, {"add", "Ads", "X"}, {"add", "Analytics"}, {"frobnicate"}, {"show", "extra"}}) {
        EXPECT_EQ(Run(args), 2) << (args.empty() ? "(nothing)" : args[0]);
        EXPECT_EQ(File(), "{}");
    }
}
