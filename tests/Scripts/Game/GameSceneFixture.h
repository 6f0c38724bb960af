#pragma once
// The game scene built in code: the frame's singletons and the run's stand-ins under one root
// that is switched on at once (as a loaded scene wakes up), with a manual clock whose frames
// poll injected touches, and every stand-in's record cleared.
#include <gtest/gtest.h>
#include <memory>
#include <vector>

#include "Corvane/Modules/AudioManager/AudioManager.h"
#include "Corvane/Modules/ControlLibrary/ControlManager.h"
#include "Corvane/Modules/MobileToolkit/Analytics/CvxAnalytics.h"
#include "Corvane/Modules/MobileToolkit/Analytics/RecordingAnalyticsPlatform.h"
#include "Corvane/Modules/MobileToolkit/GameAnalytics/GameAnalytics.h"
#include "Corvane/Modules/MobileToolkit/Native/Standalone/Dialogs.h"
#include "Scripts/Game/Frame/GameManager.h"
#include "Scripts/Game/Interface/InterfaceManager.h"
#include "Scripts/Game/Vibration/VibrationManager.h"
#include "Scripts/GameTemplate/GameType.h"
#include "Scripts/Run/Cutting/CuttingObjectBehaviour.h"
#include "Scripts/Run/Level/LevelManager.h"
#include "Scripts/Run/Level/Library.h"
#include "Scripts/Run/Runway/MultiplierManager.h"
#include "engine/assets/ScriptableObject.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/platform/Haptics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "tests/Scripts/Game/PrefsForTest.h"

namespace gametest {

using Hollowmere::GameTemplate::GameType;
using Hollowmere::GameTemplate::State;
using Hollowmere::GameTemplate::StateManager;

inline constexpr float kFrame = 1.0f / 64.0f;

using AnalyticsEvent = Corvane::RecordingAnalyticsPlatform::Event;

// The one analytics platform of a game test: it records what the game sends.
inline Corvane::RecordingAnalyticsPlatform*& AnalyticsRecorder() {
    static Corvane::RecordingAnalyticsPlatform* recorder = nullptr;
    return recorder;
}
inline std::vector<AnalyticsEvent>& AnalyticsEvents() { return AnalyticsRecorder()->events; }

inline void ClearStandIns() {
    Corvane::AudioManager::RecordedCalls() = {};
    auto recorder = std::make_unique<Corvane::RecordingAnalyticsPlatform>();
    AnalyticsRecorder() = recorder.get();
    std::vector<std::unique_ptr<Corvane::AnalyticsPlatform>> platforms;
    platforms.push_back(std::move(recorder));
    Corvane::CvxAnalytics::UsePlatforms(std::move(platforms));
    if (engine::World::TryCurrent()) engine::FakeGameAnalytics::Current().ClearEvents();
    Corvane::Standalone::Dialogs::ResetRecords();
    engine::Haptics::ClearCalls();
}

// The kinds of the one-shot haptics that reached the platform, in order.
inline std::vector<HapticType> OneShotHaptics() {
    std::vector<HapticType> kinds;
    for (const engine::HapticCall& c : engine::Haptics::Calls())
        if (c.kind == engine::HapticCall::Kind::OneShot) kinds.push_back(c.type);
    return kinds;
}

inline int StopsOfContinuousHaptic() {
    int stops = 0;
    for (const engine::HapticCall& c : engine::Haptics::Calls())
        stops += c.kind == engine::HapticCall::Kind::StopContinuous;
    return stops;
}

class GameSceneTest : public ::testing::Test {
protected:
    GameSceneTest() : type(engine::ScriptableObject::CreateInstance<GameType>()) {
        ClearStandIns();
        engine::Input::Reset();
        engine::Screen::SetDpi(160.0f);
        m_Poll = world.phases().Add(engine::FramePhase::PollInput,
                                    [] { engine::Input::Poll(engine::Time::realtimeSinceStartupAsDouble()); });
    }
    ~GameSceneTest() override {
        engine::Input::Reset();
        ClearStandIns();
    }

    struct Options {
        bool withGameType = true;
        State startingState = State::MENU;
    };

    // Builds and wakes the scene; the first frame (Starts) is left to the test.
    void BuildScene(Options options) {
        engine::GameObject* root = engine::GameObject::Create("Game");
        root->SetActive(false);
        auto add = [root](const char* name) { return engine::GameObject::Create(name, root->transform()); };
        states = add("StateManager")->AddComponent<StateManager>();
        game = add("GameManager")->AddComponent<GameManager>();
        if (options.withGameType) game->gameType = type.get();
        game->m_StartingState = options.startingState;
        // After the game manager in the scene, yet its Start comes first.
        ui = add("InterfaceManager")->AddComponent<InterfaceManager>();
        library = add("Library")->AddComponent<Run::Library>();
        library->ShowRateDialogDelay = 1.5f;
        levels = add("LevelManager")->AddComponent<Run::LevelManager>();
        level = add("Level")->AddComponent<Run::LevelInfo>();
        levels->SetCurrentLevelInfo(level);
        tool = add("CuttingTool")->AddComponent<Run::CuttingObjectBehaviour>();
        tool->SetEnabled(false);  // only its finish-line value is read here: no idle sound
        runway = add("Runway")->AddComponent<Run::MultiplierManager>();
        vibrations = add("Vibrations")->AddComponent<VibrationManager>();
        root->SetActive(true);
    }
    void BuildScene() { BuildScene(Options{}); }

    void Step(int frames = 1) { world.RunFrames(frames, kFrame); }
    static void Touch(engine::InputEvent::Type type, int finger, engine::Vector2 p) {
        engine::Input::Queue(engine::InputEvent::Touch(type, finger, p));
    }

    PrefsForTest prefs;
    engine::World world;
    std::unique_ptr<GameType> type;
    StateManager* states = nullptr;
    GameManager* game = nullptr;
    InterfaceManager* ui = nullptr;
    Run::Library* library = nullptr;
    Run::LevelManager* levels = nullptr;
    Run::LevelInfo* level = nullptr;
    Run::CuttingObjectBehaviour* tool = nullptr;
    Run::MultiplierManager* runway = nullptr;
    VibrationManager* vibrations = nullptr;

private:
    engine::Subscription m_Poll;
};

}  // namespace gametest
