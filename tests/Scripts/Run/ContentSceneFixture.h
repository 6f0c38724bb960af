#pragma once
// The game scene from content, woken up in the menu with the first hand-made level built, and a
// clock of 60 frames a second. Play() starts the run; Level(n) rebuilds on another hand-made
// level first, the way a return to the menu does.
#include <functional>
#include <gtest/gtest.h>

#include "Corvane/Modules/AudioManager/AudioManager.h"
#include "Scripts/Game/Frame/GameManager.h"
#include "Scripts/Game/GameTypes.h"
#include "Scripts/GameTemplate/StateManager.h"
#include "Scripts/Run/Character/CharacterModel.h"
#include "Scripts/Run/Cutting/CuttingObjectBehaviour.h"
#include "Scripts/Run/Level/LevelManager.h"
#include "engine/assets/ContentScenes.h"
#include "engine/assets/ContentService.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "tests/Scripts/Game/PrefsForTest.h"

namespace runtest {

inline constexpr float kContentFrame = 1.0f / 60.0f;

class ContentScene : public ::testing::Test {
protected:
    using State = Hollowmere::GameTemplate::State;

    ContentScene() {
        RegisterGameTypes();
        engine::Input::Reset();
        engine::Screen::SetSize(180, 320);
        engine::Screen::SetDpi(160.0f);
        Corvane::AudioManager::RecordedCalls() = {};
        m_Poll = world.phases().Add(engine::FramePhase::PollInput,
                                    [] { engine::Input::Poll(engine::Time::realtimeSinceStartupAsDouble()); });
        auto& content = world.Service<engine::ContentService>();
        content.UseContentRoot("assets");
        EXPECT_GE(engine::ContentScenes::AddScene(world.scenes(), content.assets(), "Game", "Scenes/Game.json"), 0);
        engine::SceneManager::LoadScene("Game");
        world.RunFrames(3, kContentFrame);
        game = GameManager::Instance();
        levels = Run::LevelManager::Instance();
        character = Run::CharacterModel::Instance();
        tool = character ? character->GetCuttingObjectBehaviour() : nullptr;
    }
    ~ContentScene() override { engine::Input::Reset(); }

    bool Loaded() const { return game && levels && character && tool && levels->CurrentLevelInfo(); }

    // Rebuilds the menu's level on the hand-made level with this 0-based index.
    void Level(int index) {
        game->data->level = index;
        levels->LoadLevel(State::MENU);
        world.RunFrames(2, kContentFrame);
    }
    void Play() {
        game->InGame();
        world.RunFrames(1, kContentFrame);
    }
    // Runs frames until done() or the time is up; false when the time ran out.
    bool RunUntil(const std::function<bool()>& done, float seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0f); ++frame) {
            if (done()) return true;
            world.RunFrames(1, kContentFrame);
        }
        return done();
    }
    float RunnerZ() const { return character->transform()->position().z; }
    State CurrentState() const { return Hollowmere::GameTemplate::StateManager::Instance()->currentState; }

    gametest::PrefsForTest prefs;
    engine::World world;
    GameManager* game = nullptr;
    Run::LevelManager* levels = nullptr;
    Run::CharacterModel* character = nullptr;
    Run::CuttingObjectBehaviour* tool = nullptr;

private:
    engine::Subscription m_Poll;
};

}  // namespace runtest
