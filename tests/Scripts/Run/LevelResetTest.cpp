// One session, several levels: the game scene keeps its runner, tool and camera rig from level
// to level. Whatever the last level left (the runner on the runway with its steering cut off and
// the tool shrunk away, a body fallen into a gap, the camera on a bridge rig, the runner aboard
// something of the level), the level built for the menu finds them as the scene woke them up, it
// stays in the menu until the run starts, and the next run runs the level from its start to its
// finish line.
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <string>

#include "Scripts/Game/Interface/InterfaceManager.h"
#include "Scripts/Run/Camera/CameraManager.h"
#include "Scripts/Run/Runway/MultiplierManager.h"
#include "Scripts/Run/Track/FinishLineBehaviour.h"
#include "engine/input/Input.h"
#include "tests/Scripts/Run/ContentSceneFixture.h"

namespace {

using engine::Quaternion;
using engine::Transform;
using engine::Vector3;
using State = Hollowmere::GameTemplate::State;

// What a level's end moves, as it stands.
struct Snapshot {
    Transform* runnerParent = nullptr;
    Vector3 runnerPosition;
    Quaternion runnerRotation;
    Vector3 bodyPosition;
    Quaternion bodyRotation;
    Vector3 holderPosition;
    Quaternion holderRotation;
    Vector3 toolScale;
    int bladeValue = 0;
    int bladeCount = 0;
    float bladeSize = 0.0f;
    Vector3 cameraPosition;
    Quaternion cameraRotation;
    Transform* cameraBodyParent = nullptr;
    Vector3 cameraBodyPosition;
    Quaternion cameraBodyRotation;
};

// One run from INGAME to the end of the level.
struct Outcome {
    State end = State::INGAME;
    float startZ = 0.0f;
    float finishLineZ = 0.0f;
    bool crossedFinishLine = false;
    float zAtFinishLine = 0.0f;
    float longestStep = 0.0f;  // the largest forward move of one frame before the finish line
    float leftmostX = 0.0f;
};

class LevelReset : public runtest::ContentScene {
protected:
    void SetUp() override {
        ASSERT_TRUE(Loaded());
        ui = InterfaceManager::Instance();
        camera = Run::CameraManager::Instance();
        ASSERT_NE(ui, nullptr);
        ASSERT_NE(camera, nullptr);
        start = Take();
    }

    Snapshot Take() const {
        Snapshot s;
        const Transform* runner = character->transform();
        s.runnerParent = runner->parent();
        s.runnerPosition = runner->position();
        s.runnerRotation = runner->rotation();
        const Transform* body = character->m_Character.Get();
        s.bodyPosition = body->localPosition();
        s.bodyRotation = body->localRotation();
        const Transform* holder = character->CuttingObject();
        s.holderPosition = holder->localPosition();
        s.holderRotation = holder->localRotation();
        s.toolScale = tool->transform()->localScale();
        s.bladeValue = tool->m_BladeValue;
        s.bladeCount = tool->GetMultiBladeManager()->BladeCount();
        s.bladeSize = tool->BladeSizeValue();
        s.cameraPosition = camera->transform()->position();
        s.cameraRotation = camera->transform()->localRotation();
        const Transform* cameraBody = camera->m_MainCamera.Get();
        s.cameraBodyParent = cameraBody->parent();
        s.cameraBodyPosition = cameraBody->localPosition();
        s.cameraBodyRotation = cameraBody->localRotation();
        return s;
    }

    static void ExpectSame(Vector3 now, Vector3 then, const char* what) {
        EXPECT_LT(Vector3::Distance(now, then), 1e-3f)
            << what << ": (" << now.x << ", " << now.y << ", " << now.z << ") instead of (" << then.x << ", " << then.y
            << ", " << then.z << ")";
    }
    static void ExpectSame(Quaternion now, Quaternion then, const char* what) {
        EXPECT_LT(Quaternion::Angle(now, then), 0.01f) << what;
    }

    // The runner, the tool and the camera rig as the scene woke them up.
    void ExpectAtStart() const {
        const Snapshot now = Take();
        EXPECT_EQ(now.runnerParent, start.runnerParent);
        ExpectSame(now.runnerPosition, start.runnerPosition, "runner");
        ExpectSame(now.runnerRotation, start.runnerRotation, "runner rotation");
        ExpectSame(now.bodyPosition, start.bodyPosition, "body");
        ExpectSame(now.bodyRotation, start.bodyRotation, "body rotation");
        ExpectSame(now.holderPosition, start.holderPosition, "tool holder");
        ExpectSame(now.holderRotation, start.holderRotation, "tool holder rotation");
        ExpectSame(now.toolScale, start.toolScale, "tool scale");
        EXPECT_EQ(now.bladeValue, start.bladeValue);
        EXPECT_EQ(now.bladeCount, start.bladeCount);
        EXPECT_FLOAT_EQ(now.bladeSize, start.bladeSize);
        ExpectSame(now.cameraPosition, start.cameraPosition, "camera rig");
        ExpectSame(now.cameraRotation, start.cameraRotation, "camera rig rotation");
        EXPECT_EQ(now.cameraBodyParent, start.cameraBodyParent);
        ExpectSame(now.cameraBodyPosition, start.cameraBodyPosition, "camera body");
        ExpectSame(now.cameraBodyRotation, start.cameraBodyRotation, "camera body rotation");

        EXPECT_FALSE(character->IsDying());
        EXPECT_TRUE(character->m_CheckGround);
        EXPECT_FALSE(character->m_IsHelicopterEndLevel);
        const Run::MoveForward* forward = character->m_MoveForward.Get();
        EXPECT_EQ(forward->RawCurrentForwardSpeed(), 0.0f);
        EXPECT_FALSE(forward->CanMove());
        const Run::MoveLateral* lateral = character->m_MoveLateral.Get();
        EXPECT_EQ(lateral->TargetPosX(), 0.0f);
        EXPECT_FALSE(lateral->CanMove());
        const engine::Animator* animator = character->m_CharacterView.Get()->m_Animator.Get();
        EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
        EXPECT_EQ(tool->BladeValueInFinishLine(), 0);
        EXPECT_EQ(tool->PendingPoints(), 0);
        EXPECT_EQ(tool->PerfectStreak(), 0);
        EXPECT_FALSE(tool->IsCutting());
        EXPECT_FALSE(tool->IsAnimating());
        EXPECT_TRUE(tool->IsVulnerable());
        EXPECT_EQ(tool->GetMultiBladeManager()->m_EndBladeAddValue, 0.0f);
        EXPECT_EQ(camera->CurrentTargetType(), Run::TargetType::Default);
    }

    // From the end screen to the menu through the interface, until the menu's level is built.
    void BackToMenu(bool next) {
        engine::Handle<Run::LevelInfo> old = levels->CurrentLevelInfo();
        if (next)
            ui->NextLevel();
        else
            ui->RetryLevel();
        const bool rebuilt =
            RunUntil([&] { return levels->CurrentLevelInfo() && levels->CurrentLevelInfo() != old.Get(); }, 2.0f);
        ASSERT_TRUE(rebuilt) << "no level was built for the menu";
        ASSERT_EQ(CurrentState(), State::MENU);
    }

    // Waits in the menu: nothing may start before the run does.
    void StayInMenu(float seconds) {
        world.RunFrames(static_cast<int>(seconds * 60.0f), runtest::kContentFrame);
        EXPECT_EQ(CurrentState(), State::MENU);
        EXPECT_FALSE(levels->CharacterReachFinishLine());
    }

    // Starts the run and plays it to the end of the level (or `until`), with a drag to the left
    // and back in its first second when `steer`.
    Outcome RunLevel(bool steer, const std::function<bool()>& until = {}) {
        Outcome out;
        const Run::FinishLineBehaviour* finish =
            levels->CurrentLevelInfo()->gameObject()->GetComponentInChildren<Run::FinishLineBehaviour>();
        if (!finish) {
            ADD_FAILURE() << "the level has no finish line";
            return out;
        }
        out.finishLineZ = finish->transform()->position().z;
        out.startZ = RunnerZ();
        Play();
        float lastZ = RunnerZ();
        int frame = 0;
        engine::Vector2 finger(90.0f, 160.0f);
        auto touch = [&finger](engine::InputEvent::Type type) {
            engine::Input::Queue(engine::InputEvent::Touch(type, 0, finger));
        };
        RunUntil(
            [&] {
                ++frame;
                if (steer) {
                    if (frame == 10) touch(engine::InputEvent::Type::TouchDown);
                    if (frame > 12 && frame <= 32) {
                        finger.x += frame <= 22 ? -4.0f : 4.0f;
                        touch(engine::InputEvent::Type::TouchMove);
                    }
                    if (frame == 34) touch(engine::InputEvent::Type::TouchUp);
                }
                out.leftmostX = std::min(out.leftmostX, character->transform()->position().x);
                if (!out.crossedFinishLine) {
                    out.longestStep = std::max(out.longestStep, RunnerZ() - lastZ);
                    if (levels->CharacterReachFinishLine()) {
                        out.crossedFinishLine = true;
                        out.zAtFinishLine = RunnerZ();
                    }
                }
                lastZ = RunnerZ();
                return CurrentState() != State::INGAME || (until && until());
            },
            60.0f);
        out.end = CurrentState();
        return out;
    }

    // The run went from the start along the track to the finish line, without a leap.
    void ExpectRanToTheFinishLine(const Outcome& out) const {
        EXPECT_NEAR(out.startZ, start.runnerPosition.z, 1e-3f);
        ASSERT_TRUE(out.crossedFinishLine);
        EXPECT_GT(out.finishLineZ, out.startZ + 10.0f);
        EXPECT_NEAR(out.zAtFinishLine, out.finishLineZ, 3.0f);
        EXPECT_LT(out.longestStep, 1.0f);  // 8 units a second at 60 frames a second, faster in a hop
    }

    InterfaceManager* ui = nullptr;
    Run::CameraManager* camera = nullptr;
    Snapshot start;
};

TEST_F(LevelReset, AWonLevelLeavesTheNextLevelToBeRunFromTheStart) {
    const Outcome first = RunLevel(false);
    ASSERT_EQ(first.end, State::WIN);
    ExpectRanToTheFinishLine(first);
    world.RunFrames(30, runtest::kContentFrame);
    // What the win leaves: the runner over the runway, the tool shrunk away.
    EXPECT_GT(RunnerZ(), first.finishLineZ);
    EXPECT_LT(tool->transform()->localScale().x, 0.01f);

    BackToMenu(true);
    EXPECT_EQ(levels->LevelIndex(), 2);
    ExpectAtStart();
    StayInMenu(1.0f);
    ExpectAtStart();

    // The second run: steered (the landing on the runway had cut the steering off), run to its
    // finish line and won on the new level's own runway.
    const Outcome second = RunLevel(true);
    EXPECT_LT(second.leftmostX, -0.1f);
    ExpectRanToTheFinishLine(second);
    ASSERT_EQ(second.end, State::WIN);
    const Run::MultiplierManager* runway = Run::MultiplierManager::Instance();
    ASSERT_NE(runway, nullptr);
    EXPECT_TRUE(runway->transform()->IsChildOf(levels->CurrentLevelInfo()->transform()));
    EXPECT_GE(runway->MultiplierReached(), 1.0f);
}

// Three losses in a row, each retried from the lose screen: a fall off the track (the ground
// check's fatal fall, the body thrown down), a loss through the game manager on the bridge rig,
// and one while the runner rides as a child of the level (as on a raft); each retry runs, and
// the last one is run to its win.
TEST_F(LevelReset, ARetryAfterALossRunsTheSameLevelFromTheStart) {
    const int index = levels->LevelIndex();
    struct Loss {
        const char* name;
        std::function<void()> lose;
    };
    const Loss losses[] = {
        {"a fall off the track",
         [this] {
             Vector3 p = character->transform()->position();
             p.z = 1000.0f;  // nothing below
             character->transform()->SetPosition(p);
         }},
        {"the game manager on the bridge rig",
         [this] {
             camera->ChangeTarget(Run::TargetType::Bridge, true);
             game->Lose();
         }},
        {"aboard something of the level",
         [this] {
             character->transform()->SetParent(levels->CurrentLevelInfo()->transform(), true);
             game->Lose();
         }},
    };
    engine::Handle<Run::CharacterModel> runner = character;
    for (const Loss& loss : losses) {
        SCOPED_TRACE(loss.name);
        float played = 0.0f;
        const Outcome out = RunLevel(false, [&played] { return (played += runtest::kContentFrame) >= 2.5f; });
        ASSERT_EQ(out.end, State::INGAME) << "the level ended before the loss";
        EXPECT_GT(RunnerZ(), out.startZ + 5.0f) << "the runner did not run";
        loss.lose();
        ASSERT_TRUE(RunUntil([this] { return CurrentState() == State::LOSE; }, 3.0f));
        world.RunFrames(30, runtest::kContentFrame);

        BackToMenu(false);
        ASSERT_TRUE(runner) << "the runner went with the level";
        EXPECT_EQ(levels->LevelIndex(), index);
        ExpectAtStart();
        StayInMenu(1.0f);
        ExpectAtStart();
    }
    const Outcome run = RunLevel(false);
    ExpectRanToTheFinishLine(run);
    EXPECT_EQ(run.end, State::WIN);
}

}  // namespace
