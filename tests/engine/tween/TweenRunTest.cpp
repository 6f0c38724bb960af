// Runs of single tweens under a manual clock: each row builds a tween on one float and checks
// the value after each update.
#include <array>
#include <bit>
#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "engine/tween/TweenManager.h"

namespace engine {
namespace {

// One manager update: the two deltas go to Update together and the float is compared after it.
// They are separate so that a row can stop the scaled clock while the unscaled one runs, as {0.0f,
// 0.5f, ...} does.
struct Frame {
    float scaled;
    float unscaled;
    // The whole value after this frame, not the change in it. Deltas add up: steps of 0.5 and 0.25
    // check the tween at 0.5 s and then at 0.75 s.
    float expected;
};

struct TweenRun {
    // Shown through SCOPED_TRACE when a row fails, since the test instances themselves are told
    // apart only by index.
    std::string name;
    float initial;
    // Builds the tween under test on the given manager and float. The getter and setter hold a
    // reference to the float, so it has to stay in place while the manager updates.
    std::function<Tween(TweenManager&, float&)> make;
    std::vector<Frame> frames;
    // False means the tween has finished and is gone after the last frame. Rows that stop short of
    // the end, or loop for ever, set it to true.
    bool activeAtEnd = false;
};

// Fixes the ease to linear so that a row's numbers follow from start + (end - start) * time /
// duration and show only the option it adds. The handle is returned for chaining, and x is
// captured by reference.
Tween Linear(TweenManager& m, float& x, float end, float duration) {
    return m.To([&x] { return x; }, [&x](float v) { x = v; }, end, duration).SetEase(Ease::Linear);
}

// The table is a function-local static, built on the first call. That call comes from the suite
// instantiation below, during static initialisation, so a namespace-level vector could depend on
// initialisation order while this one can't. The reference stays good for the whole run.
const std::vector<TweenRun>& Runs() {
    // Worked rows: with a delay of 0.5, the total of 0.75 s leaves 0.25 s of movement, so 1 + 10 *
    // 0.25 = 3.5. With incremental loops from 1 to 3 the change is 2, so at 1.5 s the second loop
    // starts from 3 and has added 1, giving 4; after three loops it stops at 1 + 3 * 2 = 7.
    static const std::vector<TweenRun> runs = {
        {"default ease is OutQuad",
         0.0f,
         [](TweenManager& m, float& x) { return m.To([&x] { return x; }, [&x](float v) { x = v; }, 10.0f, 1.0f); },
         {{0.5f, 0.5f, 7.5f}, {0.25f, 0.25f, 9.375f}, {0.25f, 0.25f, 10.0f}}},
        {"delay holds the value, then the rest of the frame counts",
         1.0f,
         [](TweenManager& m, float& x) { return Linear(m, x, 11.0f, 1.0f).SetDelay(0.5f); },
         {{0.25f, 0.25f, 1.0f}, {0.5f, 0.5f, 3.5f}, {0.75f, 0.75f, 11.0f}}},
        {"loops 0 is one pass",
         0.0f,
         [](TweenManager& m, float& x) { return Linear(m, x, 10.0f, 1.0f).SetLoops(0); },
         {{0.5f, 0.5f, 5.0f}, {0.5f, 0.5f, 10.0f}, {0.5f, 0.5f, 10.0f}}},
        {"loops 1 is one pass",
         0.0f,
         [](TweenManager& m, float& x) { return Linear(m, x, 10.0f, 1.0f).SetLoops(1); },
         {{1.0f, 1.0f, 10.0f}, {0.5f, 0.5f, 10.0f}}},
        {"restart loops",
         0.0f,
         [](TweenManager& m, float& x) { return Linear(m, x, 10.0f, 1.0f).SetLoops(3); },
         {{0.5f, 0.5f, 5.0f}, {1.0f, 1.0f, 5.0f}, {0.75f, 0.75f, 2.5f}, {1.0f, 1.0f, 10.0f}}},
        {"yoyo plays back with the ease mirrored in time",
         0.0f,
         [](TweenManager& m, float& x) {
             // The frames add up to 0.5, 1.25 and 2.0 s. An even number of yoyo passes finishes
             // back at the start, hence the last expected value of 0.
             return m.To([&x] { return x; }, [&x](float v) { x = v; }, 10.0f, 1.0f).SetLoops(2, LoopType::Yoyo);
         },
         // forward OutQuad(0.5) = 0.75; backward at 0.25 into the loop reads OutQuad(0.75).
         {{0.5f, 0.5f, 7.5f}, {0.75f, 0.75f, 9.375f}, {0.75f, 0.75f, 0.0f}}},
        {"yoyo with an odd count ends at the end",
         0.0f,
         [](TweenManager& m, float& x) { return Linear(m, x, 10.0f, 1.0f).SetLoops(3, LoopType::Yoyo); },
         {{1.5f, 1.5f, 5.0f}, {1.0f, 1.0f, 5.0f}, {0.5f, 0.5f, 10.0f}}},
        {"incremental adds the change each loop",
         1.0f,
         [](TweenManager& m, float& x) { return Linear(m, x, 3.0f, 1.0f).SetLoops(3, LoopType::Incremental); },
         {{0.5f, 0.5f, 2.0f}, {1.0f, 1.0f, 4.0f}, {1.0f, 1.0f, 6.0f}, {0.5f, 0.5f, 7.0f}}},
        {"infinite loops keep going",
         0.0f,
         [](TweenManager& m, float& x) { return Linear(m, x, 10.0f, 1.0f).SetLoops(-1); },
         {{10.25f, 10.25f, 2.5f}, {100.5f, 100.5f, 7.5f}},
         true},
        {"relative adds the end value to the captured start",
         5.0f,
         [](TweenManager& m, float& x) { return Linear(m, x, 10.0f, 1.0f).SetRelative(); },
         {{0.5f, 0.5f, 10.0f}, {0.5f, 0.5f, 15.0f}}},
        {"from goes from the end value back to the current one",
         5.0f,
         [](TweenManager& m, float& x) { return Linear(m, x, 10.0f, 1.0f).From(); },
         {{0.0f, 0.0f, 10.0f}, {0.5f, 0.5f, 7.5f}, {0.5f, 0.5f, 5.0f}}},
        {"relative from",
         5.0f,
         [](TweenManager& m, float& x) { return Linear(m, x, 2.0f, 1.0f).From(true); },
         {{0.5f, 0.5f, 6.0f}, {0.5f, 0.5f, 5.0f}}},
        {"from an explicit value to the end",
         5.0f,
         [](TweenManager& m, float& x) { return Linear(m, x, 10.0f, 1.0f).From(2.0f); },
         {{0.5f, 0.5f, 6.0f}, {0.5f, 0.5f, 10.0f}}},
        {"speed based: units per second",
         0.0f,
         [](TweenManager& m, float& x) { return Linear(m, x, 10.0f, 5.0f).SetSpeedBased(); },
         {{1.0f, 1.0f, 5.0f}, {0.5f, 0.5f, 7.5f}, {0.5f, 0.5f, 10.0f}}},
        {"scaled tween stands still at time scale 0",
         0.0f,
         [](TweenManager& m, float& x) { return Linear(m, x, 10.0f, 1.0f); },
         {{0.0f, 0.5f, 0.0f}, {0.0f, 0.5f, 0.0f}},
         true},
        {"unscaled tween runs at time scale 0",
         0.0f,
         [](TweenManager& m, float& x) { return Linear(m, x, 10.0f, 1.0f).SetUpdate(true); },
         {{0.0f, 0.5f, 5.0f}, {0.0f, 0.5f, 10.0f}}},
        {"own time scale",
         0.0f,
         [](TweenManager& m, float& x) { return Linear(m, x, 10.0f, 1.0f).SetTimeScale(2.0f); },
         {{0.25f, 0.25f, 5.0f}, {0.25f, 0.25f, 10.0f}}},
        {"snapping rounds",
         0.0f,
         [](TweenManager& m, float& x) { return Linear(m, x, 10.0f, 1.0f).SetSnapping(); },
         {{0.33f, 0.33f, 3.0f}, {0.33f, 0.33f, 7.0f}},
         true},
        {"zero duration completes on the first update",
         0.0f,
         [](TweenManager& m, float& x) { return Linear(m, x, 4.0f, 0.0f); },
         {{0.0f, 0.0f, 4.0f}}},
        {"one big frame past every loop ends at the end",
         0.0f,
         [](TweenManager& m, float& x) { return Linear(m, x, 10.0f, 1.0f).SetLoops(4, LoopType::Yoyo); },
         {{50.0f, 50.0f, 0.0f}}},
    };
    // More worked rows: the infinite loop stands at 10.25 + 100.5 = 110.75 s, and the fraction
    // 0.75 gives 7.5. Speed 5 over a distance of 10 makes a duration of 2 s, so 1 s gives 5.
    // Snapping rounds what is written and not the progress: 0.66 s gives 6.6 and so 7. At 50 s the
    // four yoyo passes are long over and the value rests at the start, 0.
    return runs;
}

// The parameter is an index into Runs() and not a row, so gtest handles a plain number instead of
// a struct with a std::function in it.
class TweenRunTest : public ::testing::TestWithParam<std::size_t> {};

// Plays one row from its initial value, with a manager of its own so that rows share no state.
TEST_P(TweenRunTest, ValuesFrameByFrame) {
    const TweenRun& run = Runs()[GetParam()];
    SCOPED_TRACE(run.name);
    TweenManager manager;
    float x = run.initial;
    // The handle is kept because it is asked after the last frame whether the tween is still
    // active.
    Tween t = run.make(manager, x);
    // Nothing moves before the first update.
    EXPECT_FLOAT_EQ(x, run.initial);
    // The same float runs through all frames. A failed EXPECT does not stop the loop, so one run
    // shows each frame that is off.
    for (std::size_t i = 0; i < run.frames.size(); ++i) {
        manager.Update(run.frames[i].scaled, run.frames[i].unscaled);
        // A small tolerance, because times and eases are computed in float and sums of steps need
        // not be exact.
        EXPECT_NEAR(x, run.frames[i].expected, 1e-5f) << "after frame " << i;
    }
    // Asked once, after all frames. Rows with a frame past the end, such as the loops 0 row, also
    // show that a finished tween writes nothing further.
    EXPECT_EQ(t.IsActive(), run.activeAtEnd);
}

// The range takes its upper bound from the table, so a new row gets its own test without a change
// here.
INSTANTIATE_TEST_SUITE_P(Table, TweenRunTest, ::testing::Range<std::size_t>(0, Runs().size()));

// Runs one tween for each value type in one manager, checks them all a quarter of the way, then
// steps past the end.
TEST(TweenValueTest, EveryValueTypeReachesItsEnd) {
    TweenManager m;
    double d = 0.0;
    int i = 0;
    // The vectors are left at their default, and the checks count on that being zero: 2 * 0.25 =
    // 0.5 in x.
    Vector2 v2;
    Vector3 v3;
    Vector4 v4;
    // Alpha starts at 0 too, so the quarter step is visible in it: 0.25 of the way to 1.
    Color c(0.0f, 0.0f, 0.0f, 0.0f);
    Quaternion q = Quaternion::identity;
    m.To([&] { return d; }, [&](double v) { d = v; }, 2.5, 1.0f).SetEase(Ease::Linear);
    m.To([&] { return i; }, [&](int v) { i = v; }, 10, 1.0f).SetEase(Ease::Linear);
    m.To([&] { return v2; }, [&](Vector2 v) { v2 = v; }, Vector2(2.0f, 4.0f), 1.0f).SetEase(Ease::Linear);
    m.To([&] { return v3; }, [&](Vector3 v) { v3 = v; }, Vector3(2.0f, 4.0f, 6.0f), 1.0f).SetEase(Ease::Linear);
    m.To([&] { return v4; }, [&](Vector4 v) { v4 = v; }, Vector4(1.0f, 2.0f, 3.0f, 4.0f), 1.0f).SetEase(Ease::Linear);
    m.To([&] { return c; }, [&](Color v) { c = v; }, Color(1.0f, 0.5f, 0.0f, 1.0f), 1.0f).SetEase(Ease::Linear);
    m.To([&] { return q; }, [&](Quaternion v) { q = v; }, Quaternion::Euler(0.0f, 90.0f, 0.0f), 1.0f)
        .SetEase(Ease::Linear);
    // A quarter has an exact binary form, so the linear results can be compared without a
    // tolerance, as in 2.5 * 0.25 = 0.625.
    m.Update(0.25f, 0.25f);
    EXPECT_DOUBLE_EQ(d, 0.625);
    EXPECT_EQ(i, 2);  // 2.5 rounds half to even
    EXPECT_EQ(v2, Vector2(0.5f, 1.0f));
    EXPECT_EQ(v3, Vector3(0.5f, 1.0f, 1.5f));
    EXPECT_EQ(v4, Vector4(0.25f, 0.5f, 0.75f, 1.0f));
    EXPECT_EQ(c, Color(0.25f, 0.125f, 0.0f, 0.25f));
    // A quarter of 90 degrees. The angle between rotations is worked out with rounding, hence the
    // tolerance here only.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity, q), 22.5f, 1e-3f);
    // The total is now 1.25 s for tweens of 1 s: the surplus must not carry a value beyond its
    // end.
    m.Update(1.0f, 1.0f);
    EXPECT_DOUBLE_EQ(d, 2.5);
    EXPECT_EQ(i, 10);
    EXPECT_EQ(v3, Vector3(2.0f, 4.0f, 6.0f));
    EXPECT_EQ(q, Quaternion::Euler(0.0f, 90.0f, 0.0f));
    // Finished tweens leave the count within the update that ends them, with no further frame
    // needed.
    EXPECT_EQ(m.ActiveCount(), 0);
}

// Rotations by Euler angles next to one another, some at the same angle (started together) and
// some not (one started a frame late, one about another axis): each ends up at its own angle.
TEST(TweenValueTest, EulerRotationsSideBySideEachTakeTheirOwnAngle) {
    TweenManager m;
    // The lambdas below refer to this array, so it stays the same size and in place for the whole
    // test.
    Quaternion q[4] = {Quaternion::identity, Quaternion::identity, Quaternion::identity, Quaternion::identity};
    const Vector3 ends[4] = {Vector3(0.0f, 90.0f, 0.0f), Vector3(0.0f, 90.0f, 0.0f), Vector3(0.0f, 90.0f, 0.0f),
                             Vector3(60.0f, 0.0f, 0.0f)};
    for (int i = 0; i < 4; ++i) {
        // The index is captured by value, because the lambdas run in Update, long after the loop
        // variable is gone.
        Tween t = m.ToEuler([&q, i] { return q[i]; }, [&q, i](Quaternion v) { q[i] = v; }, ends[i], 1.0f);
        t.SetEase(Ease::Linear);
        // The delayed tween stands between two that share an angle, so a result carried over from
        // either neighbour would show in it.
        if (i == 1) t.SetDelay(0.25f);
    }
    m.Update(0.25f, 0.25f);
    // In the first update tween 1 only uses up its delay. In this one it moves for 0.25 s, to 90 *
    // 0.25 = 22.5 degrees, while its neighbours stand at 45.
    m.Update(0.25f, 0.25f);
    EXPECT_EQ(q[0], Quaternion::Euler(0.0f, 45.0f, 0.0f));
    EXPECT_EQ(q[1], Quaternion::Euler(0.0f, 22.5f, 0.0f));
    EXPECT_EQ(q[2], Quaternion::Euler(0.0f, 45.0f, 0.0f));
    // Half of 60 degrees about x, even though the tweens before it turn about y.
    EXPECT_EQ(q[3], Quaternion::Euler(30.0f, 0.0f, 0.0f));
}

// Blendable turns by Euler angles, about world or local axes, some in step with their neighbours
// and some not: each rotation ends where the same tween alone would have taken it, to the bit.
TEST(TweenValueTest, BlendableEulerTurnsSideBySideEndAsEachAlone) {
    // The settings of one turn: the Euler angles to add, the wait before it starts, and the axes
    // it is added about.
    struct Turn {
        Vector3 by;
        float delay;
        RotateMode mode;
    };
    // The third turn has run 0.5 s by the last frame, 135 * 0.5 = 67.5 degrees, the same as 90 *
    // 0.75 for the first. A frame earlier they stood at 33.75 and 45, so their last steps differ
    // although they arrive at the same angle.
    const Turn turns[] = {{Vector3(0.0f, 90.0f, 0.0f), 0.0f, RotateMode::WorldAxisAdd},
                          {Vector3(0.0f, 90.0f, 0.0f), 0.25f, RotateMode::WorldAxisAdd},
                          // a frame late but faster: at the same angle as the first on the last
                          // frame, coming from another one
                          {Vector3(0.0f, 135.0f, 0.0f), 0.25f, RotateMode::WorldAxisAdd},
                          {Vector3(0.0f, 90.0f, 0.0f), 0.0f, RotateMode::WorldAxisAdd},
                          {Vector3(0.0f, 90.0f, 0.0f), 0.0f, RotateMode::LocalAxisAdd},
                          {Vector3(60.0f, 0.0f, 0.0f), 0.0f, RotateMode::WorldAxisAdd}};
    constexpr int kTurns = 6;
    // The start is tilted about z so that the world and local y axes differ. From identity both
    // modes would give the same result and the last check would fail.
    const Quaternion from = Quaternion::Euler(0.0f, 0.0f, 30.0f);
    // Starts turn i on q. Both the shared run and the single runs go through here, so they can
    // differ only in their neighbours.
    const auto play = [&](TweenManager& m, Quaternion& q, int i) {
        m.ToEuler([&q] { return q; }, [&q](Quaternion v) { q = v; }, turns[i].by, 1.0f, turns[i].mode)
            .SetEase(Ease::Linear)
            .SetBlendable()
            .SetDelay(turns[i].delay);
    };
    // Compares the raw bits of the four floats, so a difference in the last digit shows as well.
    const auto bits = [](Quaternion q) { return std::bit_cast<std::array<std::uint32_t, 4>>(q); };
    TweenManager together;
    Quaternion side[kTurns];
    for (int i = 0; i < kTurns; ++i) {
        side[i] = from;
        play(together, side[i], i);
    }
    // Three quarters of a second, so no turn is finished and the comparison falls in the middle of
    // the movement.
    for (int frame = 0; frame < 3; ++frame) together.Update(0.25f, 0.25f);
    for (int i = 0; i < kTurns; ++i) {
        TweenManager m;
        Quaternion alone = from;
        play(m, alone, i);
        // The single run takes the same three steps. Blended changes are added frame by frame, so
        // one step of 0.75 could round differently.
        for (int frame = 0; frame < 3; ++frame) m.Update(0.25f, 0.25f);
        EXPECT_EQ(bits(side[i]), bits(alone)) << "rotation " << i;
    }
    EXPECT_NEAR(Quaternion::Angle(side[0], side[2]), 0.0f, 1e-3f);  // the late one caught up
    EXPECT_FALSE(side[0] == side[4]);                               // about world and local axes they differ
}

TEST(TweenValueTest, AxisAndAlphaTweensLeaveTheOtherComponents) {
    TweenManager m;
    Vector3 p(1.0f, 2.0f, 3.0f);
    Color c(0.2f, 0.4f, 0.6f, 1.0f);
    // Only the x of the end value counts: its zeros in y and z are not written, and p.z is still 3
    // at the end.
    m.ToAxis([&] { return p; }, [&](Vector3 v) { p = v; }, Vector3(9.0f, 0.0f, 0.0f), 1.0f, AxisConstraint::X)
        .SetEase(Ease::Linear);
    m.ToAlpha([&] { return c; }, [&](Color v) { c = v; }, 0.0f, 1.0f).SetEase(Ease::Linear);
    m.Update(0.5f, 0.5f);
    p.y = 7.0f;  // someone else moves y meanwhile: the tween leaves it
    m.Update(0.5f, 0.5f);
    // y is 7 and not 2 because each update reads the current vector and replaces x alone, instead
    // of writing back the y seen at the start.
    EXPECT_EQ(p, Vector3(9.0f, 7.0f, 3.0f));
    EXPECT_EQ(c, Color(0.2f, 0.4f, 0.6f, 0.0f));
}

TEST(TweenValueTest, BlendableTweensAddUp) {
    TweenManager m;
    Vector3 p(1.0f, 0.0f, 0.0f);
    // Both position tweens share this getter and setter. Without blending each would write a whole
    // vector and the later one would wipe out the other's change.
    auto get = [&] { return p; };
    auto set = [&](Vector3 v) { p = v; };
    m.To(get, set, Vector3(2.0f, 0.0f, 0.0f), 1.0f).SetRelative().SetEase(Ease::Linear).SetBlendable();
    m.To(get, set, Vector3(0.0f, 4.0f, 0.0f), 2.0f).SetRelative().SetEase(Ease::Linear).SetBlendable();
    // Colours blend the same way: each adds its own change.
    Color c(0.0f, 0.0f, 0.0f, 1.0f);
    auto getC = [&] { return c; };
    auto setC = [&](Color v) { c = v; };
    m.To(getC, setC, Color(1.0f, 0.0f, 0.0f, 0.0f), 1.0f).SetRelative().SetEase(Ease::Linear).SetBlendable();
    m.To(getC, setC, Color(0.0f, 0.0f, 1.0f, 0.0f), 1.0f).SetRelative().SetEase(Ease::Linear).SetBlendable();
    // After 1 s the first tween has added all of its 2 to x, 1 + 2 = 3, and the second, half way
    // through, has added 2 of its 4 to y.
    m.Update(1.0f, 1.0f);
    EXPECT_EQ(p, Vector3(3.0f, 2.0f, 0.0f));
    EXPECT_EQ(c, Color(1.0f, 0.0f, 1.0f, 1.0f));
    // The first tween is over and adds nothing more, so x stays at 3 while y gets its other 2.
    m.Update(1.0f, 1.0f);
    EXPECT_EQ(p, Vector3(3.0f, 4.0f, 0.0f));
}

// Tweens over one kind of setter side by side, each with its own options, write exactly what
// each would write alone: the update handles neighbours that differ in ease, loops, clock,
// state or options without one leaking into another.
TEST(TweenValueTest, NeighboursOfOneSetterKindDoNotShapeEachOther) {
    using Options = std::function<void(Tween&)>;
    // The order matters: tweens that differ in one option stand next to each other, the two
    // unscaled ones have different eases, and an untouched tween stands at each end.
    const std::vector<Options> options = {
        [](Tween&) {},
        [](Tween& t) { t.SetEase(Ease::Linear); },
        [](Tween& t) { t.SetEase(Ease::InQuad); },
        [](Tween& t) { t.SetEase(Ease::InOutSine); },
        [](Tween& t) { t.SetEase(Ease::OutBack, 3.0f); },
        [](Tween& t) { t.SetLoops(-1, LoopType::Yoyo); },
        [](Tween& t) { t.SetLoops(3, LoopType::Incremental).SetEase(Ease::Linear); },
        [](Tween& t) { t.SetLoops(-1); },
        [](Tween& t) { t.SetUpdate(true); },
        [](Tween& t) { t.SetUpdate(true).SetEase(Ease::InQuad); },
        [](Tween& t) { t.SetDelay(0.3f); },
        [](Tween& t) { t.SetTimeScale(0.5f); },
        [](Tween& t) { t.SetAutoPlay(false); },
        [](Tween& t) { t.SetRelative(); },
        [](Tween& t) { t.SetSnapping(true); },
        [](Tween&) {},
    };
    // The clocks differ in all frames but one, so a tween advanced by its neighbour's clock would
    // show. Scaled time reaches 1.55 s at the fifth frame, which ends the plain 1.5 s tweens,
    // while the three-loop one needs 4.5 s and is still running at the total of 3.65 s. Finished
    // and running tweens thus stand side by side.
    const std::vector<std::pair<float, float>> frames = {{0.1f, 0.2f}, {0.3f, 0.05f}, {0.0f, 0.4f}, {0.45f, 0.3f},
                                                         {0.7f, 0.7f}, {1.3f, 0.2f},  {0.2f, 0.9f}, {0.6f, 0.1f}};
    auto make = [](TweenManager& m, float& x, const Options& set) {
        Tween t = m.To([&x] { return x; }, [&x](float v) { x = v; }, 7.0f, 1.5f);
        set(t);
    };
    TweenManager together;
    // Sized once and never grown: the tweens hold references to the elements, and a reallocation
    // would leave them dangling.
    std::vector<float> values(options.size(), 1.0f);
    for (std::size_t i = 0; i < options.size(); ++i) make(together, values[i], options[i]);
    // seen[i][f] is the value of tween i after frame f in the shared run.
    std::vector<std::vector<float>> seen(options.size());
    for (const auto& [scaled, unscaled] : frames) {
        together.Update(scaled, unscaled);
        for (std::size_t i = 0; i < options.size(); ++i) seen[i].push_back(values[i]);
    }
    for (std::size_t i = 0; i < options.size(); ++i) {
        TweenManager alone;
        float x = 1.0f;
        make(alone, x, options[i]);
        for (std::size_t f = 0; f < frames.size(); ++f) {
            alone.Update(frames[f].first, frames[f].second);
            // Exact equality is meant: the same steps in the same order have to give the same
            // float.
            EXPECT_EQ(x, seen[i][f]) << "tween " << i << " after frame " << f;
        }
    }
}

TEST(TweenValueTest, VirtualFloatAndDelayedCall) {
    TweenManager m;
    std::vector<float> seen;
    int calls = 0;
    // There is no variable to read here: the start is given as a value, and the callback is the
    // only output.
    m.Float(10.0f, 20.0f, 1.0f, [&](float v) { seen.push_back(v); }).SetEase(Ease::Linear);
    m.DelayedCall(0.75f, [&] { ++calls; });
    m.Update(0.5f, 0.5f);
    EXPECT_EQ(calls, 0);
    // The call is due at 0.75 s, between the two frames, and runs once in the update that passes
    // it.
    m.Update(0.5f, 0.5f);
    EXPECT_EQ(calls, 1);
    // Two entries for two updates: creating the tween does not call the setter.
    EXPECT_EQ(seen, (std::vector<float>{15.0f, 20.0f}));
    // The delayed call ignores the time scale by default.
    m.DelayedCall(0.5f, [&] { ++calls; });
    // Scaled time stands still here, so only the unscaled half second can trigger the second call.
    m.Update(0.0f, 0.5f);
    EXPECT_EQ(calls, 2);
}

}  // namespace
}  // namespace engine
