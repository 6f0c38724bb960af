/*
 * Pins down how the random generator behaves at its edges: which range ends can come out, that a
 * seed or saved state replays the same numbers, how many draws a call uses up, and that generated
 * shapes stay in bounds. Tests work on local RandomGenerator objects with fixed seeds or hand-set
 * states, so a failure repeats on each run. The exception is the end of the replay test, which
 * seeds the shared Random and leaves it moved on for whatever uses it next.
 */
#include <climits>
#include <functional>
#include <gtest/gtest.h>
#include <set>

#include "engine/math/Random.h"

namespace engine {
namespace {

// States whose next draw gives value() == 0 and value() == 1 exactly.
constexpr RandomState kNextIsZero{0, 1, 2, 0};
// The exact ends turn up too seldom to wait for in a random run, so these states force them.
constexpr RandomState kNextIsOne{0, 1, 2, 0x007FFFF0};

TEST(MathRandom, RangeIntExcludesTheMaximum) {
    // The half-open range -2 to 3 holds five values, -2, -1, 0, 1 and 2. With 2000 draws the set
    // must end up with all five, so a value that cannot come out is noticed too.
    RandomGenerator rng(1234);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int r = rng.Range(-2, 3);
        EXPECT_GE(r, -2);
        EXPECT_LT(r, 3);
        seen.insert(r);
    }
    EXPECT_EQ(seen.size(), 5u);
    // An empty range gives its bound back instead of failing on a width of zero.
    EXPECT_EQ(rng.Range(7, 7), 7);
    for (int i = 0; i < 100; ++i) {
        int r = rng.Range(5, 2);  // reversed: max < r <= min
        EXPECT_GT(r, 2);
        EXPECT_LE(r, 5);
    }
    // The width here is 2^32 - 1, which does not fit in a signed int, so the range has to be
    // worked out in a wider or unsigned type.
    int wide = rng.Range(INT_MIN, INT_MAX);
    EXPECT_LT(wide, INT_MAX);
}

TEST(MathRandom, RangeFloatAndValueIncludeBothEnds) {
    RandomGenerator rng;
    rng.SetState(kNextIsZero);
    EXPECT_EQ(rng.value(), 0.0f);
    rng.SetState(kNextIsOne);
    EXPECT_EQ(rng.value(), 1.0f);
    rng.SetState(kNextIsZero);
    // The comparison is exact on purpose: 0.1f and 0.3f must come back unchanged, with no rounding
    // left over from the interpolation.
    EXPECT_EQ(rng.Range(0.1f, 0.3f), 0.1f);
    rng.SetState(kNextIsOne);
    EXPECT_EQ(rng.Range(0.1f, 0.3f), 0.3f);
    rng.InitState(99);
    for (int i = 0; i < 1000; ++i) {
        float f = rng.Range(-1.5f, 2.5f);
        EXPECT_GE(f, -1.5f);
        EXPECT_LE(f, 2.5f);
    }
}

TEST(MathRandom, SeedsAndStatesReplayExactly) {
    RandomGenerator a(42), b(42), c(43);
    EXPECT_EQ(a.NextUInt(), b.NextUInt());
    EXPECT_NE(a.NextUInt(), c.NextUInt());
    // Saved after two draws, so the replay starts in mid-sequence and not from the seed.
    RandomState saved = a.state();
    float first = a.value();
    a.SetState(saved);
    EXPECT_EQ(a.value(), first);
    a.SetState(RandomState{});  // all-zero would stick at 0
    EXPECT_NE(a.NextUInt() | a.NextUInt(), 0u);

    // The shared generator behaves the same way.
    Random::InitState(7);
    RandomState s = Random::state();
    int r1 = Random::Range(0, 1000);
    Random::SetState(s);
    EXPECT_EQ(Random::Range(0, 1000), r1);
}

TEST(MathRandom, EachCallTakesItsDocumentedNumberOfDraws) {
    struct Case {
        const char* name;
        std::function<void(RandomGenerator&)> call;
        int draws;
    };
    // The empty int range is listed with one draw as well: the bounds passed in must not shift the
    // numbers that later calls get.
    const Case cases[] = {
        {"value", [](RandomGenerator& g) { g.value(); }, 1},
        {"Range(float)", [](RandomGenerator& g) { g.Range(0.0f, 1.0f); }, 1},
        {"Range(int)", [](RandomGenerator& g) { g.Range(0, 10); }, 1},
        {"Range(int) empty", [](RandomGenerator& g) { g.Range(3, 3); }, 1},
        {"insideUnitCircle", [](RandomGenerator& g) { g.insideUnitCircle(); }, 2},
        {"onUnitSphere", [](RandomGenerator& g) { g.onUnitSphere(); }, 2},
        {"insideUnitSphere", [](RandomGenerator& g) { g.insideUnitSphere(); }, 3},
        {"rotation", [](RandomGenerator& g) { g.rotation(); }, 3},
        {"ColorHSV()", [](RandomGenerator& g) { g.ColorHSV(); }, 4},
        {"ColorHSV(h,h)", [](RandomGenerator& g) { g.ColorHSV(0.2f, 0.4f); }, 4},
    };
    for (const Case& c : cases) {
        // Both generators start from one seed. One makes the call, the other takes plain draws,
        // and their states match only if the call used exactly that many.
        RandomGenerator called(5), counted(5);
        c.call(called);
        for (int i = 0; i < c.draws; ++i) counted.NextUInt();
        EXPECT_EQ(called.state(), counted.state()) << c.name;
    }
}

TEST(MathRandom, ShapesLandWhereTheySay) {
    RandomGenerator rng(3);
    for (int i = 0; i < 500; ++i) {
        EXPECT_LE(rng.insideUnitCircle().magnitude(), 1.0f + 1e-6f);
        EXPECT_LE(rng.insideUnitSphere().magnitude(), 1.0f + 1e-6f);
        EXPECT_NEAR(rng.onUnitSphere().magnitude(), 1.0f, 1e-5f);
        Quaternion q = rng.rotation();
        EXPECT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
        // Saturation is pinned to 1 and value to 0.5. In HSV the largest colour component equals
        // the value, so it must be 0.5 whatever the hue.
        Color c = rng.ColorHSV(0.0f, 1.0f, 1.0f, 1.0f, 0.5f, 0.5f);
        EXPECT_EQ(c.a, 1.0f);
        EXPECT_NEAR(c.maxColorComponent(), 0.5f, 1e-6f);
    }
}

}  // namespace
}  // namespace engine
