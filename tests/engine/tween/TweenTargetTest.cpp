// Control by id and target, and targets that are destroyed mid-tween.
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/tween/TweenManager.h"

namespace engine {
namespace {

// Derives from Object so that it can be a tween's target, and counts the setter calls made on it.
struct Thing : Object {
    float value = 0.0f;
    int writes = 0;
};

// Holds one manager for each test, along with a tween on a Thing and a step that moves both
// clocks.
class TweenTargetTest : public ::testing::Test {
protected:
    // A tween that writes through a raw pointer, as shortcuts do, guarded only by its target.
    Tween On(Thing* thing, float end, float duration) {
        // The lambdas hold the bare pointer and would use freed memory if called after the Thing
        // is gone. SetTarget is what lets the manager drop the tween before that.
        return manager
            .To([thing] { return thing->value; },
                [thing](float v) {
                    thing->value = v;
                    ++thing->writes;
                },
                end, duration)
            .SetEase(Ease::Linear)
            .SetTarget(thing);
    }
    void Frame(float dt) { manager.Update(dt, dt); }

    TweenManager manager;
};

TEST_F(TweenTargetTest, DestroyedTargetKillsItsTweenWithoutTouchingIt) {
    auto thing = std::make_unique<Thing>();
    int kills = 0;
    Tween t = On(thing.get(), 10.0f, 1.0f).OnKill([&] { ++kills; });
    Frame(0.5f);
    EXPECT_EQ(thing->writes, 1);
    thing.reset();  // a use of the freed object would show under the sanitizers
    Frame(0.25f);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(kills, 1);
}

TEST_F(TweenTargetTest, DestroyedTargetInsideASequenceDropsOnlyThatTween) {
    auto a = std::make_unique<Thing>();
    auto b = std::make_unique<Thing>();
    Sequence s = manager.NewSequence();
    // Join starts the second tween together with the first, so both are under way when a is
    // destroyed.
    s.Append(On(a.get(), 10.0f, 1.0f)).Join(On(b.get(), 10.0f, 1.0f));
    Frame(0.25f);
    a.reset();
    Frame(0.25f);
    Frame(0.25f);
    EXPECT_TRUE(s.IsActive());
    // Three frames of 0.25 s: b kept its pace through the loss of its neighbour.
    EXPECT_FLOAT_EQ(b->value, 7.5f);
    // A destroyed target of the sequence itself ends it.
    auto owner = std::make_unique<Thing>();
    s.SetTarget(owner.get());
    owner.reset();
    Frame(0.1f);
    EXPECT_FALSE(s.IsActive());
    // Still 7.5: the sequence is ended before it writes anything in that frame.
    EXPECT_FLOAT_EQ(b->value, 7.5f);
}

TEST_F(TweenTargetTest, ControlByIdActsOnEveryMatchSequencesIncluded) {
    float a = 0.0f, b = 0.0f, c = 0.0f;
    auto make = [&](float& v) {
        return manager.To([&v] { return v; }, [&v](float n) { v = n; }, 10.0f, 1.0f).SetEase(Ease::Linear);
    };
    make(a).SetId("ui");
    Sequence s = manager.NewSequence();
    // The id goes to the sequence that Append returns, not to the tween inside it. The count of 2
    // below is therefore a's tween and the sequence.
    s.Append(make(b)).SetId("ui");
    make(c).SetId(7);
    Frame(0.25f);

    EXPECT_EQ(manager.Pause("ui"), 2);
    Frame(0.25f);
    EXPECT_FLOAT_EQ(a, 2.5f);
    EXPECT_FLOAT_EQ(b, 2.5f);
    // c carries the id 7, so it kept running through the pause: 0.5 s gives 5.
    EXPECT_FLOAT_EQ(c, 5.0f);
    EXPECT_TRUE(manager.IsTweening("ui"));
    // The second argument narrows the question to tweens that are playing, and the matches are
    // paused.
    EXPECT_FALSE(manager.IsTweening("ui", true));

    // A std::string finds what was set with a literal: ids are matched by their text.
    EXPECT_EQ(manager.Play(std::string("ui")), 2);
    EXPECT_EQ(manager.Complete(7), 1);
    EXPECT_FLOAT_EQ(c, 10.0f);
    // With true, the matches go to their end before they are killed, and the sequence takes b
    // along to 10.
    EXPECT_EQ(manager.Kill("ui", true), 2);
    EXPECT_FLOAT_EQ(a, 10.0f);
    EXPECT_FLOAT_EQ(b, 10.0f);
    EXPECT_EQ(manager.ActiveCount(), 0);
    EXPECT_EQ(manager.Kill("nothing"), 0);
}

TEST_F(TweenTargetTest, ObjectKeyMatchesTargetsAndObjectIds) {
    auto target = std::make_unique<Thing>();
    auto idObject = std::make_unique<Thing>();
    float x = 0.0f;
    On(target.get(), 5.0f, 1.0f);
    On(target.get(), 6.0f, 1.0f);
    // The object serves as an id here and not as a target, and the same kind of key finds it.
    manager.To([&] { return x; }, [&](float v) { x = v; }, 1.0f, 1.0f).SetId(idObject.get());
    EXPECT_EQ(manager.TweensOf(target.get()).size(), 2u);
    EXPECT_EQ(manager.Kill(Handle<Thing>(idObject.get())), 1);
    EXPECT_EQ(manager.Kill(target.get()), 2);
    // The cast picks the overload for objects.
    EXPECT_EQ(manager.Kill(static_cast<const Object*>(nullptr)), 0);
    EXPECT_EQ(manager.ActiveCount(), 0);
}

TEST_F(TweenTargetTest, KillAllWithCompleteAndRestartByKey) {
    float a = 0.0f;
    manager.To([&] { return a; }, [&](float v) { a = v; }, 10.0f, 1.0f)
        .SetEase(Ease::Linear)
        .SetId("r")
        .SetAutoKill(false);
    Frame(0.5f);
    // Restart puts the value back to the start at once, without waiting for an update.
    EXPECT_EQ(manager.Restart("r"), 1);
    EXPECT_FLOAT_EQ(a, 0.0f);
    // Rewind also leaves the tween paused, which is why none is playing until TogglePause.
    EXPECT_EQ(manager.Rewind("r"), 1);
    EXPECT_EQ(manager.PlayingCount(), 0);
    EXPECT_EQ(manager.TogglePause("r"), 1);
    EXPECT_EQ(manager.PlayingCount(), 1);
    EXPECT_EQ(manager.KillAll(true), 1);
    EXPECT_FLOAT_EQ(a, 10.0f);
}

TEST_F(TweenTargetTest, SlotsAreReusedAndOldHandlesStayDead) {
    float x = 0.0f;
    Tween first = manager.To([&] { return x; }, [&](float v) { x = v; }, 1.0f, 1.0f);
    first.Kill();
    // Made right after the kill, so it can take the freed slot. The old handle must still not pass
    // for the new tween.
    Tween second = manager.To([&] { return x; }, [&](float v) { x = v; }, 2.0f, 1.0f);
    EXPECT_FALSE(first.IsActive());
    EXPECT_TRUE(second.IsActive());
    // A call through a dead handle does nothing, and above all does not pause the second tween.
    first.Pause();
    EXPECT_TRUE(second.IsPlaying());
    EXPECT_FALSE(first == second);
}

TEST_F(TweenTargetTest, ManagerTimeScale) {
    float x = 0.0f;
    manager.To([&] { return x; }, [&](float v) { x = v; }, 10.0f, 1.0f).SetEase(Ease::Linear).SetUpdate(true);
    // The manager's scale applies to unscaled tweens too: 0.5 s * 0.5 = 0.25 s, hence 2.5.
    manager.SetTimeScale(0.5f);
    Frame(0.5f);
    EXPECT_FLOAT_EQ(x, 2.5f);
}

}  // namespace
}  // namespace engine
