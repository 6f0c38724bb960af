// The interface as content (assets/Prefabs/UI/Interface.json) in the game frame's scene: it
// loads without a complaint, and its buttons walk the chain as a player would.
#include <gtest/gtest.h>

#include <memory>

#include "Corvane/Modules/ControlLibrary/SimpleGameControls.h"
#include "Corvane/Modules/MobileToolkit/Ads/AdManager.h"
#include "Corvane/Widgets/FloatingText/FloatingTextSpawner.h"
#include "Corvane/Widgets/RewardedAd/RewardedAdButton.h"
#include "Scripts/Coins/Coins.h"
#include "Scripts/Game/Frame/GameManager.h"
#include "Scripts/Game/GameTypes.h"
#include "Scripts/Game/Interface/InterfaceManager.h"
#include "Scripts/Game/Vibration/VibrationManager.h"
#include "Scripts/GameTemplate/GameType.h"
#include "Scripts/Run/Cutting/CuttingObjectBehaviour.h"
#include "Scripts/Run/Level/LevelManager.h"
#include "Scripts/Run/Level/Library.h"
#include "Scripts/Run/Seams/MultiplierManager.h"
#include "engine/assets/ContentService.h"
#include "engine/assets/ScriptableObject.h"
#include "engine/core/Log.h"
#include "engine/input/Screen.h"
#include "engine/scene/SceneObjects.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "tests/Scripts/Game/PrefsForTest.h"

namespace {

using Corvane::AdManager;
using Hollowmere::GameTemplate::GameType;
using Hollowmere::GameTemplate::State;
using Hollowmere::GameTemplate::StateManager;

constexpr float kFrame = 1.0f / 64.0f;

class InterfaceContentTest : public ::testing::Test {
protected:
    InterfaceContentTest() : type(engine::ScriptableObject::CreateInstance<GameType>()) {
        AdManager::ResetStandIn();
        RegisterGameTypes();
        engine::Screen::SetSize(720, 1280);
        world.Service<engine::ContentService>().UseContentRoot("assets");
        auto* prefab = dynamic_cast<engine::GameObject*>(
            world.Service<engine::ContentService>().assets().LoadAssetAtPath("Prefabs/UI/Interface.json"));
        EXPECT_NE(prefab, nullptr);

        engine::GameObject* root = engine::GameObject::Create("Game");
        root->SetActive(false);
        auto add = [root](const char* name) { return engine::GameObject::Create(name, root->transform()); };
        states = add("StateManager")->AddComponent<StateManager>();
        game = add("GameManager")->AddComponent<GameManager>();
        game->gameType = type.get();
        add("Library")->AddComponent<Run::Library>();
        auto* levels = add("LevelManager")->AddComponent<Run::LevelManager>();
        levels->SetCurrentLevelInfo(add("Level")->AddComponent<Run::LevelInfo>());
        add("CuttingTool")->AddComponent<Run::CuttingObjectBehaviour>();
        add("Runway")->AddComponent<Run::MultiplierManager>();
        add("Vibrations")->AddComponent<VibrationManager>();
        if (prefab) interface = engine::Instantiate(prefab, root->transform());
        root->SetActive(true);
    }
    ~InterfaceContentTest() override { AdManager::ResetStandIn(); }

    engine::GameObject* At(const char* path) const {
        engine::Transform* t = interface->transform()->Find(path);
        EXPECT_NE(t, nullptr) << path;
        return t ? t->gameObject() : nullptr;
    }
    void Press(const char* path) { At(path)->GetComponent<engine::Button>()->Press(); }
    void Step(int frames = 1) { world.RunFrames(frames, kFrame); }
    void Seconds(float s) { Step(static_cast<int>(s / kFrame) + 1); }

    gametest::PrefsForTest prefs;
    engine::Log::Capture log;
    engine::World world;
    std::unique_ptr<GameType> type;
    StateManager* states = nullptr;
    GameManager* game = nullptr;
    engine::GameObject* interface = nullptr;
};

TEST_F(InterfaceContentTest, TheScreensWalkTheChain) {
    ASSERT_NE(interface, nullptr);
    Step(2);
    EXPECT_EQ(log.Count(engine::LogLevel::Error) + log.Count(engine::LogLevel::Warning), 0u);
    ASSERT_EQ(game->GetGameType()->InterfaceManager(), InterfaceManager::Instance());
    EXPECT_TRUE(At("Menu")->activeSelf());
    EXPECT_TRUE(At("Menu/TapToPlay/Hint")->activeSelf());
    EXPECT_EQ(At("Menu/TapToPlay/Hint")->GetComponent<engine::Text>()->text(), "TAP TO PLAY");

    // The run, with a praise on a perfect cut.
    Corvane::SimpleGameControls::OnPress.Invoke({360.0f, 500.0f});
    Step();
    ASSERT_EQ(states->currentState, State::INGAME);
    EXPECT_TRUE(At("InGame")->activeSelf());
    Run::CuttingObjectBehaviour::OnCuttingGrassPerfectly.Invoke(2);
    ASSERT_EQ(At("InGame/Praise2")->GetComponent<Corvane::FloatingTextSpawner>()->Shown().size(), 1u);
    EXPECT_EQ(At("InGame/Praise2")->GetComponent<Corvane::FloatingTextSpawner>()->Shown()[0].Text, "PERFECT!");

    // Won: the win screen offers both claims.
    game->Win();
    Step(2);  // shown, then its buttons start
    EXPECT_TRUE(At("Win")->activeSelf());
    EXPECT_FALSE(At("InGame")->activeSelf());
    EXPECT_EQ(At("Win/Ads/Claim/Multiplier")->GetComponent<engine::Text>()->text(), "x2");
    EXPECT_EQ(At("Win/Ads/Claim/Reward")->GetComponent<engine::Text>()->text(), "<sprite name=\xE2\x80\x9C" "Coins\xE2\x80\x9D> 200");
    EXPECT_EQ(At("Win/Claim/Next")->GetComponent<engine::Text>()->text(), "<sprite name=\xE2\x80\x9C" "Coins\xE2\x80\x9D> 100");
    EXPECT_TRUE(At("Win/Ads/Claim")->activeSelf());
    EXPECT_FALSE(At("Win/Ads/NoClaim")->activeSelf());

    // The doubled claim through the rewarded-ad button, then on to the next level.
    const int before = Coins::Balance();
    Press("Win/Ads/Claim");
    Step();
    EXPECT_EQ(Coins::Balance(), before + 200);
    Seconds(1.0f);
    ASSERT_EQ(states->currentState, State::MENU);
    EXPECT_EQ(game->data->level, 1);
    Seconds(0.6f);  // the start-gesture lock of the second level

    // Lost and retried from the lose screen's button.
    Corvane::SimpleGameControls::OnPress.Invoke({360.0f, 500.0f});
    game->Lose();
    Step();
    EXPECT_TRUE(At("Lose")->activeSelf());
    Press("Lose/Retry");
    EXPECT_EQ(states->currentState, State::MENU);
    EXPECT_EQ(game->data->level, 1);

    // The settings open and close from their buttons.
    Seconds(0.6f);
    Press("Menu/Settings");
    Step();
    EXPECT_EQ(states->currentState, State::SETTINGS);
    EXPECT_TRUE(At("Settings")->activeSelf());
    Press("Settings/Close");
    Seconds(0.6f);
    EXPECT_FALSE(At("Settings")->activeSelf());
    EXPECT_EQ(log.Count(engine::LogLevel::Error) + log.Count(engine::LogLevel::Warning), 0u);
}

TEST_F(InterfaceContentTest, WithNoVideoTheDoubledClaimIsNotOffered) {
    AdManager::Scripted().rewardedReady = false;
    ASSERT_NE(interface, nullptr);
    Step(2);
    game->InGame();
    game->Win();
    Step(2);
    EXPECT_FALSE(At("Win/Ads/Claim")->activeSelf());
    EXPECT_TRUE(At("Win/Ads/NoClaim")->activeSelf());
    const int before = Coins::Balance();
    Press("Win/Claim");
    EXPECT_EQ(Coins::Balance(), before + 100);
}

}  // namespace
