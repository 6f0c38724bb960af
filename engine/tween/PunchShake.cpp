/*
 * Computes the offsets that punch and shake tweens swing through. Both take their number of swings
 * from SegmentCount, shrink them with Decay and leave the last offset at zero.
 */
#include "engine/tween/PunchShake.h"

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"

namespace engine {

// At least 2, which also keeps Decay from dividing by zero: vibrato 10 over 0.1 seconds gives 1
// swing, raised to 2.
int PunchShake::SegmentCount(float duration, int vibrato) {
    const float swings = static_cast<float>(vibrato) * duration;
    const int n = swings > 0.0f ? Mathf::ToIntChecked(static_cast<double>(swings)) : 0;
    return n < 2 ? 2 : n;
}

namespace {

float Decay(int i, int n) { return 1.0f - static_cast<float>(i) / static_cast<float>(n - 1); }

}  // namespace

std::vector<Vector3> PunchShake::Punch(Vector3 punch, float duration, int vibrato, float elasticity) {
    const int n = SegmentCount(duration, vibrato);
    elasticity = Mathf::Clamp01(elasticity);
    std::vector<Vector3> offsets(static_cast<std::size_t>(n), Vector3::zero);
    // The loop stops before the last offset, which stays zero. With n = 5 and elasticity 0.5, the
    // factors are 1, -0.375, 0.5, -0.125 and 0.
    for (int i = 0; i < n - 1; ++i) {
        const float side = (i % 2 == 0) ? 1.0f : -elasticity;
        offsets[static_cast<std::size_t>(i)] = punch * (side * Decay(i, n));
    }
    return offsets;
}

std::vector<Vector3> PunchShake::Shake(Vector3 strength, float duration, int vibrato, float randomness, bool fadeOut,
                                       RandomGenerator& random) {
    const int n = SegmentCount(duration, vibrato);
    const bool planar = strength.z == 0.0f;
    randomness = Mathf::Clamp(randomness, 0.0f, 180.0f);
    std::vector<Vector3> offsets(static_cast<std::size_t>(n), Vector3::zero);
    // Kept between swings and never scaled itself, so each turn starts from the plain direction,
    // not from a decayed one.
    Vector3 direction;
    for (int i = 0; i < n - 1; ++i) {
        if (planar) {
            if (i == 0) {
                const float angle = random.Range(0.0f, 360.0f) * Mathf::Deg2Rad;
                direction = Vector3(Mathf::Cos(angle), Mathf::Sin(angle), 0.0f);
            } else {
                const float tilt = random.Range(-randomness, randomness);
                // Negating first sends the swing to the other side; randomness 0 then gives a
                // straight back-and-forth line.
                direction = Quaternion::AngleAxis(tilt, Vector3::forward) * -direction;
            }
        } else {
            if (i == 0) {
                direction = random.onUnitSphere();
            } else {
                const Vector3 axis = random.onUnitSphere();
                const float tilt = random.Range(-randomness, randomness);
                direction = Quaternion::AngleAxis(tilt, axis) * -direction;
            }
        }
        const float size = fadeOut ? Decay(i, n) : 1.0f;
        offsets[static_cast<std::size_t>(i)] = Vector3::Scale(direction, strength) * size;
    }
    return offsets;
}

}  // namespace engine
