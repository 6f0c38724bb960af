/*
 * Builds a small animator controller in code and checks how an Animator plays it as World frames
 * pass. The fixture wires parameters, states and transitions together on one object, and its tests
 * set parameters, step time and read back the state, the moved transform or the events received.
 * The frame length matters: expected positions and event counts follow from the number of frames
 * times their length. A separate test with its own controller checks which transform components
 * motion tracks write.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Messages.h"
#include "engine/scene/SceneObjects.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

using PT = AnimatorControllerParameterType;

// Receives the events of the Run state and keeps their arguments in order of arrival.
struct Footsteps : Component {
    std::vector<int> feet;
    void Step(int foot) { feet.push_back(foot); }
};

// Idle <-> Run on a bool, Jump from any state on a trigger, Jump back to Idle at its end.
class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Events name their handler by the string "Step", so the method is registered under that
        // name before any state plays.
        MessageRegistry::Register<Footsteps>("Step", &Footsteps::Step);
        m_controller.AddParameter("Speed", PT::Float, 0.5f)
            .AddParameter("Running", PT::Bool)
            .AddParameter("Lives", PT::Int, 3)
            .AddParameter("Jump", PT::Trigger);
        AnimatorLayer& base = m_controller.AddLayer("Base Layer");
        AnimatorState idle{"Idle", 1.0f, 1.0f, true, {}, {}};
        AnimatorState run{"Run", 0.5f, 1.0f, true, {}, {}};
        // Event times are fractions of the state's length, not seconds: in the 0.5 s Run state,
        // 0.25 and 0.75 fall at 0.125 s and 0.375 s.
        run.events = {AnimatorEvent::At(0.25f, "Step", MessageArg(1)), AnimatorEvent::At(0.75f, "Step", MessageArg(2))};
        AnimatorState jump{"Jump", 0.4f, 1.0f, false, {}, {}};
        jump.motion.push_back(MotionTrack{"", AnimatedProperty::LocalPositionY, AnimationCurve::Linear(0, 0, 1, 2)});
        base.states = {idle, run, jump};
        // An empty source name means any state. The last entry has no conditions and leaves Jump
        // on exit time alone. The trigger test removes the Jump entry by its index, 2, so the
        // order here matters.
        base.transitions = {
            AnimatorTransition{"Idle", "Run", {AnimatorCondition{AnimatorConditionMode::If, "Running", 0}}, false, 1},
            AnimatorTransition{
                "Run", "Idle", {AnimatorCondition{AnimatorConditionMode::IfNot, "Running", 0}}, false, 1},
            AnimatorTransition{"", "Jump", {AnimatorCondition{AnimatorConditionMode::If, "Jump", 0}}, false, 1},
            AnimatorTransition{"Jump", "Idle", {}, true, 1.0f},
        };
        m_controller.AddLayer("Upper", 0.25f).states = {AnimatorState{"Wave", 1.0f, 1.0f, true, {}, {}}};
        auto* go = GameObject::Create("Hero");
        m_steps = go->AddComponent<Footsteps>();
        m_animator = go->AddComponent<Animator>();
        m_animator->SetRuntimeAnimatorController(&m_controller);
    }
    bool In(const char* state, int layer = 0) { return m_animator->GetCurrentAnimatorStateInfo(layer).IsName(state); }
    void Step(int frames, float dt = 0.05f) { m_world.RunFrames(frames, dt); }

    World m_world;
    AnimatorController m_controller{"Hero"};
    Animator* m_animator = nullptr;
    Footsteps* m_steps = nullptr;
};

TEST_F(AnimatorTest, ParametersAreDeclaredTypedListedAndReset) {
    ASSERT_EQ(m_animator->parameterCount(), 4);
    EXPECT_EQ(m_animator->GetParameter(2).name, "Lives");
    EXPECT_EQ(m_animator->GetParameter(2).type, PT::Int);
    EXPECT_EQ(m_animator->GetFloat("Speed"), 0.5f);
    EXPECT_EQ(m_animator->GetInteger(Animator::StringToHash("Lives")), 3);
    m_animator->SetFloat(Animator::StringToHash("Speed"), 2.0f);
    m_animator->SetBool("Running", true);
    EXPECT_EQ(m_animator->GetFloat("Speed"), 2.0f);
    EXPECT_TRUE(m_animator->GetBool("Running"));

    // The capture starts after the valid calls, so the two warnings counted below are those for
    // the unknown name and for the wrong type.
    Log::Capture log;
    m_animator->SetFloat("Missing", 1.0f);
    m_animator->SetInteger("Speed", 4);  // wrong type: refused
    EXPECT_EQ(m_animator->GetFloat("Speed"), 2.0f);
    EXPECT_EQ(log.Count(LogLevel::Warning), 2u);

    // Resetting goes back to the values declared in the controller, 0.5 for Speed, and not to
    // zero.
    m_animator->ResetParameters();
    EXPECT_EQ(m_animator->GetFloat("Speed"), 0.5f);
    EXPECT_FALSE(m_animator->GetBool("Running"));
    EXPECT_EQ(Animator::StringToHash("Speed"), m_animator->GetParameter(0).nameHash());
}

TEST_F(AnimatorTest, TriggersStaySetUntilATransitionConsumesThem) {
    Step(1);
    EXPECT_TRUE(In("Idle"));
    m_animator->SetBool("Running", true);
    Step(1);
    EXPECT_TRUE(In("Run"));
    m_animator->SetTrigger("Jump");
    m_animator->SetTrigger("Jump");  // setting twice is still one jump
    Step(1);
    EXPECT_TRUE(In("Jump"));
    EXPECT_FALSE(m_animator->GetBool("Jump"));  // consumed
    Step(6);  // 0.35 s of a 0.4 s state (it was entered in the frame that moved 0.05 s)
    EXPECT_TRUE(In("Jump"));
    // The curve rises from 0 to 2 over the state, so at 0.35 / 0.4 = 0.875 of its length the
    // height is 1.75.
    EXPECT_NEAR(m_animator->transform()->localPosition().y, 2.0f * 0.35f / 0.4f, 1e-4f);
    Step(2);  // its end reached: back to Idle (exit time), then on to Run
    // Running is still true, so the animator may already have gone on from Idle to Run; both are
    // accepted.
    EXPECT_TRUE(In("Idle") || In("Run"));

    // A trigger with no transition that uses it in the current state waits.
    m_controller.layers[0].transitions.erase(m_controller.layers[0].transitions.begin() + 2);
    // With the any-state entry gone, nothing can consume the trigger, and it has to outlast the
    // frames until it is reset by hand.
    m_animator->SetTrigger("Jump");
    Step(3);
    EXPECT_TRUE(m_animator->GetBool("Jump"));
    m_animator->ResetTrigger("Jump");
    EXPECT_FALSE(m_animator->GetBool("Jump"));
}

TEST_F(AnimatorTest, TimedEventsCallTheirHandlersEveryCycle) {
    // Running has to be true as well, or the transition back to Idle would leave the state that
    // Play starts.
    m_animator->SetBool("Running", true);
    m_animator->Play("Run");
    // Ten frames of 0.1 s make 1.0 s, so the events fall at 0.125, 0.375, 0.625 and 0.875 s, each
    // between two frame ends and none on the edge of a cycle.
    Step(10, 0.1f);  // two cycles of 0.5 s
    EXPECT_EQ(m_steps->feet, (std::vector<int>{1, 2, 1, 2}));
}

TEST_F(AnimatorTest, LayerWeightsAndRebind) {
    EXPECT_EQ(m_animator->layerCount(), 2);
    EXPECT_EQ(m_animator->GetLayerIndex("Upper"), 1);
    EXPECT_EQ(m_animator->GetLayerWeight(1), 0.25f);
    EXPECT_EQ(m_animator->GetLayerWeight(0), 1.0f);
    // Weights are limited to 1, so 2.0 is stored as 1.0.
    m_animator->SetLayerWeight(1, 2.0f);
    EXPECT_EQ(m_animator->GetLayerWeight(1), 1.0f);

    m_animator->SetLayerWeight(0, 0.5f);
    // Play starts Jump halfway, where the curve gives 1.0, and the frame of length 0 applies the
    // pose without moving time on. Half the layer weight then leaves 0.5.
    m_animator->Play("Jump", 0, 0.5f);
    Step(1, 0.0f);
    EXPECT_NEAR(m_animator->transform()->localPosition().y, 0.5f * 1.0f, 1e-4f);  // half of the curve's 1.0

    m_animator->SetBool("Running", true);
    // Rebinding undoes all that was changed at run time: the states return to each layer's first
    // one, Running to false and the weight of Upper to the controller's 0.25.
    m_animator->Rebind();
    EXPECT_TRUE(In("Idle"));
    EXPECT_FALSE(m_animator->GetBool("Running"));
    EXPECT_EQ(m_animator->GetLayerWeight(1), 0.25f);
    EXPECT_TRUE(In("Wave", 1));
}

// Each track changes only its own component: tracks of every kind on one transform leave the
// components nobody animates where they were. A bound transform that is destroyed is skipped.
TEST(AnimatorMotion, TracksChangeOnlyTheirComponentAndSkipDestroyedTargets) {
    World world;
    AnimatorController controller("Mixer");
    AnimatorState pose{"Pose", 1.0f, 1.0f, true, {}, {}};
    // Equal values at both ends keep the curve flat, so the expected pose doesn't depend on how
    // much time has passed.
    const auto constant = [](float v) { return AnimationCurve::Linear(0, v, 1, v); };
    pose.motion = {MotionTrack{"Arm", AnimatedProperty::LocalPositionX, constant(2.0f)},
                   MotionTrack{"Arm", AnimatedProperty::LocalEulerY, constant(30.0f)},
                   MotionTrack{"Arm", AnimatedProperty::LocalScaleZ, constant(3.0f)},
                   MotionTrack{"Leg", AnimatedProperty::LocalEulerX, constant(10.0f)}};
    controller.AddLayer("Base Layer").states = {pose};
    auto* hero = GameObject::Create("Hero");
    auto* arm = GameObject::Create("Arm", hero->transform());
    auto* leg = GameObject::Create("Leg", hero->transform());
    // The start values differ from the animated ones, so a track that wrote a whole vector would
    // show: only x may change here, from 1 to 2, while 5 and 7 stay.
    arm->transform()->SetLocalPosition(Vector3(1, 5, 7));
    arm->transform()->SetLocalEulerAngles(Vector3(0, 0, 20));
    arm->transform()->SetLocalScale(Vector3(4, 6, 1));
    hero->AddComponent<Animator>()->SetRuntimeAnimatorController(&controller);
    world.RunFrames(1, 0.1f);
    const Transform* t = arm->transform();
    EXPECT_EQ(t->localPosition(), Vector3(2, 5, 7));
    EXPECT_NEAR(t->localEulerAngles().y, 30.0f, 1e-3f);
    EXPECT_NEAR(t->localEulerAngles().z, 20.0f, 1e-3f);
    EXPECT_EQ(t->localScale(), Vector3(4, 6, 3));
    EXPECT_NEAR(leg->transform()->localEulerAngles().x, 10.0f, 1e-3f);

    // The Leg track is still in the controller after this, and the frames that follow must pass
    // over it and go on driving the arm.
    DestroyImmediate(leg);
    world.RunFrames(2, 0.1f);
    EXPECT_EQ(t->localPosition(), Vector3(2, 5, 7));
}

}  // namespace
}  // namespace engine
