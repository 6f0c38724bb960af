// Punch and shake swings, jumps, paths and gradients.
#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/math/Gradient.h"
#include "engine/math/RandomGenerator.h"
#include "engine/tween/PunchShake.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenPath.h"

namespace engine {
namespace {

std::vector<float> Xs(const std::vector<Vector3>& v) {
    std::vector<float> xs;
    for (const Vector3& p : v) xs.push_back(p.x);
    return xs;
}

TEST(PunchShakeTest, PunchSwingsAlternateAndDecayToTheStart) {
    // n = max(2, int(10 * 0.5)) = 5; swing i reaches (1 - i / 4), odd swings times -elasticity.
    EXPECT_EQ(Xs(PunchShake::Punch(Vector3(1.0f, 0.0f, 0.0f), 0.5f, 10, 0.5f)),
              (std::vector<float>{1.0f, -0.375f, 0.5f, -0.125f, 0.0f}));
    // Elasticity 0 comes back to the start but never past it; 1 swings fully back.
    EXPECT_EQ(Xs(PunchShake::Punch(Vector3(2.0f, 0.0f, 0.0f), 0.5f, 10, 0.0f)),
              (std::vector<float>{2.0f, 0.0f, 1.0f, 0.0f, 0.0f}));
    EXPECT_EQ(Xs(PunchShake::Punch(Vector3(2.0f, 0.0f, 0.0f), 0.5f, 10, 1.0f)),
              (std::vector<float>{2.0f, -1.5f, 1.0f, -0.5f, 0.0f}));
    // Elasticity outside [0, 1] is clamped; fewer than two swings become two.
    EXPECT_EQ(Xs(PunchShake::Punch(Vector3(1.0f, 0.0f, 0.0f), 0.1f, 10, 5.0f)), (std::vector<float>{1.0f, 0.0f}));
    EXPECT_EQ(PunchShake::SegmentCount(0.0f, 10), 2);
    EXPECT_EQ(PunchShake::SegmentCount(1.5f, 10), 15);
}

TEST(PunchShakeTest, ShakeIsSeededAlternatesAndDecays) {
    RandomGenerator a(7), b(7);
    const auto first = PunchShake::Shake(Vector3(2.0f, 2.0f, 2.0f), 1.0f, 6, 30.0f, true, a);
    EXPECT_EQ(first, PunchShake::Shake(Vector3(2.0f, 2.0f, 2.0f), 1.0f, 6, 30.0f, true, b));
    ASSERT_EQ(first.size(), 6u);
    EXPECT_EQ(first.back(), Vector3::zero);
    for (std::size_t i = 0; i + 1 < first.size(); ++i) {
        EXPECT_NEAR(first[i].magnitude(), 2.0f * (1.0f - static_cast<float>(i) / 5.0f), 1e-4f);
        // Each swing lands on the other side of the previous one.
        if (i > 0) {
            EXPECT_LT(Vector3::Dot(first[i], first[i - 1]), 0.0f);
        }
    }
    // A flat strength shakes in its plane; randomness 0 swings straight back and forth.
    RandomGenerator c(3);
    const auto flat = PunchShake::Shake(Vector3(1.0f, 1.0f, 0.0f), 1.0f, 4, 0.0f, false, c);
    for (std::size_t i = 0; i + 1 < flat.size(); ++i) {
        EXPECT_EQ(flat[i].z, 0.0f);
        EXPECT_NEAR(flat[i].magnitude(), 1.0f, 1e-5f);
        if (i > 0) {
            EXPECT_EQ(flat[i], -flat[i - 1]);
        }
    }
    // Draw counts as documented: planar 1 + 1 per later swing.
    RandomGenerator d(3), e(3);
    PunchShake::Shake(Vector3(1.0f, 1.0f, 0.0f), 1.0f, 4, 0.0f, false, d);
    for (int i = 0; i < 3; ++i) e.NextUInt();
    EXPECT_EQ(d.state(), e.state());
}

TEST(TweenPathTest, LinearPathWalksAtConstantSpeed) {
    TweenPath path({Vector3(0.0f, 0.0f, 0.0f), Vector3(3.0f, 0.0f, 0.0f), Vector3(3.0f, 4.0f, 0.0f)}, PathType::Linear);
    EXPECT_FLOAT_EQ(path.Length(), 7.0f);
    EXPECT_EQ(path.PointAt(3.0f / 7.0f), Vector3(3.0f, 0.0f, 0.0f));
    EXPECT_EQ(path.PointAt(0.5f), Vector3(3.0f, 0.5f, 0.0f));
    EXPECT_EQ(path.PointAt(2.0f), Vector3(3.0f, 4.0f, 0.0f));
    EXPECT_EQ(path.PointAt(-1.0f), Vector3::zero);
    EXPECT_EQ(TweenPath({}, PathType::Linear).PointAt(0.5f), Vector3::zero);
    // Closed: back to the first point.
    TweenPath loop({Vector3(0.0f, 0.0f, 0.0f), Vector3(1.0f, 0.0f, 0.0f), Vector3(1.0f, 1.0f, 0.0f)}, PathType::Linear,
                   true);
    EXPECT_NEAR(loop.Length(), 2.0f + 1.41421356f, 1e-5f);
    EXPECT_EQ(loop.PointAt(1.0f), Vector3::zero);
}

TEST(TweenPathTest, CatmullRomPassesThroughEveryPoint) {
    // Evenly spaced points on a line give a straight, evenly paced curve.
    TweenPath line({Vector3(0.0f, 0.0f, 0.0f), Vector3(1.0f, 0.0f, 0.0f), Vector3(2.0f, 0.0f, 0.0f)},
                   PathType::CatmullRom);
    EXPECT_NEAR(line.Length(), 2.0f, 1e-5f);
    EXPECT_EQ(line.PointAt(0.25f), Vector3(0.5f, 0.0f, 0.0f));
    // A bent path is longer than its chords and goes through the middle point.
    const Vector3 mid(2.0f, 2.0f, 0.0f);
    TweenPath bent({Vector3(0.0f, 0.0f, 0.0f), mid, Vector3(4.0f, 0.0f, 0.0f)}, PathType::CatmullRom, false, 20);
    EXPECT_GT(bent.Length(), 2.0f * mid.magnitude());
    float closest = 1e9f;
    for (int i = 0; i <= 1000; ++i) closest = std::min(closest, Vector3::Distance(bent.PointAt(i / 1000.0f), mid));
    EXPECT_LT(closest, 0.01f);
    EXPECT_EQ(bent.PointAt(0.5f), mid);  // symmetric: the middle point sits half way
}

class ShapeTweenTest : public ::testing::Test {
protected:
    void Frame(float dt) { manager.Update(dt, dt); }
    TweenManager manager;
    Vector3 p;
    Quaternion rotation;
    std::function<Vector3()> get = [this] { return p; };
    std::function<void(Vector3)> set = [this](Vector3 v) { p = v; };
};

TEST_F(ShapeTweenTest, PunchWalksItsSwingsAndEndsExactlyAtTheStart) {
    p = Vector3(10.0f, 0.0f, 0.0f);
    manager.Punch(get, set, Vector3(1.0f, 0.0f, 0.0f), 0.5f, 10, 0.5f).SetEase(Ease::Linear);
    Frame(0.05f);  // half of the first of five segments
    EXPECT_NEAR(p.x, 10.5f, 1e-5f);
    Frame(0.1f);  // half way through the second: (1 + -0.375) / 2
    EXPECT_NEAR(p.x, 10.3125f, 1e-5f);
    Frame(1.0f);
    EXPECT_EQ(p.x, 10.0f);
}

TEST_F(ShapeTweenTest, ShakeEndsAtTheStart) {
    p = Vector3(1.0f, 2.0f, 3.0f);
    Tween t = manager.Shake(get, set, 0.5f, Vector3(1.0f, 1.0f, 1.0f));
    Frame(0.2f);
    EXPECT_NE(p, Vector3(1.0f, 2.0f, 3.0f));
    Frame(0.5f);
    EXPECT_EQ(p.x, 1.0f);
    EXPECT_EQ(p.y, 2.0f);
    EXPECT_EQ(p.z, 3.0f);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(ShapeTweenTest, JumpArcsAlongTheWay) {
    manager.Jump(get, set, Vector3(4.0f, 0.0f, 0.0f), 2.0f, 2, 1.0f).SetEase(Ease::Linear);
    Frame(0.125f);  // a quarter of the first hop: OutQuad(0.5) = 0.75 of the height
    EXPECT_EQ(p, Vector3(0.5f, 1.5f, 0.0f));
    Frame(0.125f);  // top of the first hop
    EXPECT_EQ(p, Vector3(1.0f, 2.0f, 0.0f));
    Frame(0.25f);  // landed
    EXPECT_EQ(p, Vector3(2.0f, 0.0f, 0.0f));
    Frame(1.0f);
    EXPECT_EQ(p, Vector3(4.0f, 0.0f, 0.0f));
}

TEST_F(ShapeTweenTest, PathFromTheCurrentValueWithLookAhead) {
    PathOptions options;
    options.lookAhead = 0.01f;
    manager
        .Path(get, set, {Vector3(3.0f, 0.0f, 0.0f), Vector3(3.0f, 4.0f, 0.0f)}, 7.0f, options,
              [this](Quaternion q) { rotation = q; })
        .SetEase(Ease::Linear)
        .SetSpeedBased();  // 7 units at 7 per second: one second
    Frame(1.0f / 7.0f);
    EXPECT_EQ(p, Vector3(1.0f, 0.0f, 0.0f));
    EXPECT_EQ(rotation * Vector3::forward, Vector3::right);
    Frame(4.0f / 7.0f);
    EXPECT_EQ(p, Vector3(3.0f, 2.0f, 0.0f));
    EXPECT_EQ(rotation * Vector3::forward, Vector3::up);
    Frame(1.0f);
    EXPECT_EQ(p, Vector3(3.0f, 4.0f, 0.0f));
    EXPECT_EQ(rotation * Vector3::forward, Vector3::up);  // still along the last stretch
}

TEST_F(ShapeTweenTest, RelativePathAndIncrementalLoops) {
    p = Vector3(1.0f, 1.0f, 0.0f);
    manager.Path(get, set, {Vector3(2.0f, 0.0f, 0.0f)}, 1.0f)
        .SetRelative()
        .SetEase(Ease::Linear)
        .SetLoops(2, LoopType::Incremental);
    Frame(0.5f);
    EXPECT_EQ(p, Vector3(2.0f, 1.0f, 0.0f));
    Frame(1.0f);
    EXPECT_EQ(p, Vector3(4.0f, 1.0f, 0.0f));
    Frame(1.0f);
    EXPECT_EQ(p, Vector3(5.0f, 1.0f, 0.0f));
}

TEST_F(ShapeTweenTest, GradientColour) {
    Gradient g;
    g.SetKeys({GradientColorKey(Color::red, 0.0f), GradientColorKey(Color::blue, 1.0f)},
              {GradientAlphaKey(1.0f, 0.0f), GradientAlphaKey(0.0f, 1.0f)});
    Color c;
    manager.GradientColor([&](Color v) { c = v; }, g, 2.0f).SetEase(Ease::Linear);
    Frame(1.0f);
    EXPECT_EQ(c, Color(0.5f, 0.0f, 0.5f, 0.5f));
}

// Start and end edits of the Vector3 kinds that are not plain values: a jump (no height, so x
// alone moves) and a rotation by Euler angles about y.
struct ValueEditCase {
    std::string name;
    bool euler;
    std::function<void(Tween&, std::function<void(float)> frame)> play;
    float expected;  // x of the jump, or the rotation's angle about y
    bool refused = false;
};

void PrintTo(const ValueEditCase& c, std::ostream* os) { *os << c.name; }

class ValueEditTest : public ::testing::TestWithParam<ValueEditCase> {};

TEST_P(ValueEditTest, EditsMoveTheStartAndTheEnd) {
    const ValueEditCase& c = GetParam();
    TweenManager manager;
    Vector3 p(1.0f, 0.0f, 0.0f);
    Quaternion rotation = Quaternion::Euler(0.0f, 20.0f, 0.0f);
    Tween t =
        c.euler ? manager.ToEuler([&] { return rotation; }, [&](Quaternion q) { rotation = q; },
                                  Vector3(0.0f, 90.0f, 0.0f), 1.0f)
                : manager.Jump([&] { return p; }, [&](Vector3 v) { p = v; }, Vector3(4.0f, 0.0f, 0.0f), 0.0f, 1, 1.0f);
    t.SetEase(Ease::Linear);
    Log::Capture capture;
    c.play(t, [&](float dt) { manager.Update(dt, dt); });
    EXPECT_EQ(capture.Contains(LogLevel::Error, "does not match"), c.refused);
    EXPECT_NEAR(c.euler ? rotation.eulerAngles().y : p.x, c.expected, 1e-3f);
}

const ValueEditCase kValueEdits[] = {
    {"jump: a new end before the start is taken", false,
     [](Tween& t, auto frame) {
         t.ChangeEndValue(Vector3(9.0f, 0.0f, 0.0f));
         frame(0.5f);
     },
     5.0f},
    {"jump: a start given after it ran rewinds", false,
     [](Tween& t, auto frame) {
         frame(0.5f);
         t.ChangeStartValue(Vector3(2.0f, 0.0f, 0.0f));
         frame(0.5f);
     },
     3.0f},
    {"jump: a new end after it ran keeps the start", false,
     [](Tween& t, auto frame) {
         frame(0.5f);
         t.ChangeEndValue(Vector3(7.0f, 0.0f, 0.0f));
         frame(0.5f);
     },
     4.0f},
    {"jump: a new end with the start taken from where it stands", false,
     [](Tween& t, auto frame) {
         frame(0.5f);
         t.ChangeEndValue(Vector3(6.5f, 0.0f, 0.0f), -1.0f, true);
         frame(0.5f);
     },
     4.5f},
    {"jump: a from value is refused", false,
     [](Tween& t, auto frame) {
         t.From(Vector3(3.0f, 0.0f, 0.0f));
         frame(0.5f);
     },
     2.5f, true},
    {"euler: a start given before it ran", true,
     [](Tween& t, auto frame) {
         t.ChangeStartValue(Vector3(0.0f, 40.0f, 0.0f));
         frame(0.5f);
     },
     65.0f},
    {"euler: a new end with the start taken from where it stands", true,
     [](Tween& t, auto frame) {
         t.ChangeEndValue(Vector3(0.0f, 60.0f, 0.0f), -1.0f, true);
         frame(0.5f);
     },
     40.0f},
    {"euler: a from value", true,
     [](Tween& t, auto frame) {
         t.From(Vector3(0.0f, 70.0f, 0.0f));
         frame(0.5f);
     },
     80.0f},
};

INSTANTIATE_TEST_SUITE_P(Kinds, ValueEditTest, ::testing::ValuesIn(kValueEdits));

}  // namespace
}  // namespace engine
