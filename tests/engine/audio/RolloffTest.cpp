/*
 * Checks the gain that RolloffGain returns for a distance, without a world or a device. A table
 * covers the three modes inside, at and outside the distance limits, and a second test feeds
 * curves that could push the result below zero or leave it undefined.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioRolloff.h"

using namespace engine;

namespace {

// Logarithmic gain is min / distance with the distance held between min and max: 2 / 4 = 0.5, and
// from 10 on it stays at 2 / 10 = 0.2. Linear gain is (max - distance) / (max - min), so 6 gives 4
// / 8 = 0.5. Custom reads the curve at distance / max and ignores min, so 2.5 gives 1 - 0.25 =
// 0.75. A negative distance counts as being at the source.
TEST(Rolloff, CurveValuesByMode) {
    const AnimationCurve custom = AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f);
    struct Case {
        AudioRolloffMode mode;
        float distance, expected;
    };
    // min 2, max 10.
    const Case cases[] = {
        {AudioRolloffMode::Logarithmic, 0.0f, 1.0f},  {AudioRolloffMode::Logarithmic, 2.0f, 1.0f},
        {AudioRolloffMode::Logarithmic, 4.0f, 0.5f},  {AudioRolloffMode::Logarithmic, 8.0f, 0.25f},
        {AudioRolloffMode::Logarithmic, 10.0f, 0.2f}, {AudioRolloffMode::Logarithmic, 100.0f, 0.2f},
        {AudioRolloffMode::Linear, 1.0f, 1.0f},       {AudioRolloffMode::Linear, 2.0f, 1.0f},
        {AudioRolloffMode::Linear, 6.0f, 0.5f},       {AudioRolloffMode::Linear, 8.0f, 0.25f},
        {AudioRolloffMode::Linear, 10.0f, 0.0f},      {AudioRolloffMode::Linear, 50.0f, 0.0f},
        {AudioRolloffMode::Custom, 0.0f, 1.0f},       {AudioRolloffMode::Custom, 2.5f, 0.75f},
        {AudioRolloffMode::Custom, 5.0f, 0.5f},       {AudioRolloffMode::Custom, 10.0f, 0.0f},
        {AudioRolloffMode::Custom, 30.0f, 0.0f},      {AudioRolloffMode::Logarithmic, -5.0f, 1.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(RolloffGain(c.mode, c.distance, 2.0f, 10.0f, custom), c.expected, 1e-6f)
            << static_cast<int>(c.mode) << " at " << c.distance;
}

TEST(Rolloff, CustomCurveNeverGoesNegative) {
    // The curve crosses zero at 0.25 and ends at -1. Distance 8 of 10 reads it at 0.8, past its
    // last key, and the gain must still be held at 0.
    const AnimationCurve dips = AnimationCurve::Linear(0.0f, 1.0f, 0.5f, -1.0f);
    EXPECT_EQ(RolloffGain(AudioRolloffMode::Custom, 8.0f, 1.0f, 10.0f, dips), 0.0f);
    // A maximum distance of 0 together with a curve without keys must give plain silence. A NaN
    // from dividing by that maximum would fail this comparison.
    EXPECT_EQ(RolloffGain(AudioRolloffMode::Custom, 1.0f, 1.0f, 0.0f, AnimationCurve{}), 0.0f);
}

}  // namespace
