/*
 * Checks keyframe curves by comparing sampled values with numbers worked out by hand. The cases
 * move from interpolation inside a segment, through times before the first key and after the last,
 * to edits of the key list. Curves are local to their test, but in the editing test each step
 * starts from the keys the previous one left, so those statements depend on their order.
 */
#include <cmath>
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/math/AnimationCurve.h"

namespace engine {
namespace {

TEST(MathAnimationCurve, EvaluatesCubicHermiteBetweenKeys) {
    // s = 0.25 of a 2 s segment, out tangent 2 (m0 = 4), in tangent 0:
    // h00 = 0.84375, h10 = 0.140625, h01 = 0.15625 -> 0.5625 + 0.15625.
    AnimationCurve c{Keyframe(0, 0, 0, 2), Keyframe(2, 1, 0, 0)};
    EXPECT_FLOAT_EQ(c.Evaluate(0.5f), 0.71875f);
    // Three keys: the segment picked depends on time; keys are hit exactly.
    AnimationCurve three{Keyframe(0, 0, 0, 1), Keyframe(1, 1, 1, -1), Keyframe(3, 0, 0, 0)};
    EXPECT_EQ(three.Evaluate(1.0f), 1.0f);
    // s = 0.5 of [1, 3]: 0.5 * 1 + 0.125 * (-2) + 0.5 * 0 - 0.125 * 0.
    EXPECT_FLOAT_EQ(three.Evaluate(2.0f), 0.25f);
    EXPECT_EQ(three.Evaluate(3.0f), 0.0f);
    // An infinite tangent makes a step.
    AnimationCurve step{Keyframe(0, 1, 0, INFINITY), Keyframe(1, 5, 0, 0)};
    EXPECT_EQ(step.Evaluate(0.99f), 1.0f);
    EXPECT_EQ(step.Evaluate(1.0f), 5.0f);
}

TEST(MathAnimationCurve, EmptySingleAndOutsideTheKeys) {
    EXPECT_EQ(AnimationCurve().Evaluate(0.5f), 0.0f);
    EXPECT_EQ(AnimationCurve{Keyframe(3, 7)}.Evaluate(-100.0f), 7.0f);
    AnimationCurve c = AnimationCurve::Linear(1, 10, 2, 20);
    EXPECT_EQ(c.Evaluate(0.0f), 10.0f);
    EXPECT_EQ(c.Evaluate(5.0f), 20.0f);
    // NaN has no place on the time line; the curve answers with the first key's value rather than
    // passing NaN on.
    EXPECT_EQ(c.Evaluate(NAN), 10.0f);
    c.SetPostWrapMode(WrapMode::Clamp);
    EXPECT_EQ(c.Evaluate(5.0f), 20.0f);
}

TEST(MathAnimationCurve, WrapModesRepeatTheKeyRange) {
    AnimationCurve c = AnimationCurve::Linear(0, 0, 2, 1);
    c.SetPreWrapMode(WrapMode::Loop);
    c.SetPostWrapMode(WrapMode::PingPong);
    EXPECT_FLOAT_EQ(c.Evaluate(-0.5f), 0.75f);  // loop: -0.5 -> 1.5
    // Loop has to add whole periods until the time is in range: -4.5 + 3 * 2 = 1.5, the same point
    // as above.
    EXPECT_FLOAT_EQ(c.Evaluate(-4.5f), 0.75f);
    EXPECT_FLOAT_EQ(c.Evaluate(2.5f), 0.75f);  // ping-pong: 2.5 -> 1.5
    EXPECT_FLOAT_EQ(c.Evaluate(4.5f), 0.25f);  // 4.5 -> 0.5 on the way back up
    c.SetPostWrapMode(WrapMode::Loop);
    EXPECT_FLOAT_EQ(c.Evaluate(2.5f), 0.25f);
    // Infinity has no remainder within the period, so the result settles on the last key's value
    // instead of NaN.
    EXPECT_FLOAT_EQ(c.Evaluate(INFINITY), 1.0f);
}

TEST(MathAnimationCurve, Presets) {
    AnimationCurve lin = AnimationCurve::Linear(0, 0, 1, 1);
    EXPECT_FLOAT_EQ(lin.Evaluate(0.25f), 0.25f);
    AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
    EXPECT_FLOAT_EQ(ease.Evaluate(0.25f), 0.15625f);  // 3 s^2 - 2 s^3
    EXPECT_FLOAT_EQ(ease.Evaluate(0.5f), 0.5f);
    EXPECT_EQ(ease[0].outTangent, 0.0f);
    AnimationCurve constant = AnimationCurve::Constant(0, 1, 4);
    EXPECT_EQ(constant.Evaluate(0.3f), 4.0f);
    // Both ends share time 1 and key times are unique, so a single key remains.
    EXPECT_EQ(AnimationCurve::Linear(1, 2, 1, 3).length(), 1);
}

TEST(MathAnimationCurve, EditingKeepsKeysSortedAndUnique) {
    AnimationCurve c;
    EXPECT_EQ(c.AddKey(Keyframe(2, 20)), 0);
    // The return value is the index after sorting: time 0 goes in front of time 2.
    EXPECT_EQ(c.AddKey(Keyframe(0, 0)), 0);
    EXPECT_EQ(c.AddKey(1, 5), 1);
    // A key already sits at time 1, so the add is refused with -1 and value 5 stays.
    EXPECT_EQ(c.AddKey(1, 6), -1);
    EXPECT_FLOAT_EQ(c[1].outTangent, (5.0f + 15.0f) / 2.0f);  // smoothed from its neighbours
    EXPECT_EQ(c.length(), 3);

    // The key leaves time 0 for time 3, passing the keys at 1 and 2, so its index changes from 0
    // to 2.
    EXPECT_EQ(c.MoveKey(0, Keyframe(3, 30)), 2);
    EXPECT_EQ(c[0].time, 1.0f);
    EXPECT_EQ(c[2].value, 30.0f);
    // Moving onto an occupied time keeps the key's old time.
    EXPECT_EQ(c.MoveKey(2, Keyframe(1, 99)), 2);
    EXPECT_EQ(c[2].time, 3.0f);
    EXPECT_EQ(c[2].value, 99.0f);

    // The capture must exist before the two bad calls below, which log one error each. Indexing
    // out of range throws instead of logging.
    Log::Capture log;
    c.RemoveKey(7);
    EXPECT_EQ(c.MoveKey(-1, Keyframe()), -1);
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
    EXPECT_EQ(c.length(), 3);
    EXPECT_THROW(c[3], std::out_of_range);
    c.RemoveKey(0);
    EXPECT_EQ(c[0].time, 2.0f);

    c.SetKeys({Keyframe(5, 1), Keyframe(-1, 2), Keyframe(3, 3)});
    EXPECT_EQ(c[0].time, -1.0f);
    EXPECT_EQ(c[2].time, 5.0f);
}

}  // namespace
}  // namespace engine
