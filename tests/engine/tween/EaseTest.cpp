#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

#include "engine/math/AnimationCurve.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenManager.h"

namespace engine {
namespace {

struct EaseRow {
    Ease ease;
    float atHalf;  // value at t = 0.5 of a 1 s ease, default parameters
};

// Golden values worked out by hand from the Penner formulas (in double, single precision kept).
const std::vector<EaseRow> kEaseTable = {
    {Ease::Linear, 0.5f},       {Ease::InSine, 0.29289322f},    {Ease::OutSine, 0.70710677f},
    {Ease::InOutSine, 0.5f},    {Ease::InQuad, 0.25f},          {Ease::OutQuad, 0.75f},
    {Ease::InOutQuad, 0.5f},    {Ease::InCubic, 0.125f},        {Ease::OutCubic, 0.875f},
    {Ease::InOutCubic, 0.5f},   {Ease::InQuart, 0.0625f},       {Ease::OutQuart, 0.9375f},
    {Ease::InOutQuart, 0.5f},   {Ease::InQuint, 0.03125f},      {Ease::OutQuint, 0.96875f},
    {Ease::InOutQuint, 0.5f},   {Ease::InExpo, 0.03125f},       {Ease::OutExpo, 0.96875f},
    {Ease::InOutExpo, 0.5f},    {Ease::InCirc, 0.13397460f},    {Ease::OutCirc, 0.86602540f},
    {Ease::InOutCirc, 0.5f},    {Ease::InElastic, -0.0528837f}, {Ease::OutElastic, 0.9783663f},
    {Ease::InOutElastic, 0.5f}, {Ease::InBack, -0.0876975f},    {Ease::OutBack, 1.0876975f},
    {Ease::InOutBack, 0.5f},    {Ease::InBounce, 0.234375f},    {Ease::OutBounce, 0.765625f},
    {Ease::InOutBounce, 0.5f},
};

TEST(EaseTest, EveryEaseStartsAtZeroEndsAtOneAndHitsItsMidpoint) {
    for (const EaseRow& row : kEaseTable) {
        SCOPED_TRACE(static_cast<int>(row.ease));
        EXPECT_EQ(Easing::Evaluate(row.ease, 0.0f, 1.0f), 0.0f);
        EXPECT_EQ(Easing::Evaluate(row.ease, 1.0f, 1.0f), 1.0f);
        EXPECT_EQ(Easing::Evaluate(row.ease, 3.0f, 3.0f), 1.0f);
        EXPECT_NEAR(Easing::Evaluate(row.ease, 0.5f, 1.0f), row.atHalf, 2e-6f);
        // Time is in seconds: the same ease stretched over 4 s gives the same shape.
        EXPECT_NEAR(Easing::Evaluate(row.ease, 2.0f, 4.0f), row.atHalf, 2e-6f);
    }
}

TEST(EaseTest, BackOvershootIsAParameter) {
    EXPECT_FLOAT_EQ(Easing::kDefaultOvershoot, 1.70158f);
    EXPECT_FLOAT_EQ(Easing::Evaluate(Ease::OutBack, 0.5f, 1.0f, 3.0f), 1.25f);
    EXPECT_FLOAT_EQ(Easing::Evaluate(Ease::InBack, 0.5f, 1.0f, 3.0f), -0.25f);
    // With no overshoot, Back is a plain cubic.
    EXPECT_FLOAT_EQ(Easing::Evaluate(Ease::InBack, 0.5f, 1.0f, 0.0f), 0.125f);
    // Overshoot shows as values past the ends.
    EXPECT_GT(Easing::Evaluate(Ease::OutBack, 0.8f, 1.0f), 1.0f);
    EXPECT_LT(Easing::Evaluate(Ease::InBack, 0.2f, 1.0f), 0.0f);
}

TEST(EaseTest, ElasticAmplitudeAndPeriodInSecondsOfTheTween) {
    struct Row {
        float time, duration, amplitude, period, in, out, inOut;
    };
    // Amplitude 0.5 reads as 1 with s = period / 4; amplitude 2 and 3 use s = period / (2 pi) *
    // asin(1 / amplitude).
    const Row rows[] = {
        {0.5f, 2.0f, 0.5f, 0.35f, -0.0012293f, 1.1592703f, 0.0097420f},
        {1.7f, 2.0f, 0.5f, 0.35f, 0.2204369f, 0.9982778f, 0.9960938f},
        {0.5f, 2.0f, 2.0f, 0.5f, 0.0055243f, 0.8232233f, 0.0156250f},
        {1.7f, 2.0f, 2.0f, 0.5f, -0.6459742f, 1.0050467f, 0.9923582f},
        {0.7f, 2.0f, 3.0f, 0.6f, 0.0325876f, 1.1723122f, 0.0625000f},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.time + r.amplitude);
        EXPECT_NEAR(Easing::Evaluate(Ease::InElastic, r.time, r.duration, r.amplitude, r.period), r.in, 2e-6f);
        EXPECT_NEAR(Easing::Evaluate(Ease::OutElastic, r.time, r.duration, r.amplitude, r.period), r.out, 2e-6f);
        EXPECT_NEAR(Easing::Evaluate(Ease::InOutElastic, r.time, r.duration, r.amplitude, r.period), r.inOut, 2e-6f);
    }
}

TEST(EaseTest, ZeroDurationIsTheEnd) {
    EXPECT_EQ(Easing::Evaluate(Ease::InQuad, 0.0f, 0.0f), 1.0f);
    EXPECT_EQ(Easing::Evaluate(Ease::OutElastic, 0.0f, 0.0f), 1.0f);
}

TEST(EaseTest, CurveEaseFollowsHermiteOverTheCurveLength) {
    // Keys (0, 0) leaving with slope 2 and (2, 1) arriving flat; the tween's progress p reads the
    // curve at 2p. At p = 0.25 (u = 0.25 of the segment, segment length 2):
    //   h10 = u^3 - 2u^2 + u = 0.140625, h01 = -2u^3 + 3u^2 = 0.15625,
    //   value = h10 * 2 * 2 + h01 * 1 = 0.71875.
    AnimationCurve curve({Keyframe(0.0f, 0.0f, 0.0f, 2.0f), Keyframe(2.0f, 1.0f, 0.0f, 0.0f)});
    TweenManager manager;
    float x = 0.0f;
    manager.To([&] { return x; }, [&](float v) { x = v; }, 10.0f, 1.0f).SetEase(curve);
    manager.Update(0.25f, 0.25f);
    EXPECT_NEAR(x, 7.1875f, 1e-5f);
    manager.Update(0.25f, 0.25f);  // p = 0.5: u = 0.5, h10 = 0.125, h01 = 0.5 -> 1.0
    EXPECT_NEAR(x, 10.0f, 1e-5f);
    manager.Update(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(x, 10.0f);
}

// A tween keeps the ease set last, and a curve it was given stays as it was then.
struct EaseOrderCase {
    std::string name;
    std::function<void(Tween&, AnimationCurve&)> set;
    float expected;  // x after half of a tween from 0 to 8
};

void PrintTo(const EaseOrderCase& c, std::ostream* os) { *os << c.name; }

class EaseOrderTest : public ::testing::TestWithParam<EaseOrderCase> {};

TEST_P(EaseOrderTest, TheLastEaseSetIsTheOneUsed) {
    const EaseOrderCase& c = GetParam();
    TweenManager manager;
    float x = 0.0f;
    // Flat at a quarter all the way: 2 at any time.
    AnimationCurve curve({Keyframe(0.0f, 0.25f, 0.0f, 0.0f), Keyframe(1.0f, 0.25f, 0.0f, 0.0f)});
    Tween t = manager.To([&] { return x; }, [&](float v) { x = v; }, 8.0f, 2.0f);
    c.set(t, curve);
    manager.Update(1.0f, 1.0f);
    EXPECT_FLOAT_EQ(x, c.expected);
}

const auto kCube = [](float t, float d) { return (t / d) * (t / d) * (t / d); };

const EaseOrderCase kEaseOrders[] = {
    {"a function after a curve", [](Tween& t, AnimationCurve& c) { t.SetEase(c).SetEase(kCube); }, 1.0f},
    {"a curve after a function", [](Tween& t, AnimationCurve& c) { t.SetEase(kCube).SetEase(c); }, 2.0f},
    {"a named ease after a curve", [](Tween& t, AnimationCurve& c) { t.SetEase(c).SetEase(Ease::Linear); }, 4.0f},
    {"the curve changed after it was given",
     [](Tween& t, AnimationCurve& c) {
         t.SetEase(c);
         c = AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 1.0f);
     },
     2.0f},
};

INSTANTIATE_TEST_SUITE_P(Eases, EaseOrderTest, ::testing::ValuesIn(kEaseOrders));

TEST(EaseTest, CustomFunctionEase) {
    TweenManager manager;
    float x = 0.0f;
    manager.To([&] { return x; }, [&](float v) { x = v; }, 8.0f, 2.0f).SetEase([](float t, float d) {
        return (t / d) * (t / d) * (t / d);
    });
    manager.Update(1.0f, 1.0f);
    EXPECT_FLOAT_EQ(x, 1.0f);
}

}  // namespace
}  // namespace engine
