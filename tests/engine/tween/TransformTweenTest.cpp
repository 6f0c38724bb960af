// Tweens inside a world: the frame phase they update in, transform shortcuts, destroyed
// targets and routines waiting on tweens.
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneObjects.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"

namespace engine {
namespace {

// Runs tweens inside a World, where the static Tweens functions drive transforms, and checks what
// the frame loop leaves behind. The fixture owns the world; Make builds objects in it and Frames
// steps it, by a quarter second unless told otherwise, so a one-second tween ends on its fourth
// frame. Code running inside a frame, such as component hooks and coroutines, reports its order
// through the string list returned here. That list is static and outlives a test, so the fixture's
// constructor empties it.
std::vector<std::string>& Notes() {
    static std::vector<std::string> notes;
    return notes;
}

// Lets a test run code inside the Update and LateUpdate phases without a component class of its
// own. A hook left unset is skipped, since calling an empty std::function would throw.
class Hooks : public Component {
public:
    std::function<void(Hooks&)> onUpdate, onLateUpdate;
    void Update() override {
        if (onUpdate) onUpdate(*this);
    }
    void LateUpdate() override {
        if (onLateUpdate) onLateUpdate(*this);
    }
};

// q and -q are the same rotation.
bool SameRotation(Quaternion a, Quaternion b) { return Quaternion::Angle(a, b) < 1e-2f; }

class TransformTweenTest : public ::testing::Test {
protected:
    TransformTweenTest() { Notes().clear(); }
    Transform* Make(const std::string& name, Vector3 at = Vector3::zero, Transform* parent = nullptr) {
        GameObject* go = parent ? GameObject::Create(name, parent) : GameObject::Create(name);
        go->transform()->SetLocalPosition(at);
        return go->transform();
    }
    // A step of 0.25 has an exact binary form, so elapsed times add up without rounding.
    void Frames(int n, float dt = 0.25f) { world.RunFrames(n, dt); }

    World world;
};

TEST_F(TransformTweenTest, TweensMoveBetweenUpdateAndLateUpdate) {
    Transform* t = Make("Mover");
    Hooks* hooks = t->gameObject()->AddComponent<Hooks>();
    hooks->onUpdate = [&](Hooks&) {
        // The frame check creates the tween once; without it the second frame would start another.
        // The new tween already moves in the frame that made it: 4 * 0.25 = 1, seen by LateUpdate
        // but not by Update.
        if (Time::frameCount() == 1) Tweens::Move(t, Vector3(4.0f, 0.0f, 0.0f), 1.0f).SetEase(Ease::Linear);
        Notes().push_back("update " + std::to_string(t->position().x));
    };
    hooks->onLateUpdate = [&](Hooks&) { Notes().push_back("late " + std::to_string(t->position().x)); };
    Frames(2);
    EXPECT_EQ(Notes(),
              (std::vector<std::string>{"update 0.000000", "late 1.000000", "update 1.000000", "late 2.000000"}));
}

TEST_F(TransformTweenTest, ScaledAndUnscaledTime) {
    Transform* a = Make("A");
    Transform* b = Make("B");
    Tweens::Move(a, Vector3(1.0f, 0.0f, 0.0f), 1.0f).SetEase(Ease::Linear);
    // SetUpdate(true) puts this tween on unscaled time, so with a time scale of 0 it still covers
    // 2 * 0.25 = 0.5 while the other stands still.
    Tweens::Move(b, Vector3(1.0f, 0.0f, 0.0f), 1.0f).SetEase(Ease::Linear).SetUpdate(true);
    Time::SetTimeScale(0.0f);
    Frames(2);
    EXPECT_FLOAT_EQ(a->position().x, 0.0f);
    EXPECT_FLOAT_EQ(b->position().x, 0.5f);
}

TEST_F(TransformTweenTest, PositionsScalesAndAxes) {
    Transform* parent = Make("Parent", Vector3(10.0f, 0.0f, 0.0f));
    Transform* child = Make("Child", Vector3(1.0f, 1.0f, 1.0f), parent);
    Transform* other = Make("Other", Vector3(1.0f, 2.0f, 3.0f));
    // Move works in world space: the child starts at (11, 1, 1) under its parent, so half way to
    // (20, 0, 0) is (15.5, 0.5, 0.5).
    Tweens::Move(child, Vector3(20.0f, 0.0f, 0.0f), 1.0f).SetEase(Ease::Linear);
    Tweens::MoveY(other, 10.0f, 1.0f).SetEase(Ease::Linear);
    Tweens::Scale(other, 2.0f, 1.0f).SetEase(Ease::Linear);
    Frames(2);  // half way
    EXPECT_FLOAT_EQ(other->position().y, 6.0f);
    EXPECT_EQ(other->position().x, 1.0f);
    EXPECT_EQ(other->localScale(), Vector3(1.5f, 1.5f, 1.5f));
    EXPECT_EQ(child->position(), Vector3(15.5f, 0.5f, 0.5f));
    Frames(2);
    EXPECT_EQ(child->position(), Vector3(20.0f, 0.0f, 0.0f));
    EXPECT_EQ(other->position(), Vector3(1.0f, 10.0f, 3.0f));
    // The duration equals one frame, so the default ease doesn't matter: the tween is at its end.
    // Local zero under the parent is world x = 10.
    Tweens::LocalMove(child, Vector3(0.0f, 0.0f, 0.0f), 0.25f);
    Frames(1);
    EXPECT_EQ(child->position(), Vector3(10.0f, 0.0f, 0.0f));
}

TEST_F(TransformTweenTest, EulerRotationsGoTheShortWayUnlessToldOtherwise) {
    Transform* shortWay = Make("Short");
    Transform* fullWay = Make("Full");
    Transform* quat = Make("Quat");
    Tweens::Rotate(shortWay, Vector3(0.0f, 270.0f, 0.0f), 1.0f).SetEase(Ease::Linear);
    // FastBeyond360 keeps the full 720 degrees instead of reducing them to no turn at all. After
    // three frames it stands at 540, which reads as 180.
    Tweens::Rotate(fullWay, Vector3(0.0f, 720.0f, 0.0f), 1.0f, RotateMode::FastBeyond360).SetEase(Ease::Linear);
    Tweens::RotateQuaternion(quat, Quaternion::Euler(0.0f, 270.0f, 0.0f), 1.0f).SetEase(Ease::Linear);
    Frames(2);
    EXPECT_NEAR(shortWay->eulerAngles().y, 315.0f, 1e-3f);  // -45: half of -90
    EXPECT_NEAR(quat->eulerAngles().y, 315.0f, 1e-3f);
    Frames(1);
    EXPECT_NEAR(fullWay->eulerAngles().y, 180.0f, 1e-3f);  // three quarters of two turns
    Frames(1);
    EXPECT_TRUE(SameRotation(shortWay->rotation(), Quaternion::Euler(0.0f, 270.0f, 0.0f)));
    EXPECT_TRUE(SameRotation(fullWay->rotation(), Quaternion::identity));
}

TEST_F(TransformTweenTest, RelativeLocalAxisRotationAndIncrementalSpin) {
    Transform* t = Make("Spinner");
    t->SetLocalRotation(Quaternion::Euler(90.0f, 0.0f, 0.0f));
    // LocalAxisAdd turns about the object's own axes, so the added rotation is multiplied on the
    // right of the starting one, as the expected value below spells out.
    Tweens::LocalRotate(t, Vector3(0.0f, 0.0f, 90.0f), 1.0f, RotateMode::LocalAxisAdd).SetEase(Ease::Linear);
    Frames(4);
    EXPECT_TRUE(
        SameRotation(t->localRotation(), Quaternion::Euler(90.0f, 0.0f, 0.0f) * Quaternion::Euler(0.0f, 0.0f, 90.0f)));
    Transform* s = Make("Spin");
    // Relative makes 90 degrees an offset, and Incremental starts each loop where the last one
    // ended. Ten frames are 2.5 s, so 2.5 * 90 = 225.
    Tweens::Rotate(s, Vector3(0.0f, 90.0f, 0.0f), 1.0f)
        .SetRelative()
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Incremental);
    Frames(10);  // 2.5 turns of 90 degrees
    EXPECT_NEAR(s->eulerAngles().y, 225.0f, 1e-3f);
}

TEST_F(TransformTweenTest, DestroyedTransformKillsItsTweensWithoutTouchingThem) {
    Transform* t = Make("Doomed");
    int kills = 0;
    Tween move = Tweens::Move(t, Vector3(10.0f, 0.0f, 0.0f), 1.0f).OnKill([&] { ++kills; });
    Sequence s = Tweens::NewSequence();
    Transform* u = Make("Survivor");
    // Both tweens run side by side in the sequence but have different targets. Losing the scale's
    // target must not end the sequence: after three frames the survivor stands at 5 * 0.75 = 3.75.
    s.Append(Tweens::Scale(t, 3.0f, 1.0f)).Join(Tweens::MoveY(u, 5.0f, 1.0f).SetEase(Ease::Linear));
    Frames(1);
    Destroy(t->gameObject());
    Frames(1);  // destroyed at the end of this frame; the tweens wrote to it once more
    Frames(1);
    EXPECT_FALSE(move.IsActive());
    EXPECT_EQ(kills, 1);
    EXPECT_TRUE(s.IsActive());
    EXPECT_FLOAT_EQ(u->position().y, 3.75f);
    // Control calls on a dead target do nothing to it either.
    Transform* v = Make("Later");
    Tween late = Tweens::Move(v, Vector3(1.0f, 1.0f, 1.0f), 1.0f).SetAutoKill(false);
    // No frame runs between this and the calls below, so they themselves have to notice that the
    // target is gone before writing an end value.
    DestroyImmediate(v->gameObject());
    late.Complete();
    late.Kill(true);
    EXPECT_FALSE(late.IsActive());
}

TEST_F(TransformTweenTest, KillByTargetAndNullTransforms) {
    Transform* t = Make("Target");
    Tweens::Move(t, Vector3(1.0f, 0.0f, 0.0f), 1.0f);
    Tweens::Scale(t, 2.0f, 1.0f);
    Tweens::Rotate(t, Vector3(0.0f, 90.0f, 0.0f), 1.0f);
    EXPECT_TRUE(Tweens::IsTweening(t));
    // Passing true completes the tweens before killing them, which is why the scale is at its end
    // though no frame has run. The result is the number of tweens killed.
    EXPECT_EQ(Tweens::Kill(t, true), 3);
    EXPECT_EQ(t->localScale(), Vector3(2.0f, 2.0f, 2.0f));
    Log::Capture capture;
    // A null transform yields an inactive handle and a logged error; chained setters such as
    // SetEase must still accept that handle.
    Tween none = Tweens::Move(nullptr, Vector3::one, 1.0f).SetEase(Ease::Linear);
    EXPECT_FALSE(none.IsActive());
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Move: no transform"));
}

TEST_F(TransformTweenTest, JumpPunchShakeAndPath) {
    Transform* jumper = Make("Jumper");
    Transform* puncher = Make("Puncher", Vector3(1.0f, 1.0f, 1.0f));
    Transform* shaker = Make("Shaker");
    Transform* walker = Make("Walker");
    shaker->SetLocalRotation(Quaternion::Euler(0.0f, 30.0f, 0.0f));
    Tweens::Jump(jumper, Vector3(4.0f, 0.0f, 0.0f), 2.0f, 1, 1.0f).SetEase(Ease::Linear);
    Tweens::PunchScale(puncher, Vector3(0.5f, 0.5f, 0.5f), 1.0f, 4, 0.5f);
    Tweens::ShakeRotation(shaker, 1.0f, 20.0f);
    PathOptions look;
    look.lookAhead = 0.05f;
    // The path begins at the walker's current position, the origin, so it has two legs of 4 units.
    // Half the time reaches the corner, and by the third frame the walker looks along the second
    // leg.
    Tweens::Path(walker, {Vector3(0.0f, 0.0f, 4.0f), Vector3(4.0f, 0.0f, 4.0f)}, 1.0f, look).SetEase(Ease::Linear);
    Frames(2);
    EXPECT_EQ(jumper->position(), Vector3(2.0f, 2.0f, 0.0f));
    EXPECT_EQ(walker->position(), Vector3(0.0f, 0.0f, 4.0f));
    Frames(1);
    EXPECT_EQ(walker->forward(), Vector3::right);
    Frames(1);
    EXPECT_EQ(jumper->position(), Vector3(4.0f, 0.0f, 0.0f));
    // Punch and shake are offsets that decay to nothing, so scale and rotation must be back at
    // their starting values when the second is over.
    EXPECT_EQ(puncher->localScale(), Vector3::one);
    EXPECT_TRUE(SameRotation(shaker->localRotation(), Quaternion::Euler(0.0f, 30.0f, 0.0f)));
    EXPECT_EQ(walker->position(), Vector3(4.0f, 0.0f, 4.0f));
}

TEST_F(TransformTweenTest, BlendableMovesCombine) {
    Transform* t = Make("Blend");
    // Blendable tweens add their own share of movement instead of writing an absolute value, so
    // several can drive one transform. Here the two moves sum to (2, 4, 0) and the two turns to
    // 180 degrees.
    Tweens::BlendableMoveBy(t, Vector3(2.0f, 0.0f, 0.0f), 1.0f).SetEase(Ease::Linear);
    Tweens::BlendableMoveBy(t, Vector3(0.0f, 4.0f, 0.0f), 1.0f).SetEase(Ease::Linear);
    Tweens::BlendableRotateBy(t, Vector3(0.0f, 90.0f, 0.0f), 1.0f).SetEase(Ease::Linear);
    Tweens::BlendableRotateBy(t, Vector3(0.0f, 90.0f, 0.0f), 1.0f).SetEase(Ease::Linear);
    Frames(2);
    EXPECT_EQ(t->position(), Vector3(1.0f, 2.0f, 0.0f));
    Frames(2);
    EXPECT_EQ(t->position(), Vector3(2.0f, 4.0f, 0.0f));
    EXPECT_NEAR(t->eulerAngles().y, 180.0f, 1e-3f);
}

TEST_F(TransformTweenTest, FrontDoorWorksOnTheWorldsManager) {
    Color c = Color::white;
    float volume = 1.0f;
    int calls = 0;
    Tweens::Fade([&] { return c; }, [&](Color v) { c = v; }, 0.0f, 0.5f).SetEase(Ease::Linear);
    // The delay equals the fade's duration, so this tween takes over the same colour just as the
    // fade ends at alpha 0.
    Tweens::ToColor([&] { return c; }, [&](Color v) { c = v; }, Color::red, 0.5f).SetEase(Ease::Linear).SetDelay(0.5f);
    Tweens::To([&] { return volume; }, [&](float v) { volume = v; }, 0.0f, 1.0f).SetEase(Ease::Linear).SetId("music");
    Tweens::DelayedCall(0.5f, [&] { ++calls; });
    Frames(1);
    EXPECT_FLOAT_EQ(c.a, 0.5f);
    EXPECT_FLOAT_EQ(volume, 0.75f);
    Frames(1);
    EXPECT_EQ(c, Color(1.0f, 1.0f, 1.0f, 0.0f));
    EXPECT_EQ(calls, 1);
    // Killing by id doesn't complete the tween, so the volume stays at the 0.5 it had reached.
    EXPECT_EQ(Tweens::Kill("music"), 1);
    Frames(2);
    EXPECT_EQ(c, Color::red);
    EXPECT_FLOAT_EQ(volume, 0.5f);
    EXPECT_EQ(TweenManager::Main().ActiveCount(), 0);
}

// Both parameters are taken by value because the coroutine outlives the call: a reference to the
// caller's temporary string would dangle after the first suspension.
Routine AwaitTween(Tween t, std::string name) {
    co_await WaitForCompletion(t);
    Notes().push_back(name + " resumed at frame " + std::to_string(Time::frameCount()));
}

TEST_F(TransformTweenTest, RoutinesAwaitCompletionOrKill) {
    Transform* t = Make("Awaited");
    Hooks* host = t->gameObject()->AddComponent<Hooks>();
    Tween done = Tweens::Move(t, Vector3::one, 0.5f);
    // Lasts far longer than the test runs, so it can end here only through Kill.
    Tween killed = Tweens::Scale(t, 2.0f, 10.0f);
    host->StartCoroutine(AwaitTween(done, "done"));
    host->StartCoroutine(AwaitTween(killed, "killed"));
    // The waiting routine isn't resumed in the frame that completes the tween but in the next one,
    // so there are no notes yet.
    Frames(2);  // completes in frame 2's tween phase
    EXPECT_TRUE(Notes().empty());
    Frames(1);
    EXPECT_EQ(Notes(), std::vector<std::string>{"done resumed at frame 3"});
    killed.Kill();
    Frames(1);
    EXPECT_EQ(Notes().back(), "killed resumed at frame 4");
}

}  // namespace
}  // namespace engine
