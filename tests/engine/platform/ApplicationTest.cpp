/*
 * Checks the settings Application reports, the folders it picks, the addresses it agrees to open
 * and its quit flag. Each test builds a configuration with Config, hands it to
 * Application::Configure and reads the result through static calls. That state is shared by the
 * whole process, so a second Configure replaces the first, and TearDown resets it. Environment and
 * address launcher are replaced by lambdas, which keeps the outcome apart from the user's own
 * variables and opens no browser.
 */
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

#include "TestFolder.h"
#include "engine/core/BuildFlags.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileIO.h"
#include "engine/platform/Path.h"

using namespace engine;

namespace {

class ApplicationTest : public ::testing::Test {
protected:
    void SetUp() override { m_folder = engine::testing::FreshTestFolder(); }
    // The configured launcher holds a pointer to this fixture, so the configuration is dropped
    // here, before the fixture is destroyed.
    void TearDown() override { Application::Reset(); }

    // A configuration that reads only the given environment and records opened addresses.
    ApplicationConfig Config(std::map<std::string, std::string> env, std::vector<std::string> args = {}) {
        ApplicationConfig c;
        c.productName = "Runner";
        c.version = "1.2.3";
        c.commandLine = CommandLine::Parse(args);
        // The map is captured by value because the lambda is called after Config has returned. A
        // name that is not in the map reads as unset, even if the real environment has it.
        c.environment = [env](const char* name) -> std::optional<std::string> {
            const auto it = env.find(name);
            if (it == env.end()) return std::nullopt;
            return it->second;
        };
        // Returning true reports a successful launch, so OpenURL's result in the tests depends on
        // its own check of the address.
        c.urlLauncher = [this](const std::string& url) {
            m_opened.push_back(url);
            return true;
        };
        return c;
    }

    std::string m_folder;
    std::vector<std::string> m_opened;
};

TEST_F(ApplicationTest, ReportsConfiguredInfoAndBuildFlags) {
    Application::Configure(Config({{"LANG", "it_IT.UTF-8"}}, {"--frames", "10"}));
    EXPECT_EQ(Application::productName(), "Runner");
    EXPECT_EQ(Application::version(), "1.2.3");
    EXPECT_EQ(Application::platform(), RuntimePlatform::LinuxPlayer);
    EXPECT_EQ(Application::systemLanguage(), SystemLanguage::Italian);
    EXPECT_EQ(Application::isDebugBuild(), build::kDebug);
    EXPECT_EQ(Application::isPlaytest(), build::kPlaytest);
    EXPECT_FALSE(Application::isEditor());
    EXPECT_TRUE(Application::isPlaying());
    // -1 is the value before a rate is set.
    EXPECT_EQ(Application::targetFrameRate(), -1);
    EXPECT_EQ(Application::arguments(), (std::vector<std::string>{"--frames", "10"}));

    // The --language argument wins over LANG, which still says Italian, and zh_HK selects
    // Traditional Chinese. The --editor argument changes the platform as well as isEditor.
    Application::Configure(Config({{"LANG", "it_IT"}}, {"--editor", "--language", "zh_HK"}));
    EXPECT_TRUE(Application::isEditor());
    EXPECT_EQ(Application::platform(), RuntimePlatform::LinuxEditor);
    EXPECT_EQ(Application::systemLanguage(), SystemLanguage::ChineseTraditional);

    // With neither LANG nor --language given, the language falls back to English.
    ApplicationConfig phone = Config({});
    phone.platform = RuntimePlatform::Android;
    Application::Configure(phone);
    EXPECT_EQ(Application::platform(), RuntimePlatform::Android);
    EXPECT_EQ(Application::systemLanguage(), SystemLanguage::English);
}

TEST_F(ApplicationTest, DataFolderFollowsXdgAndIsMadeOnFirstUse) {
    const std::string xdg = m_folder + "/xdg";
    const std::string home = m_folder + "/home";
    Application::Configure(Config({{"XDG_DATA_HOME", xdg}, {"HOME", home}}));
    // This has to be checked before persistentDataPath is called, since asking for the path is
    // what makes the folder. Configure alone does not.
    EXPECT_FALSE(FileIO::FolderExists(xdg + "/Runner"));
    EXPECT_EQ(Application::persistentDataPath(), xdg + "/Runner");
    EXPECT_TRUE(FileIO::FolderExists(xdg + "/Runner"));
    ASSERT_TRUE(Application::dataFolder().WriteText("a.txt", "x"));
    EXPECT_TRUE(FileIO::FileExists(xdg + "/Runner/a.txt"));

    // A relative XDG_DATA_HOME is ignored, as the XDG rules say.
    for (const auto& env : {std::map<std::string, std::string>{{"XDG_DATA_HOME", "relative/dir"}, {"HOME", home}},
                            std::map<std::string, std::string>{{"HOME", home}}}) {
        // Both environments must lead to the same default under HOME, with the product name as the
        // last part of the path.
        Application::Configure(Config(env));
        EXPECT_EQ(Application::persistentDataPath(), home + "/.local/share/Runner");
    }
    EXPECT_TRUE(FileIO::FolderExists(home + "/.local/share/Runner"));
}

TEST_F(ApplicationTest, AssetPathsMapIntoTheContentRoot) {
    // Found from the executable up: the test programs lie in build/... under the checkout, whose
    // assets/ holds Scenes; the build tree's own "assets" folders (test and bench outputs) do not.
    Application::Configure(Config({}));
    EXPECT_EQ(Path::GetFileName(Application::dataPath()), "assets");
    EXPECT_TRUE(FileIO::FolderExists(Path::Combine(Application::dataPath(), "Scenes")));
    // Collects the candidates in the order they were tried. The search stops at the first match,
    // so the last entry is the folder that was chosen.
    std::vector<std::string> looked;
    EXPECT_EQ(Application::FindContentRoot("Runner", &looked), Application::dataPath());
    ASSERT_GE(looked.size(), 2u);
    EXPECT_EQ(Path::GetFileName(looked[0]), "assets");
    EXPECT_NE(looked[1].find("share/Runner/assets"), std::string::npos) << looked[1];
    EXPECT_EQ(looked.back(), Application::dataPath());

    ApplicationConfig c = Config({});
    // A content root given here replaces the search. The test does not create the folder, as the
    // checks below concern just the mapping of path text.
    c.contentRoot = m_folder + "/content";
    Application::Configure(c);
    EXPECT_EQ(Application::AssetPath("Assets/Levels/a.json"), m_folder + "/content/Levels/a.json");
    EXPECT_EQ(Application::AssetPath("Assets"), m_folder + "/content");
    // The prefix counts only as a whole path part: "Assetsx" merely begins with the same letters
    // and is returned unchanged, as is an absolute path.
    EXPECT_EQ(Application::AssetPath("Assetsx/a.json"), "Assetsx/a.json");
    EXPECT_EQ(Application::AssetPath("/abs/a.json"), "/abs/a.json");
}

TEST_F(ApplicationTest, OpensOnlyHttpAndHttpsAddresses) {
    Application::Configure(Config({}));
    // The scheme is matched without regard to case, and the address is handed on unaltered, with
    // its space and capitals, as the comparison with m_opened shows.
    const char* accepted[] = {"http://example.com", "https://example.com/a?b=c d", "HTTPS://EXAMPLE.COM"};
    const char* refused[] = {"",
                             "https://",
                             "ftp://example.com",
                             "file:///etc/passwd",
                             "javascript:alert(1)",
                             "mailto:a@b.c",
                             " http://example.com",
                             "httpx://example.com",
                             "example.com",
                             "-h",
                             "sms:123"};
    Log::Capture log;
    for (const char* url : accepted) EXPECT_TRUE(Application::OpenURL(url)) << url;
    for (const char* url : refused) {
        EXPECT_FALSE(Application::OpenURL(url)) << url;
        EXPECT_TRUE(log.Contains(LogLevel::Warning, std::string("refused \"") + url + "\"")) << url;
    }
    EXPECT_EQ(m_opened, (std::vector<std::string>{std::begin(accepted), std::end(accepted)}));
    // The count equals the number of refused addresses, so the accepted ones left no warning.
    EXPECT_EQ(log.Count(LogLevel::Warning), std::size(refused));
}

TEST_F(ApplicationTest, QuitRaisesTheFlagUntilReconfigured) {
    Application::Configure(Config({}));
    EXPECT_FALSE(Application::quitRequested());
    Application::SetTargetFrameRate(60);
    // Quit records the request and the exit code and then returns. The frame rate set before it
    // stays as it was.
    Application::Quit(3);
    EXPECT_TRUE(Application::quitRequested());
    EXPECT_EQ(Application::exitCode(), 3);
    EXPECT_EQ(Application::targetFrameRate(), 60);
    // Configuring again clears both the flag and the exit code, so an earlier quit does not carry
    // over.
    Application::Configure(Config({}));
    EXPECT_FALSE(Application::quitRequested());
    EXPECT_EQ(Application::exitCode(), 0);
}

}  // namespace
