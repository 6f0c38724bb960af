// The interface as content (assets/Prefabs/UI/Interface.json) in the game frame's scene: it
// loads without a complaint, and its buttons walk the chain as a player would.
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "Corvane/Modules/AudioManager/AudioManager.h"
#include "Corvane/Modules/ControlLibrary/SimpleGameControls.h"
#include "Corvane/Modules/MobileToolkit/Ads/AdManager.h"
#include "Corvane/Widgets/FloatingText/FloatingTextSpawner.h"
#include "Corvane/Widgets/RewardedAd/RewardedAdButton.h"
#include "Scripts/Coins/Coins.h"
#include "Scripts/Game/Audio/AudioEvents.h"
#include "Scripts/Game/Frame/GameManager.h"
#include "Scripts/Game/GameTypes.h"
#include "Scripts/Game/Interface/InterfaceManager.h"
#include "Scripts/Game/Vibration/VibrationManager.h"
#include "Scripts/GameTemplate/GameType.h"
#include "Scripts/Run/Cutting/CuttingObjectBehaviour.h"
#include "Scripts/Run/Level/LevelManager.h"
#include "Scripts/Run/Level/Library.h"
#include "Scripts/Run/Runway/MultiplierManager.h"
#include "engine/assets/ContentService.h"
#include "engine/assets/ScriptableObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/FramePhase.h"
#include "engine/scene/PhaseHooks.h"
#include "engine/scene/SceneObjects.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/SpriteSheet.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIWorld.h"
#include "tests/Scripts/Game/PrefsForTest.h"
#include "tests/support/ScriptedAds.h"

namespace {

using adtest::ScriptedAds;
using Corvane::AdManager;
using Hollowmere::GameTemplate::GameType;
using Hollowmere::GameTemplate::State;
using Hollowmere::GameTemplate::StateManager;

constexpr float kFrame = 1.0f / 64.0f;

class InterfaceContentTest : public ::testing::Test {
protected:
    InterfaceContentTest() : type(engine::ScriptableObject::CreateInstance<GameType>()) {
        ScriptedAds::Reset();
        RegisterGameTypes();
        engine::Screen::SetSize(720, 1280);
        world.Service<engine::ContentService>().UseContentRoot("assets");
        ScriptedAds::Install();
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
    ~InterfaceContentTest() override { ScriptedAds::Reset(); }

    engine::GameObject* At(const char* path) const {
        engine::Transform* t = interface->transform()->Find(path);
        EXPECT_NE(t, nullptr) << path;
        return t ? t->gameObject() : nullptr;
    }
    void Press(const char* path) { At(path)->GetComponent<engine::Button>()->Press(); }
    std::string TextAt(const char* path) const { return At(path)->GetComponent<engine::Text>()->text(); }
    // The object a tap at that screen point lands on (the topmost UI hit), or nullptr.
    engine::GameObject* TapTarget(engine::Vector2 point) const {
        std::vector<engine::RaycastResult> hits;
        engine::EventSystem::current()->RaycastAll(point, hits);
        return hits.empty() ? nullptr : hits.front().gameObject.Get();
    }
    bool Under(const engine::GameObject* go, const char* path) const {
        const engine::Transform* root = At(path)->transform();
        for (const engine::Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
            if (t == root) return true;
        return false;
    }
    static int Explosions() {
        int n = 0;
        for (const auto& p : Corvane::AudioManager::RecordedCalls().plays)
            n += p.audioEvent == static_cast<int>(AudioEvents::FinishLine_Explosion);
        return n;
    }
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
    // The inline coin of the reward texts comes from the interface's default sprite sheet.
    ASSERT_NE(engine::UIWorld::Current().defaultSpriteSheet(), nullptr);
    EXPECT_NE(engine::UIWorld::Current().defaultSpriteSheet()->Find("Coins"), nullptr);

    // The run, with a praise on a perfect cut.
    Corvane::SimpleGameControls::OnPress.Invoke({360.0f, 500.0f});
    Step();
    ASSERT_EQ(states->currentState, State::INGAME);
    EXPECT_TRUE(At("InGame")->activeSelf());
    Run::CuttingObjectBehaviour::OnCuttingGrassPerfectly.Invoke(2);
    // The praise rises from its spawner on a pooled label.
    const engine::Transform* praise = At("InGame/Praise2")->transform();
    ASSERT_EQ(At("InGame/Praise2")->GetComponent<Corvane::FloatingTextSpawner>()->pool()->BusyCount(), 1);
    const engine::Transform* label = nullptr;
    for (const engine::Transform* child : praise->children())
        if (child->gameObject()->activeSelf()) label = child;
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetComponent<engine::Text>()->text(), "PERFECT!");
    const float startY = label->position().y;
    Step(10);
    EXPECT_GT(label->position().y, startY);
    EXPECT_LT(label->GetComponent<engine::Text>()->color().a, 1.0f);

    // Won: the win screen offers both claims.
    game->Win();
    Step(2);  // shown, then its buttons start
    EXPECT_TRUE(At("Win")->activeSelf());
    EXPECT_FALSE(At("InGame")->activeSelf());
    EXPECT_EQ(At("Win/Ads/Claim/Multiplier")->GetComponent<engine::Text>()->text(), "x2");
    EXPECT_EQ(At("Win/Ads/Claim/Reward")->GetComponent<engine::Text>()->text(),
              "<sprite name=\xE2\x80\x9C"
              "Coins\xE2\x80\x9D> 200");
    EXPECT_EQ(At("Win/Claim/Next")->GetComponent<engine::Text>()->text(),
              "<sprite name=\xE2\x80\x9C"
              "Coins\xE2\x80\x9D> 100");
    EXPECT_TRUE(At("Win/Ads/Claim")->activeSelf());
    EXPECT_FALSE(At("Win/Ads/NoClaim")->activeSelf());

    // The doubled claim through the rewarded-ad button, then on to the next level.
    const int before = Coins::Balance();
    Press("Win/Ads/Claim");
    Step();
    EXPECT_EQ(Coins::Balance(), before + 200);
    // The progress screen towards the first piece: half-way after this level, then NEXT.
    EXPECT_TRUE(At("Progress/Content")->activeSelf());
    EXPECT_FALSE(At("Win")->activeSelf());
    Seconds(1.6f);
    EXPECT_EQ(At("Progress/Content/Percent")->GetComponent<engine::Text>()->text(), "50%");
    Press("Progress/Content/Next");
    Step();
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

// The win screen's readout of the run and its celebration, on two wins in a row with different
// pay and multipliers: the labels follow each win, the burst waits out its delay each time (the
// first one, cut short by the claim, has played out unseen by then), and neither covers the
// claims where the player taps them.
TEST_F(InterfaceContentTest, TheWinScreenShowsWhatTheRunEarnedAndCelebrates) {
    ASSERT_NE(interface, nullptr);
    Step(2);
    Corvane::AudioManager::RecordedCalls() = {};
    auto* runway = Run::MultiplierManager::Instance();
    ASSERT_NE(runway, nullptr);
    const std::vector<engine::ParticleSystem*> burst =
        At("WinConfetti")->GetComponentsInChildren<engine::ParticleSystem>(true);
    ASSERT_EQ(burst.size(), 3u);  // the starburst and its two cannons

    struct Win {
        int coinPerWin;
        float multiplier;
        const char* coins;
        const char* reached;
        const char* total;
    };
    const Win wins[] = {{250, 2.6f, "250", "x2.6", "650"}, {100, 1.4f, "100", "x1.4", "140"}};
    for (int i = 0; i < 2; ++i) {
        const Win& w = wins[i];
        SCOPED_TRACE(w.reached);
        game->m_CoinPerWin = w.coinPerWin;
        runway->m_MultiplierReached = w.multiplier;
        Corvane::SimpleGameControls::OnPress.Invoke({360.0f, 500.0f});
        ASSERT_EQ(states->currentState, State::INGAME);
        game->Win();
        Step(2);
        ASSERT_TRUE(At("Win")->activeSelf());
        EXPECT_EQ(TextAt("Win/Performance/Coins/Value"), w.coins);
        EXPECT_EQ(TextAt("Win/Performance/Multiplier/Value"), w.reached);
        EXPECT_EQ(TextAt("Win/Performance/Total/Value"), w.total);

        // The touch scripts' claim points still reach the claims through the readout.
        EXPECT_TRUE(Under(TapTarget({360.0f, 340.0f}), "Win/Claim"));
        EXPECT_TRUE(Under(TapTarget({360.0f, 520.0f}), "Win/Ads"));
        EXPECT_FALSE(Under(TapTarget({360.0f, 735.0f}), "Win/Performance"));

        // The burst keeps its delay, then goes off once, sound and all.
        Seconds(0.2f);
        EXPECT_EQ(Explosions(), i);
        for (const engine::ParticleSystem* fx : burst) EXPECT_EQ(fx->particleCount(), 0) << fx->gameObject()->name();
        Seconds(0.2f);
        EXPECT_EQ(Explosions(), i + 1);
        for (const engine::ParticleSystem* fx : burst) {
            EXPECT_TRUE(fx->isPlaying()) << fx->gameObject()->name();
            EXPECT_GT(fx->particleCount(), 0) << fx->gameObject()->name();
        }

        const int before = Coins::Balance();
        Press("Win/Claim");
        EXPECT_EQ(Coins::Balance(), before + std::stoi(w.total));
        Seconds(2.1f);  // the progress screen's fill
        Press("Progress/Content/Next");
        Step();
        ASSERT_EQ(states->currentState, State::MENU);
        Seconds(3.0f);  // a level's worth of waiting, and the start-gesture lock
    }
    EXPECT_EQ(Explosions(), 2);
    EXPECT_EQ(log.Count(engine::LogLevel::Error) + log.Count(engine::LogLevel::Warning), 0u);
}

TEST_F(InterfaceContentTest, WithNoVideoTheDoubledClaimIsNotOffered) {
    ScriptedAds::Scripted().rewardedReady = false;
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

// The back key (Escape on desktop) acts for the screen in front: it closes the shop and the
// settings panel, and does nothing in the menu.
TEST_F(InterfaceContentTest, TheBackKeyClosesTheShopAndTheSettingsAndLeavesTheMenuAlone) {
    ASSERT_NE(interface, nullptr);
    engine::Input::Reset();
    engine::Subscription poll =
        world.phases().Add(engine::FramePhase::PollInput, [this] { engine::Input::Poll(world.time().realtime); });
    auto back = [this] {
        engine::Input::Queue(engine::InputEvent::Key(engine::InputEvent::Type::KeyDown, engine::KeyCode::Escape));
        Step();
        engine::Input::Queue(engine::InputEvent::Key(engine::InputEvent::Type::KeyUp, engine::KeyCode::Escape));
        Step();
    };
    Step(2);
    Seconds(0.6f);
    back();
    Seconds(0.6f);
    EXPECT_EQ(states->currentState, State::MENU);
    EXPECT_TRUE(At("Menu")->activeSelf());

    Press("Menu/Shop");
    Step();
    ASSERT_EQ(states->currentState, State::SKIN);
    ASSERT_TRUE(At("Shop")->activeSelf());
    back();
    EXPECT_EQ(states->currentState, State::MENU);
    Seconds(0.6f);
    EXPECT_FALSE(At("Shop")->activeSelf());
    EXPECT_TRUE(At("Menu")->activeSelf());

    Press("Menu/Settings");
    Step();
    ASSERT_EQ(states->currentState, State::SETTINGS);
    back();
    Seconds(0.6f);
    EXPECT_FALSE(At("Settings")->activeSelf());
    EXPECT_EQ(states->currentState, State::MENU);
    EXPECT_EQ(log.Count(engine::LogLevel::Error) + log.Count(engine::LogLevel::Warning), 0u);
    engine::Input::Reset();
}

}  // namespace
