/*
 * Pins the exact sequence of a generator that multiplies a 32-bit state by a constant, cuts the
 * product to 32 bits and wraps results from 2^32 - 5 upwards. Value and Range each spend one draw,
 * and SetCurrent rewinds or places the state without touching the seed. Multiplying a wanted state
 * by the inverse of the multiplier puts the generator one draw before it, which is how rare states
 * are reached.
 */
#include <cstdint>
#include <gtest/gtest.h>
#include <vector>

#include "Corvane/Modules/SeededRandom/LehmerRandom.h"
#include "Corvane/Modules/SeededRandom/SeededRandomExtensions.h"
#include "engine/compat/DateTime.h"
#include "engine/compat/WallClock.h"

using Corvane::LehmerRandom;

namespace {

// The multiplicative inverse of the multiplier modulo 2^32, to place a generator just before a
// chosen state.
std::uint32_t Inverse() {
    std::uint32_t inv = LehmerRandom::RNG_NP1;
    // An odd number is its own inverse modulo 8, so the start is right to 3 bits. Each step
    // doubles that: 6, 12, 24, 48, so five steps more than cover 32 bits.
    for (int i = 0; i < 5; ++i) inv *= 2u - LehmerRandom::RNG_NP1 * inv;
    return inv;
}

// A generator whose next state is `state` (for states below 2^32 - 5).
LehmerRandom Before(std::uint32_t state) {
    LehmerRandom g(7);
    g.SetCurrent(state * Inverse());
    return g;
}

TEST(LehmerRandom, SeedOneTable) {
    struct Row {
        std::uint32_t state;
        float value;
        int range10, range100;
    } rows[] = {
        {279470273u, 0.065069243f, 0, 6},  {1105285505u, 0.25734434f, 2, 25}, {3054948929u, 0.71128571f, 7, 71},
        {3769950977u, 0.87776011f, 8, 87}, {1176994753u, 0.27404046f, 2, 27}, {1004188801u, 0.23380592f, 2, 23},
    };
    LehmerRandom g(1);
    EXPECT_EQ(g.Seed(), 1u);
    for (const auto& r : rows) {
        const std::uint32_t before = g.Current();
        EXPECT_EQ(g.Value(), r.value);
        EXPECT_EQ(g.Current(), r.state);
        // Rewinding lets one draw feed all three calls: 0.257 gives 2 out of 10 and 25 out of 100.
        g.SetCurrent(before);
        EXPECT_EQ(g.Range(0, 10), r.range10);
        g.SetCurrent(before);
        EXPECT_EQ(g.Range(0, 100), r.range100);
        EXPECT_EQ(g.Current(), r.state);
        EXPECT_EQ(g.Seed(), 1u);
    }
    // The cut product, not the full one reduced modulo 2^32 - 5 (which would give 1196210100).
    g.SetSeed(1);
    g.Value();
    g.Value();
    EXPECT_EQ(g.Current(), 1105285505u);
}

TEST(LehmerRandom, FloatRangeAndShuffleExamples) {
    LehmerRandom g(1);
    // The first draw, 0.065069, scales to 2 + 3 * 0.065069 = 2.1952.
    EXPECT_EQ(g.Range(2.0f, 5.0f), 2.1952078f);
    g.SetSeed(1);
    std::vector<int> list = {0, 1, 2, 3, 4};
    Corvane::SeededRandomExtensions::Shuffle(list, &g);
    // The order fits swapping each place, from the last down to the second, with one strictly
    // before it: the four draws choose places 0, 0, 1 and 0.
    EXPECT_EQ(list, (std::vector<int>{2, 3, 1, 4, 0}));
    EXPECT_EQ(g.Current(), 3769950977u);  // four draws
    std::vector<int> one = {9};
    Corvane::SeededRandomExtensions::Shuffle(one, &g);
    EXPECT_EQ(g.Current(), 3769950977u);  // none for a single element
}

TEST(LehmerRandom, StatesThatGiveExactlyOne) {
    // Floats just below 2^32 are 256 apart, so states from 2^32 - 128 = 4294967168 round up to
    // 2^32 and the value becomes 1. Range can then return its upper bound.
    for (std::uint32_t state : {4294967168u, 4294967200u, 4294967290u}) {
        LehmerRandom g = Before(state);
        EXPECT_EQ(g.Value(), 1.0f);
        EXPECT_EQ(g.Current(), state);
        g = Before(state);
        EXPECT_EQ(g.Range(0, 7), 7);
    }
    LehmerRandom below = Before(4294967167u);
    EXPECT_LT(below.Value(), 1.0f);
}

TEST(LehmerRandom, EdgeSeeds) {
    // Seeds above the modulus are not reduced first.
    LehmerRandom top(4294967295u);
    top.Value();
    // The cut product is 2^32 - 279470273 = 4015497023. Reducing the seed to 4 first would give
    // 1117881092 instead.
    EXPECT_EQ(top.Current(), 4015497023u);
    // A cut product at or above the modulus wraps by 5: 2^32 - 1 becomes 4.
    LehmerRandom wrap(7);
    wrap.SetCurrent(0u - Inverse());
    wrap.Value();
    EXPECT_EQ(wrap.Current(), 4u);

    // Zero times the multiplier stays zero, so this seed yields the lower bound on every draw.
    LehmerRandom zero(0);
    EXPECT_EQ(zero.Value(), 0.0f);
    EXPECT_EQ(zero.Range(3, 9), 3);
    EXPECT_EQ(zero.Current(), 0u);

    LehmerRandom g(12345);
    const std::uint32_t before = g.Current();
    EXPECT_EQ(g.Range(5, 5), 5);
    // An empty range still spends a draw, which keeps later results in step.
    EXPECT_NE(g.Current(), before);
    for (int i = 0; i < 2000; ++i) {
        const int v = g.Range(10, 0);
        ASSERT_GE(v, 0);
        ASSERT_LE(v, 9);
    }
}

TEST(LehmerRandom, ClockSeedKeepsTheLowBitsOfLocalTicks) {
    const std::int64_t utc = engine::DateTime(2024, 6, 1, 12, 0, 0).Ticks() + 123;
    const std::int64_t offset = 2 * engine::TimeSpan::kTicksPerHour;
    // The clock is fixed before the generator is built, since the constructor without a seed reads
    // it. The two-hour offset tells local time from UTC.
    engine::WallClock::Override clock([&] { return engine::WallClockReading{utc, offset}; });
    LehmerRandom g;
    EXPECT_EQ(g.Seed(), static_cast<std::uint32_t>(utc + offset));
    EXPECT_EQ(g.Current(), g.Seed());
}

}  // namespace
