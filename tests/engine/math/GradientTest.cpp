/*
 * Checks how a gradient mixes colour and alpha, which are held as two separate key lists with
 * their own times. The fixture gives each test a fresh gradient with three colour keys and two
 * alpha keys, so that changing the mode or keys in one test can't affect another.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/math/Gradient.h"

namespace engine {
namespace {

void ExpectColor(Color actual, Color expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-5f);
    EXPECT_NEAR(actual.g, expected.g, 1e-5f);
    EXPECT_NEAR(actual.b, expected.b, 1e-5f);
    EXPECT_NEAR(actual.a, expected.a, 1e-5f);
}

class MathGradient : public testing::Test {
protected:
    void SetUp() override {
        gradient.SetKeys({{Color::red, 0.2f}, {Color::blue, 0.6f}, {Color::green, 1.0f}}, {{0.0f, 0.0f}, {1.0f, 0.5f}});
    }
    Gradient gradient;
};

TEST_F(MathGradient, DefaultIsOpaqueWhite) {
    Gradient g;
    ExpectColor(g.Evaluate(0.3f), Color::white);
    EXPECT_EQ(g.colorKeys().size(), 2u);
    // Empty lists fall back to opaque white too.
    g.SetKeys({}, {});
    ExpectColor(g.Evaluate(0.3f), Color::white);
}

TEST_F(MathGradient, BlendInterpolatesColourAndAlphaSeparately) {
    ExpectColor(gradient.Evaluate(0.0f), Color(1, 0, 0, 0));  // before the first keys
    // Time 0.4 is halfway from red at 0.2 to blue at 0.6, while alpha is 0.4 / 0.5 = 0.8 of the
    // way from 0 to 1.
    ExpectColor(gradient.Evaluate(0.4f), Color(0.5f, 0, 0.5f, 0.8f));
    ExpectColor(gradient.Evaluate(0.8f), Color(0, 0.5f, 0.5f, 1));  // after the last alpha key
    ExpectColor(gradient.Evaluate(2.0f), Color(0, 1, 0, 1));
}

TEST_F(MathGradient, FixedTakesTheKeyAtOrAfterTime) {
    gradient.SetMode(GradientMode::Fixed);
    // Alpha is stepped as well: the next alpha key after 0.1 is the one at 0.5, giving 1.
    ExpectColor(gradient.Evaluate(0.1f), Color(1, 0, 0, 1));
    ExpectColor(gradient.Evaluate(0.2f), Color(1, 0, 0, 1));
    ExpectColor(gradient.Evaluate(0.21f), Color(0, 0, 1, 1));
    ExpectColor(gradient.Evaluate(0.7f), Color(0, 1, 0, 1));
    ExpectColor(gradient.Evaluate(0.0f), Color(1, 0, 0, 0));
}

TEST_F(MathGradient, KeysAreSortedAndCapped) {
    std::vector<GradientColorKey> many;
    // Keys go in from latest to earliest, which shows that the list is cut to 8 before it is
    // sorted.
    for (int i = 9; i >= 0; --i) many.push_back({Color(i / 9.0f, 0, 0, 1), i / 9.0f});
    Log::Capture log;
    gradient.SetColorKeys(many);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    ASSERT_EQ(gradient.colorKeys().size(), 8u);
    EXPECT_FLOAT_EQ(gradient.colorKeys().front().time, 2.0f / 9.0f);  // the first 8 given were 9/9..2/9
    EXPECT_EQ(gradient.alphaKeys().size(), 2u);
}

}  // namespace
}  // namespace engine
