// Scene "runner-demo" as a user plays it: standing left the character takes the left bend,
// stepping right it takes the right one of the three ways; the seeded level is the same track
// each time and the character starts it from the beginning.
#include <gtest/gtest.h>
#include <string>

#include "Corvane/Modules/BezierCurve/PathFollower.h"
#include "Tools/Demos/RunnerTemplate/DEMO_Character.h"
#include "Tools/Demos/RunnerTemplate/DEMO_LevelSpawner.h"
#include "apps/demos/DemoSetup.h"
#include "engine/app/AppWorld.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderDevices.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace {

using engine::GameObject;

// Tests steer this world through queued key events and read the chosen route back from the
// follower. The null device lets the frames run without a GPU.
class RunnerDemoScene : public ::testing::Test {
protected:
    // One frame runs before the lookups, and both named objects must exist by then because the
    // results are dereferenced at once. A missing component leaves a null pointer, which the test
    // asserts on.
    RunnerDemoScene() {
        engine::Graphics::SetDevice(engine::CreateNullDevice(engine::Vector2Int(9, 16)));
        engine::Screen::SetSize(720, 1280);
        engine::Input::Reset();
        demos::MakeDemoSetup("runner-demo").buildScene(app.world());
        app.RunFrame();
        GameObject* character = GameObject::Find("Character");
        follower = character->GetComponent<Corvane::PathFollower>();
        spawner = GameObject::Find("LevelSpawner")->GetComponent<Hollowmere::Demos::DEMO_LevelSpawner>();
    }
    ~RunnerDemoScene() override {
        engine::Input::Reset();
        app.world().Quit();
        engine::Graphics::Shutdown();
    }

    static void Key(engine::InputEvent::Type type, engine::KeyCode key) {
        engine::Input::Queue(engine::InputEvent::Key(type, key));
    }
    // Runs until the character has travelled `distance`.
    void RunTo(float distance) {
        // Stops on the first frame at or past the distance, so it can overshoot by one frame's
        // travel. The 2000-frame cap turns a stalled character into a failed expectation instead
        // of an endless loop.
        for (int i = 0; i < 2000 && follower->DistanceTravelled() < distance; ++i) app.RunFrame();
    }
    // The parent names the track piece and the path's own name the way through it, so a left bend
    // reads "Switch/LeftPath" where the default route reads "Switch/Path".
    std::string Followed() const {
        std::string names;
        for (const auto& p : follower->Paths())
            names += (names.empty() ? "" : " ") + p->transform()->parent()->gameObject()->name() + "/" +
                     p->gameObject()->name();
        return names;
    }

    engine::Log::Capture log;
    engine::AppWorld app;
    Corvane::PathFollower* follower = nullptr;
    Hollowmere::Demos::DEMO_LevelSpawner* spawner = nullptr;
};

TEST_F(RunnerDemoScene, TheSidePicksTheBendsAndTheSeededLevelRepeats) {
    ASSERT_TRUE(follower && spawner);
    EXPECT_EQ(Followed(), "Start/Path Straight/Path Switch/Path DoubleSwitch/Path Bump/Path End/Path");
    // The key has to be held while the character reaches the fork: Q up to distance 16 covers
    // Switch, then D up to 27 covers DoubleSwitch.
    Key(engine::InputEvent::Type::KeyDown, engine::KeyCode::Q);
    RunTo(16.0f);
    Key(engine::InputEvent::Type::KeyUp, engine::KeyCode::Q);
    Key(engine::InputEvent::Type::KeyDown, engine::KeyCode::D);
    RunTo(27.0f);
    Key(engine::InputEvent::Type::KeyUp, engine::KeyCode::D);
    EXPECT_EQ(Followed(), "Start/Path Straight/Path Switch/LeftPath DoubleSwitch/RightPath Bump/Path End/Path");

    spawner->SpawnProceduralLevel();
    const std::string seeded = Followed();
    // Read before another frame runs, so the spawn call itself must have put the character back at
    // the start.
    EXPECT_EQ(follower->DistanceTravelled(), 0.0f);
    app.RunFrame();
    EXPECT_EQ(GameObject::Find("HandmadeLevel"), nullptr) << "the hand-made level made way";
    spawner->SpawnProceduralLevel();
    EXPECT_EQ(Followed(), seeded);
    EXPECT_EQ(spawner->CurrentLevel()->gameObject()->name(), "Level_1");
    EXPECT_EQ(log.Count(engine::LogLevel::Warning) + log.Count(engine::LogLevel::Error), 0u);
}

}  // namespace
