// The runner template on the sample game: it starts with INGAME, steers by swipes, follows its
// path's points to a win, and the coin and finish line find it from any of its colliders.
#include <cmath>
#include <ostream>

#include "Corvane/Modules/BezierCurve/BezierPath.h"
#include "Corvane/Modules/ControlLibrary/SimpleGameControls.h"
#include "Scripts/RunnerTemplate/CoinBehaviour.h"
#include "Scripts/RunnerTemplate/FinishLineBehaviour.h"
#include "Scripts/RunnerTemplate/RunnerBehaviour.h"
#include "Scripts/RunnerTemplate/RunnerTemplateTypes.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Animator.h"
#include "engine/scene/Time.h"
#include "tests/Scripts/GameTemplate/Snippets/SnippetsFixture.h"

namespace snippetstest {
namespace {

using engine::Vector3;
using Hollowmere::RunnerTemplate::CoinBehaviour;
using Hollowmere::RunnerTemplate::ControlType;
using Hollowmere::RunnerTemplate::FinishLineBehaviour;
using Hollowmere::RunnerTemplate::RunnerBehaviour;

// Two objects share the work: the root carries the behaviour and travels, and the pawn below it
// holds the animator and takes the sideways steps. Nothing moves until a test runs a step and
// changes the state to INGAME.
class Runner : public SnippetsTest {
protected:
    Runner() {
        Hollowmere::RunnerTemplate::RegisterRunnerTemplateTypes();
        BuildScene();
        engine::GameObject* go = engine::GameObject::Create("Runner");
        runner = go->AddComponent<RunnerBehaviour>();
        pawn = engine::GameObject::Create("Pawn", go->transform());
        runner->m_RunnerPawn = pawn;
        // Declared before the controller is assigned, so that Speed() below has a parameter to
        // read.
        controller.AddParameter("Speed", engine::AnimatorControllerParameterType::Float);
        runner->m_Animator = pawn->AddComponent<engine::Animator>();
        runner->m_Animator->SetRuntimeAnimatorController(&controller);
        // One interval serves as the limit for both a single step and the pawn's resulting
        // position.
        runner->m_TranslationClampedValue = engine::Vector2(-2, 2);
        runner->m_ForwardSpeed = 5.0f;
        pathObject = engine::GameObject::Create("Path");
        path = pathObject->AddComponent<Corvane::BezierPath>();
        // A straight line of 3 units along z, so distances along the curve can be worked out by
        // hand. The path is only created here; a test that wants it followed assigns it to the
        // runner.
        path->m_BezierCurve.m_Points = {Vector3(0, 0, 0), Vector3(0, 0, 1), Vector3(0, 0, 2), Vector3(0, 0, 3)};
    }

    // Raises the same event that the controls raise, so the runner must be subscribed for a swipe
    // to count. Only the horizontal change varies; 100 px correspond to one unit before clamping.
    void Swipe(float dx) {
        Corvane::SimpleGameControls::OnMove.Invoke(engine::Vector2(300, 600), engine::Vector2(dx, 0));
    }
    float Speed() const { return runner->m_Animator->GetFloat("Speed"); }

    engine::AnimatorController controller{"Runner"};
    RunnerBehaviour* runner = nullptr;
    engine::GameObject* pawn = nullptr;
    engine::GameObject* pathObject = nullptr;
    Corvane::BezierPath* path = nullptr;
};

// Translation moves the pawn by the clamped step and keeps it within the same interval.
struct SteerCase {
    const char* name;
    std::vector<float> swipes;
    float pawnX;
    friend void PrintTo(const SteerCase& c, std::ostream* os) { *os << c.name; }
};
class Steering : public Runner, public ::testing::WithParamInterface<SteerCase> {};

// Both clamps show in the cases. 500 px would be 5 units but moves 2; two swipes of 150 add up to
// 3 and are held at 2; 120 px back from 2 leaves 0.8.
TEST_P(Steering, TranslationClampsTheStepAndThePosition) {
    runner->m_ControlType = ControlType::TRANSLATION_CONTROL;
    Step();
    // Without the state check this swipe would move the pawn by 0.8.
    Swipe(80.0f);
    EXPECT_EQ(pawn->transform()->localPosition().x, 0.0f) << "no steering before INGAME";
    states->ChangeState(State::INGAME);
    for (float dx : GetParam().swipes) Swipe(dx);
    EXPECT_FLOAT_EQ(pawn->transform()->localPosition().x, GetParam().pawnX);
}

INSTANTIATE_TEST_SUITE_P(Swipes, Steering,
                         ::testing::Values(SteerCase{"500 px moves 2", {500}, 2.0f},
                                           SteerCase{"the position stays within 2", {150, 150}, 2.0f},
                                           SteerCase{"back left", {500, -120}, 0.8f},
                                           SteerCase{"left edge", {-500, -500, -30}, -2.0f}));

TEST_F(Runner, RotationTurnsByTheMoveTimesTheFrameTime) {
    runner->m_ControlType = ControlType::ROTATION_CONTROL;
    Step();
    states->ChangeState(State::INGAME);
    Step();
    Swipe(10.0f);
    // A swipe of 10 px counts as 0.1, as in translation, and is multiplied by the turning speed of
    // 1300 and the frame time, which gives degrees about y.
    EXPECT_NEAR(runner->transform()->eulerAngles().y, 0.1f * 1300.0f * kFrame, 1e-3f);
    const Vector3 before = runner->transform()->position();
    Step();
    // Measured as a distance because the runner has just turned and its direction is no longer
    // along z. In this mode it moves at its forward speed without a path.
    EXPECT_NEAR(Vector3::Distance(before, runner->transform()->position()), 5.0f * kFrame, 1e-5f);
    EXPECT_FLOAT_EQ(Speed(), 0.5f);
}

TEST_F(Runner, FollowingVisitsEveryPointAndWinsOnce) {
    runner->m_ControlType = ControlType::TRANSLATION_CONTROL;
    // Assigned before the first step, after which the list of points is read.
    runner->m_Path = path;
    Step();
    const std::vector<Vector3> points = runner->pointList;
    // Six gaps of 0.5 and the starting point make seven.
    ASSERT_EQ(points.size(), 7u);  // 0.5 apart over 3 units
    EXPECT_EQ(Speed(), 0.0f);
    Step(30);
    EXPECT_EQ(runner->transform()->position(), Vector3::zero) << "waits for INGAME";
    EXPECT_EQ(Speed(), 0.0f);

    int wins = 0;
    // Counts each change to WIN, so a second win would show up as 2.
    states->UpdateStateChange.AddFunction([&](State s) { wins += s == State::WIN; });
    states->ChangeState(State::INGAME);
    std::size_t visited = 0;
    // The first pass is let through regardless of IsRunning, since the runner has not yet had a
    // frame in the new state. The limit of 300 frames ends the loop if it never stops.
    for (int frame = 0; frame < 300 && (frame == 0 || runner->IsRunning()); ++frame) {
        Step();
        if (frame == 0) {
            EXPECT_FLOAT_EQ(Speed(), 0.5f);
        }
        // Requires exact equality and moves on only in list order, so a runner that overshoots a
        // point or skips one leaves the count short.
        if (visited < points.size() && runner->transform()->position() == points[visited]) ++visited;
    }
    EXPECT_EQ(visited, points.size());
    EXPECT_FALSE(runner->IsRunning());
    EXPECT_EQ(wins, 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
    // A win raises the level from 0 to 1; the check after 30 more frames makes sure that standing
    // at the end does not win again.
    EXPECT_EQ(game->data->level, 1);
    Step(30);
    EXPECT_EQ(wins, 1);
    EXPECT_EQ(Speed(), 0.0f);
}

TEST_F(Runner, WithoutPathPointsItNeverWinsByItself) {
    runner->m_ControlType = ControlType::TRANSLATION_CONTROL;
    Step();
    states->ChangeState(State::INGAME);
    // An empty list of points must not be taken for a path that has been completed: the runner
    // stays in place, still running, and the level stays 0.
    Step(200);
    EXPECT_TRUE(runner->IsRunning());
    EXPECT_EQ(runner->transform()->position(), Vector3::zero);
    EXPECT_EQ(game->data->level, 0);
}

TEST_F(Runner, TheFinishLineAndTheCoinFindTheRunnerFromAChildColliderOnce) {
    Step();
    states->ChangeState(State::INGAME);
    // The behaviour sits on the root, so the pawn's collider leads to it only through the parent.
    // The stranger has no runner above it and must have no effect.
    auto* rootCollider = runner->gameObject()->AddComponent<engine::SphereCollider>();
    auto* pawnCollider = pawn->AddComponent<engine::SphereCollider>();
    auto* stranger = engine::GameObject::Create("Stranger")->AddComponent<engine::SphereCollider>();

    engine::GameObject* line = engine::GameObject::Create("FinishLine");
    auto* finish = line->AddComponent<FinishLineBehaviour>();
    engine::GameObject* confetti = engine::GameObject::Create("Confetti", line->transform());
    confetti->SetActive(false);
    finish->FX_Confettis = confetti;
    finish->OnTriggerEnter(*stranger);
    EXPECT_FALSE(confetti->activeSelf());
    // The child collider comes first, so the win depends on the search through the parent; the
    // root's collider then repeats the contact.
    finish->OnTriggerEnter(*pawnCollider);
    finish->OnTriggerEnter(*rootCollider);
    EXPECT_TRUE(confetti->activeSelf());
    EXPECT_EQ(game->data->level, 1) << "won once although two colliders crossed";
    EXPECT_FALSE(runner->IsRunning());

    engine::GameObject* coinObject = engine::GameObject::Create("Coin");
    auto* coin = coinObject->AddComponent<CoinBehaviour>();
    coin->m_CoinValue = 3;
    engine::GameObject* mesh = engine::GameObject::Create("Mesh", coinObject->transform());
    coin->m_Mesh = mesh;
    const int before = game->data->coins;
    coin->OnTriggerEnter(*stranger);
    EXPECT_FALSE(coin->Collected());
    // The same order as at the finish line: the first contact pays 3, and the second must not make
    // it 6.
    coin->OnTriggerEnter(*pawnCollider);
    coin->OnTriggerEnter(*rootCollider);
    EXPECT_EQ(game->data->coins, before + 3);
    EXPECT_FALSE(mesh->activeSelf());
    // The coin destroys itself later, so a handle is used, which turns null at that point where
    // the plain pointer would dangle.
    engine::Handle<engine::GameObject> handle(coinObject);
    // The mesh disappears at once, but the object must still exist after 0.9 s and be gone after
    // 1.1 s.
    Seconds(0.9f);
    EXPECT_TRUE(handle.Get());
    Seconds(0.2f);
    EXPECT_FALSE(handle.Get());
}

}  // namespace
}  // namespace snippetstest
