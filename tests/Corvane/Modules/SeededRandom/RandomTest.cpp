/*
 * Checks helpers that pick indices, list elements, weighted elements, distinct elements and
 * Gaussian values from a seeded generator. The draws of seed 1 are known, so tests can fix the
 * result and, through the generator's state, the number of draws spent. BeforeOne sets up the edge
 * case in which a draw is exactly 1 and a plain Range would go one past the last index. Keeping
 * the number of draws stable matters because whatever is generated next continues the same
 * sequence.
 */
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

#include "Corvane/Modules/SeededRandom/Random.h"

using Corvane::LehmerRandom;
using Corvane::Maths::Random;

namespace {

std::uint32_t Inverse() {
    std::uint32_t inv = LehmerRandom::RNG_NP1;
    // The odd multiplier has an inverse modulo 2^32, and each pass doubles the number of correct
    // low bits.
    for (int i = 0; i < 5; ++i) inv *= 2u - LehmerRandom::RNG_NP1 * inv;
    return inv;
}

// The next draw gives Value exactly 1, so Range(0, count) returns count itself.
LehmerRandom BeforeOne() {
    LehmerRandom g(7);
    g.SetCurrent(4294967200u * Inverse());
    return g;
}

TEST(SeededRandomHelpers, RandomIndexTakesTheLastElementWithoutAnExtraDraw) {
    LehmerRandom g = BeforeOne();
    EXPECT_EQ(Random::RandomIndex(5, g), 4);
    // The state is the one set up for this draw, so index 5 was pulled back to 4 and not drawn
    // again.
    EXPECT_EQ(g.Current(), 4294967200u);

    const std::vector<std::string> items = {"a", "b", "c"};
    g = BeforeOne();
    EXPECT_EQ(Random::GetRandomFromList(items, &g), "c");
    g = BeforeOne();
    const auto picks = Random::GetRandomNonDuplicateInts(0, 4, 2, &g);
    EXPECT_EQ(picks.front(), 4);
    // The reference starts at the state after the first pick, so one more draw has to bring it
    // level with g after two picks.
    LehmerRandom reference(4294967200u);
    reference.Value();
    EXPECT_EQ(g.Current(), reference.Current());  // one draw per pick
    g = BeforeOne();
    EXPECT_EQ(Random::GetRandomNonDuplicates(items, 1, &g), (std::vector<std::string>{"c"}));

    LehmerRandom empty(1);
    EXPECT_THROW(Random::GetRandomFromList(std::vector<int>{}, &empty), engine::ArgumentOutOfRangeError);
    // The draw comes before the range check: a failed pick still moves the sequence on, so the
    // levels generated after it stay the same.
    EXPECT_EQ(empty.Current(), 279470273u);
}

TEST(SeededRandomHelpers, WeightedPick) {
    const std::vector<char> items = {'a', 'b', 'c'};
    const std::vector<float> weights = {1.0f, 2.0f, 3.0f};
    LehmerRandom g(1);
    int index = -1;
    // Seed 1 draws 0.065, 0.257, 0.711: times the computed sum 6 they fall in a, b, c.
    for (const char expected : {'a', 'b', 'c'}) {
        EXPECT_EQ(Random::GetRandomElementFromWeightedList(items, weights, 0.0f, &g, index), expected);
        EXPECT_EQ(index, expected - 'a');
    }
    // A given sum: 3 * 0.878 = 2.63 lands in b.
    EXPECT_EQ(Random::GetRandomElementFromWeightedList(items, weights, 3.0f, &g, index), 'b');
    // Without a generator the draw is not fixed, so only membership can be checked.
    const char any = Random::GetRandomElementFromWeightedList(items, weights);
    EXPECT_TRUE(any >= 'a' && any <= 'c');

    const struct {
        std::vector<float> weights;
        float sum;
    } unreachable[] = {{{0.0f, 0.0f, 0.0f}, 5.0f}, {{-1.0f, -1.0f, -1.0f}, 2.0f}, {{1.0f, 1.0f, 1.0f, 9.0f}, 0.0f}};
    for (const auto& u : unreachable) {
        try {
            LehmerRandom h(1);
            h.SetCurrent(1105285505u);  // the next draw is 0.711
            Random::GetRandomElementFromWeightedList(items, u.weights, u.sum, &h, index);
            ADD_FAILURE() << "no error";
        } catch (const engine::Exception& e) {
            EXPECT_STREQ(e.what(), "Unreachable exception");
        }
    }
    LehmerRandom h(1);
    // One zero weight for three items does not end the search, which then runs past the end of the
    // weights and fails with another error.
    EXPECT_THROW(Random::GetRandomElementFromWeightedList(items, std::vector<float>{0.0f}, 1.0f, &h, index),
                 engine::ArgumentOutOfRangeError);
}

TEST(SeededRandomHelpers, PicksWithoutRepetition) {
    LehmerRandom g(1);
    // Each pick leaves the remaining numbers in order: 0.065 of five takes 0, 0.257 of {1, 2, 3,
    // 4} takes 2, and 0.711 of {1, 3, 4} takes 4.
    EXPECT_EQ(Random::GetRandomNonDuplicateInts(0, 4, 3, &g), (std::vector<int>{0, 2, 4}));
    g.SetSeed(1);
    const std::vector<std::string> letters = {"a", "b", "c", "d", "e"};
    EXPECT_EQ(Random::GetRandomNonDuplicates(letters, 3, &g), (std::vector<std::string>{"a", "c", "e"}));
    g.SetSeed(1);
    const std::set<int> set = {10, 20, 30, 40, 50};
    // A std::set is walked in ascending order, so the same draws choose the same places as in the
    // list.
    EXPECT_EQ(Random::GetRandomNonDuplicates(set, 3, &g), (std::vector<int>{10, 30, 50}));

    g.SetSeed(1);
    EXPECT_TRUE(Random::GetRandomNonDuplicateInts(3, 2, 2, &g).empty());
    EXPECT_TRUE(Random::GetRandomNonDuplicates(letters, -1, &g).empty());
    EXPECT_EQ(g.Current(), 1u);  // nothing drawn
    // Asking for 9 of 5 numbers gives all five. They are sorted because the order of picking is
    // not the point here.
    auto all = Random::GetRandomNonDuplicateInts(1, 5, 9, &g);
    EXPECT_EQ(all.size(), 5u);
    std::sort(all.begin(), all.end());
    EXPECT_EQ(all, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(Random::GetRandomNonDuplicates(set, 9, &g).size(), 5u);
    EXPECT_EQ(Random::GetRandomFromHashSet(std::set<int>{7}, &g), 7);
}

TEST(SeededRandomHelpers, Gaussian) {
    // u1 and u2 are the first two draws of seed 1.
    const double u1 = 0.065069243, u2 = 0.25734434;
    const double expected = std::sqrt(-2.0 * std::log(u1)) * std::cos(u2 * 6.2831855) * 2.0 + 10.0;
    LehmerRandom g(1);
    // Each result takes two draws. The tolerance covers the rounded constants above and float
    // arithmetic.
    EXPECT_NEAR(Random::RandomGaussian(10.0f, 2.0f, &g), expected, 1e-4);
    EXPECT_EQ(g.Current(), 1105285505u);

    for (std::uint32_t seed = 1; seed < 200; ++seed) {
        LehmerRandom h(seed * 7919u);
        // The int range leaves out its upper bound, so 0 to 1 can only give 0; the float range may
        // return either end.
        EXPECT_EQ(Random::RandomGaussianRange(0, 1, &h), 0);
        const float f = Random::RandomGaussianRange(2.0f, 4.0f, &h);
        ASSERT_TRUE(f >= 2.0f && f <= 4.0f) << f;
        const int i = Random::RandomGaussianRange(0, 10, &h);
        ASSERT_TRUE(i >= 0 && i <= 9) << i;
    }

    const std::vector<int> items = {1, 2, 3, 4, 5, 6};
    LehmerRandom h(99);
    auto picks = Random::GetRandomGaussianNonDuplicates(items, 6, &h);
    std::sort(picks.begin(), picks.end());
    EXPECT_EQ(picks, items);
    // Asking for more items than there are throws here, while GetRandomNonDuplicates returns what
    // it has.
    EXPECT_THROW(Random::GetRandomGaussianNonDuplicates(items, 7, &h), engine::ArgumentOutOfRangeError);
}

}  // namespace
