// The runner demo's parts: side-stepping with Q and D, the path switchers by side position,
// and the spawner's seeded level.
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

#include "Corvane/Modules/BezierCurve/BezierPath.h"
#include "Scripts/Run/Level/LevelBrick.h"
#include "Tools/Demos/RunnerTemplate/DEMO_Character.h"
#include "Tools/Demos/RunnerTemplate/DEMO_CharacterFollower.h"
#include "Tools/Demos/RunnerTemplate/DEMO_DoublePathSwitcher.h"
#include "Tools/Demos/RunnerTemplate/DEMO_LevelSpawner.h"
#include "Tools/Demos/RunnerTemplate/DEMO_PathSwitcher.h"
#include "Tools/Demos/RunnerTemplate/RunnerTemplateDemoTypes.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace {

using namespace Hollowmere::Demos;
using engine::GameObject;
using engine::Handle;
using engine::Vector3;
using Paths = std::vector<Handle<Corvane::BezierPath>>;

constexpr float kFrame = 1.0f / 60.0f;

// A straight path along z from 0 to 3 at the given x. The object's name is what the switcher tests
// later compare.
Corvane::BezierPath* PathAt(const std::string& name, float x) {
    auto* path = GameObject::Create(name)->AddComponent<Corvane::BezierPath>();
    path->m_BezierCurve.m_Points = {Vector3(x, 0, 0), Vector3(x, 0, 1), Vector3(x, 0, 2), Vector3(x, 0, 3)};
    return path;
}

// One level with one piece and one path, plus a character whose body carries the follower and
// whose child carries the collider and the side position. The tests start after one frame has run,
// with the character already following the path called Own.
class RunnerDemo : public ::testing::Test {
protected:
    RunnerDemo() {
        RegisterRunnerTemplateDemoTypes();
        engine::Input::Reset();
        poll = world.phases().Add(engine::FramePhase::PollInput,
                                  [] { engine::Input::Poll(engine::Time::realtimeSinceStartupAsDouble()); });
        // A piece with one path in a level, and a character following the level's paths.
        GameObject* level = GameObject::Create("Level");
        builder = level->AddComponent<Run::LevelBuilder>();
        GameObject* piece = GameObject::Create("Piece", level->transform());
        brick = piece->AddComponent<Run::LevelBrick>();
        own = PathAt("Own", 0);
        brick->m_Paths = {own};
        builder->m_LevelBricks = {brick};
        // Called after the piece and its path are in place, since the builder gathers its paths
        // from the pieces it has been given.
        builder->BuildPath();
        GameObject* body = GameObject::Create("Character");
        body->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
        follower = body->AddComponent<Corvane::PathFollower>();
        character = body->AddComponent<DEMO_Character>();
        character->m_PathFollower = follower;
        character->m_LevelBuilder = builder;
        GameObject* child = GameObject::Create("Visual", body->transform());
        character->m_Child = child->transform();
        collider = child->AddComponent<engine::SphereCollider>();
        // Lets the components start, after which the follower is active on the builder's paths.
        Step();
    }
    ~RunnerDemo() override { engine::Input::Reset(); }

    void Step(int frames = 1) { world.RunFrames(frames, kFrame); }
    // The side position is the child's local x; the body itself is left where it is.
    void SetSide(float x) { character->m_Child->SetLocalPosition(Vector3(x, 0, 0)); }

    // Declared before the subscription, so it is destroyed after it and the poll hook is removed
    // while the world still exists.
    engine::World world;
    engine::Log::Capture log;
    engine::Subscription poll;
    Run::LevelBuilder* builder = nullptr;
    Run::LevelBrick* brick = nullptr;
    Corvane::BezierPath* own = nullptr;
    Corvane::PathFollower* follower = nullptr;
    DEMO_Character* character = nullptr;
    engine::SphereCollider* collider = nullptr;
};

TEST_F(RunnerDemo, QAndDSideStepWithinTheClampAndDWins) {
    EXPECT_TRUE(follower->IsActive());
    EXPECT_EQ(follower->Paths(), Paths{own});
    engine::Input::Queue(engine::InputEvent::Key(engine::InputEvent::Type::KeyDown, engine::KeyCode::Q));
    // Six frames are 0.1 s and move the child by 0.5, a side speed of 5 units a second.
    Step(6);
    EXPECT_NEAR(character->CurrentXLocalPosition(), -0.5f, 1e-4f);
    engine::Input::Queue(engine::InputEvent::Key(engine::InputEvent::Type::KeyDown, engine::KeyCode::D));
    // Q is still down. D wins, so 0.2 s at 5 units a second brings the child from -0.5 to 0.5.
    Step(12);
    EXPECT_NEAR(character->CurrentXLocalPosition(), 0.5f, 1e-4f) << "with both held, D";
    engine::Input::Queue(engine::InputEvent::Key(engine::InputEvent::Type::KeyUp, engine::KeyCode::Q));
    // D stays held for a full second, which would reach 5.5 without the clamp. The clamp stops it
    // at exactly 2, hence the comparison without a tolerance.
    Step(60);
    EXPECT_EQ(character->CurrentXLocalPosition(), 2.0f);
}

// Which paths the character follows after entering each switcher at a side position.
struct SwitchCase {
    float side;
    const char* single;  // after DEMO_PathSwitcher
    const char* twoWay;  // after DEMO_DoublePathSwitcher
    friend void PrintTo(const SwitchCase& c, std::ostream* os) { *os << "side " << c.side; }
};
// RunnerDemo is already a test fixture, so the parameter comes in through WithParamInterface;
// TestWithParam would bring a second Test base.
class Switchers : public RunnerDemo, public ::testing::WithParamInterface<SwitchCase> {
protected:
    // Joins the names of the followed paths with spaces, so that one string comparison checks both
    // which paths are followed and their order.
    std::string Followed() const {
        std::string names;
        for (const auto& p : follower->Paths()) names += (names.empty() ? "" : " ") + p->gameObject()->name();
        return names;
    }
};

TEST_P(Switchers, TheSidePositionPicksThePaths) {
    const SwitchCase& c = GetParam();
    SetSide(c.side);
    auto* single = brick->gameObject()->AddComponent<DEMO_PathSwitcher>();
    single->m_LevelBrick = brick;
    single->m_SecondPaths = {PathAt("Left", -1)};
    // Gives the new switcher a frame to start before it is triggered.
    Step();
    // The trigger is called directly with the child's collider, so the result depends on the side
    // position and not on physics moving the character into the piece.
    single->OnTriggerEnter(*collider);
    EXPECT_EQ(Followed(), c.single);

    // Puts the starting path back, as the first switcher may have changed it. Otherwise its choice
    // could be mistaken for the second one's.
    follower->SetPaths({own});
    auto* two = brick->gameObject()->AddComponent<DEMO_DoublePathSwitcher>();
    two->m_LevelBrick = brick;
    two->m_SecondPaths = {PathAt("Right", 1)};
    two->m_ThirdPaths = {PathAt("FarLeft", -2)};
    Step();
    two->OnTriggerEnter(*collider);
    EXPECT_EQ(Followed(), c.twoWay);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
}

// The values sit around the limits. The single switcher changes path for sides below 0 and keeps
// Own at 0 itself. The two-way one keeps Own from -1 to 1, both ends included, and changes beyond
// them: -1.5 gives FarLeft and 1.2 gives Right.
INSTANTIATE_TEST_SUITE_P(Sides, Switchers,
                         ::testing::Values(SwitchCase{-1.5f, "Left", "FarLeft"}, SwitchCase{-1.0f, "Left", "Own"},
                                           SwitchCase{-0.2f, "Left", "Own"}, SwitchCase{0.0f, "Own", "Own"},
                                           SwitchCase{1.0f, "Own", "Own"}, SwitchCase{1.2f, "Own", "Right"}));

TEST_F(RunnerDemo, TheSeededLevelIsTheSameEveryTimeAndTheCharacterFollowsIt) {
    auto* spawner = GameObject::Create("Spawner")->AddComponent<DEMO_LevelSpawner>();
    auto* creator = spawner->gameObject()->AddComponent<Run::ProceduralGeneration::LevelCreator>();
    spawner->m_LevelCreator = creator;
    // The template and the pieces below are created detached, as sources for the creator rather
    // than as objects standing in the world.
    GameObject* root = GameObject::CreateDetached("Template");
    auto* info = root->AddComponent<Run::ProceduralGeneration::LevelInfo>();
    info->LevelBuilder = root->AddComponent<Run::LevelBuilder>();
    creator->m_LevelTemplate = info;
    // Each brick type gets three pieces with their own name and length (end at z = 2, 3 or 4). A
    // different choice of pieces therefore shows in the names, and often in the positions too.
    for (auto type : {Run::LevelBrickType::Start, Run::LevelBrickType::Grass, Run::LevelBrickType::Bumper,
                      Run::LevelBrickType::End}) {
        Run::ProceduralGeneration::LevelCreator::BrickData data;
        data.m_Type = type;
        for (int k = 0; k < 3; ++k) {
            GameObject* piece =
                GameObject::CreateDetached("P" + std::to_string(static_cast<int>(type)) + std::to_string(k));
            auto* b = piece->AddComponent<Run::LevelBrick>();
            b->m_LevelBrickType = type;
            b->m_EndBrickPosition = Vector3(0, 0, 2.0f + static_cast<float>(k));
            b->m_Paths = {piece->AddComponent<Corvane::BezierPath>()};
            data.m_Bricks.emplace_back(piece);
        }
        creator->m_BricksData.push_back(data);
    }
    Step();
    // Writes the level as "name@z" for each piece in order, so two levels compare equal only if
    // they have the same pieces at the same depths.
    auto describe = [&] {
        std::string out;
        for (const auto& b : creator->LevelBricks())
            out += b->gameObject()->name() + "@" + std::to_string(b->transform()->position().z) + " ";
        return out;
    };
    spawner->SpawnProceduralLevel();
    const std::string first = describe();
    // A handle, because the object is expected to be gone later; a plain pointer could not be
    // asked whether it still exists.
    engine::Handle<GameObject> firstLevel(spawner->CurrentLevel()->gameObject());
    EXPECT_EQ(follower->Paths(), spawner->CurrentLevel()->LevelBuilder->Paths());
    Step();
    spawner->SpawnProceduralLevel();
    EXPECT_EQ(describe(), first);
    // Read before another frame runs, so any distance left over from the first level would show
    // here.
    EXPECT_EQ(follower->DistanceTravelled(), 0.0f) << "from the new level's start";
    // The old level is checked after a frame has run, not straight after the second spawn.
    Step();
    EXPECT_FALSE(firstLevel.Get()) << "the level before goes";
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

// The camera keeps its rest offset and rotation in the target's frame: it lags while the target
// moves or turns and settles back behind it.
TEST_F(RunnerDemo, TheFollowCameraSettlesBehindAMovingTurningTarget) {
    GameObject* target = GameObject::Create("Target");
    GameObject* cameraObject = GameObject::Create("Camera");
    cameraObject->transform()->SetPositionAndRotation(Vector3(0, 5, -8), engine::Quaternion::Euler(20, 0, 0));
    auto* camera = cameraObject->AddComponent<DEMO_CharacterFollower>();
    camera->m_Target = target->transform();
    for (float* smoothing : {&camera->m_MoveXSmoothing, &camera->m_MoveYSmoothing, &camera->m_MoveZSmoothing,
                             &camera->m_RotationSmoothing})
        *smoothing = 0.2f;
    // The camera takes its rest offset during this frame. The target is still at the origin, so
    // the offset equals the camera's own position.
    Step();
    EXPECT_EQ(camera->InitialOffset(), Vector3(0, 5, -8));

    // The expected place is the rest offset turned by the target's rotation and added to its
    // position; the rest rotation is turned the same way. The angle may be off by ten times the
    // distance tolerance, so 0.01 allows 0.1.
    auto settled = [&](float tolerance) {
        const engine::Quaternion r = target->transform()->rotation();
        const Vector3 expected = target->transform()->position() + r * Vector3(0, 5, -8);
        EXPECT_LT(Vector3::Distance(cameraObject->transform()->position(), expected), tolerance);
        EXPECT_LT(
            engine::Quaternion::Angle(cameraObject->transform()->rotation(), r * engine::Quaternion::Euler(20, 0, 0)),
            tolerance * 10);
    };
    target->transform()->SetPosition(Vector3(0, 0, 4));
    Step();
    // The target's jump to z = 4 moves the camera's goal from -8 to -4. After one frame the camera
    // must still be more than half a unit short of it.
    EXPECT_LT(cameraObject->transform()->position().z, -4.0f - 0.5f) << "it lags behind a jump";
    // Two seconds, ten times the smoothing value of 0.2.
    Step(120);
    settled(0.01f);
    target->transform()->SetRotation(engine::Quaternion::Euler(0, 90, 0));
    // The quarter turn swings the goal from (0, 5, -4) round to (-8, 5, 4), so the camera has to
    // travel as well as turn, and gets three seconds for it.
    Step(180);
    settled(0.01f);
}

}  // namespace
