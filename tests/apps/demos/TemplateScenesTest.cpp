// Scenes "template-core" and "template-level" played from their touch scripts, as a player sees
// them: the screens the taps lead to, the coins, the switches kept in the scene's own record, the
// levels in turn and the interstitial after the first levels.
#include <gtest/gtest.h>
#include <string>

#include "Corvane/Modules/MobileToolkit/Ads/AdManager.h"
#include "Corvane/Modules/MobileToolkit/GDPR/GDPRPrivacy.h"
#include "Corvane/Templates/Core/BaseCanvas.h"
#include "Corvane/Templates/Core/BaseData.h"
#include "Corvane/Templates/Core/BaseGameManager.h"
#include "Corvane/Templates/Core/Save.h"
#include "Corvane/Templates/Level/BaseData_Level.h"
#include "Corvane/Templates/Level/Snippets/CanvasLevel.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileIO.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneObjects.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"
#include "tests/apps/demos/DemoPlay.h"

namespace {

using namespace Corvane::Templates;
using engine::GameObject;

// The path is relative, so the tests must run from the directory that holds apps/. A failed read
// is reported with EXPECT because ASSERT cannot be used in a function that returns a value; the
// caller then gets an empty script.
std::string Script(const std::string& scene) {
    const auto text = engine::FileIO::ReadAllText("apps/demos/scenes/" + scene + "/play.txt");
    EXPECT_TRUE(text.Ok()) << scene << ": " << text.Error();
    return text.ValueOr({});
}

// The scene's own store, emptied, so the play starts from a first launch.
void FreshStore(const std::string& scene) {
    // The folder is chosen first so that DeleteAll empties this scene's store and no other.
    engine::PlayerPrefs::UseFolder(engine::Application::persistentDataPath() + "/" + scene);
    engine::PlayerPrefs::DeleteAll();
    Core::BaseData::SetInstance(nullptr);
}

// Only the part before the first slash is searched for globally; the rest is resolved from that
// root's transform. "Interface/InGame" becomes root "Interface" and child "InGame". The path needs
// a slash: without one, npos + 1 wraps to 0 and the root's own name is looked up beneath it. A
// missing object or canvas also counts as not shown.
bool Shown(const std::string& path) {
    const auto slash = path.find('/');
    GameObject* root = GameObject::Find(path.substr(0, slash));
    engine::Transform* t = root ? root->transform()->Find(path.substr(slash + 1)) : nullptr;
    auto* canvas = t ? t->gameObject()->GetComponent<Core::BaseCanvas>() : nullptr;
    return canvas && canvas->_Shown();
}

class TemplateScenes : public ::testing::Test {
protected:
    // Runs after the test body, when its local DemoPlay is already gone. It resets state that
    // outlives a test: the application configuration, the record instance and the save type.
    ~TemplateScenes() override {
        engine::Application::Reset();
        Core::BaseData::SetInstance(nullptr);
        Core::Save::ClearSaveType();
    }
    engine::Log::Capture log;
};

TEST_F(TemplateScenes, CorePlaysCoinsSettingsAndPrivacyAndKeepsTheSwitchesInItsOwnRecord) {
    engine::ApplicationConfig config;
    // Must be configured before DemoPlay is created, since the play starts under these settings.
    config.commandLine.editor = true;  // the debug keys
    engine::Application::Configure(config);
    FreshStore("template-core");
    {
        // The inner block ends the play before the store is read back. RunTo takes frame numbers
        // counted from the start of the play, so the numbers here are tied to the timing in
        // play.txt.
        demotest::DemoPlay play("template-core", Script("template-core"));
        play.RunTo(100);
        EXPECT_TRUE(Shown("Interface/InGame"));
        EXPECT_FALSE(Shown("Interface/Menu"));
        play.RunTo(250);
        // 100 earned, 100 spent, 100 more asked than held (the counter stops at 0), 100 earned.
        EXPECT_EQ(Core::BaseData::Instance()->Coins, 100);
        play.RunTo(330);
        EXPECT_EQ(GameObject::Find("Interface")
                      ->transform()
                      ->Find("Coins/Counter")
                      ->gameObject()
                      ->GetComponent<engine::Text>()
                      ->text(),
                  "100");
        // Settings opens over the menu, so both canvases count as shown at once.
        EXPECT_TRUE(Shown("Interface/Settings"));
        EXPECT_TRUE(Shown("Interface/Menu"));
        play.RunTo(520);
        EXPECT_FALSE(Core::BaseData::Instance()->Sounds);
        EXPECT_FALSE(Core::BaseData::Instance()->Haptics);
        EXPECT_NE(engine::FindObjectOfType<Corvane::GDPRPrivacy>(), nullptr);
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    }
    // The quit stored the scene's record in the scene's own folder.
    engine::PlayerPrefs::UseFolder(engine::Application::persistentDataPath() + "/template-core");
    const std::string saved = engine::PlayerPrefs::GetString("SAVE");
    EXPECT_NE(saved.find("<Data "), std::string::npos) << saved;
    EXPECT_NE(saved.find("<Sounds>false</Sounds>"), std::string::npos) << saved;
    EXPECT_NE(saved.find("<Coins>100</Coins>"), std::string::npos) << saved;
}

TEST_F(TemplateScenes, LevelPlaysThreeLevelsInTurnWithTheInterstitialOnceTheIndexPassesOne) {
    FreshStore("template-level");
    demotest::DemoPlay play("template-level", Script("template-level"));
    int closed = 0;
    // The handler writes to closed by reference, so closed is declared first and outlives the
    // subscription.
    auto sub = Corvane::AdManager::OnAdClosed.Subscribe([&](Corvane::AdType type) {
        if (type == Corvane::AdType::Interstitial) ++closed;
    });
    // Also checks that the previous level is gone: with no child, or with two levels side by side,
    // it answers "none" and the comparison fails.
    auto placed = [] {
        engine::Transform* levels = GameObject::Find("Levels")->transform();
        return levels->childCount() == 1 ? levels->GetChild(0)->gameObject()->name() : std::string("none");
    };
    auto label = [] {
        return GameObject::Find("Interface")
            ->transform()
            ->Find("Level/Text")
            ->gameObject()
            ->GetComponent<engine::Text>()
            ->text();
    };
    play.RunTo(20);
    EXPECT_EQ(placed(), "Level1(Clone)");
    EXPECT_EQ(label(), "LEVEL 1");
    play.RunTo(110);
    EXPECT_TRUE(Shown("Interface/Win"));
    play.RunTo(200);
    EXPECT_EQ(placed(), "Level2(Clone)");
    EXPECT_EQ(label(), "LEVEL 2");
    EXPECT_EQ(Core::BaseData::Instance()->Coins, 100);
    play.RunTo(300);
    EXPECT_TRUE(Shown("Interface/Lose"));
    play.RunTo(360);
    EXPECT_EQ(placed(), "Level2(Clone)");  // a retry places the same level
    // The second win makes the index 2, the first value above one. At frame 600 the label already
    // reads "LEVEL 3" but the ad has not been closed yet; that happens by frame 640.
    play.RunTo(600);
    EXPECT_EQ(closed, 0);
    EXPECT_EQ(label(), "LEVEL 3");
    play.RunTo(640);
    EXPECT_EQ(closed, 1);  // the fake interstitial, closed by its X
    play.RunTo(950);
    EXPECT_EQ(placed(), "Level1(Clone)");  // the fourth level is the first template again
    EXPECT_EQ(label(), "LEVEL 4");
    // The stored index is one less than the label, so "LEVEL 4" is index 3, which wraps round
    // three templates to the first. Indexes 2 and 3 each brought an interstitial, hence two
    // closed.
    EXPECT_EQ(Level::BaseData_Level::Instance()->Level, 3);
    EXPECT_EQ(closed, 2);
    EXPECT_EQ(Core::BaseGameManager::Instance()->CurrentState(), Core::State::MENU);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

}  // namespace
