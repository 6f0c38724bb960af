/*
 * Turns a distance into a gain factor according to the chosen rolloff mode.
 */
#include "engine/audio/AudioRolloff.h"

namespace engine {

float RolloffGain(AudioRolloffMode mode, float distance, float minDistance, float maxDistance,
                  const AnimationCurve& customCurve) {
    // Written as a negation so that NaN, like a negative distance, becomes 0.
    if (!(distance > 0.0f)) distance = 0.0f;
    switch (mode) {
        case AudioRolloffMode::Linear:
            if (distance <= minDistance) return 1.0f;
            if (distance >= maxDistance) return 0.0f;
            // Here minDistance < distance < maxDistance, so the divisor is positive. With 1 and 5,
            // distance 3 gives 0.5.
            return (maxDistance - distance) / (maxDistance - minDistance);
        case AudioRolloffMode::Custom: {
            const float t = maxDistance > 0.0f ? distance / maxDistance : 1.0f;
            const float gain = customCurve.Evaluate(t);
            return gain > 0.0f ? gain : 0.0f;
        }
        case AudioRolloffMode::Logarithmic:
        default:
            if (distance <= minDistance) return 1.0f;
            // With 1 and 500, distance 1000 is held at 1 / 500 = 0.002.
            if (distance > maxDistance) distance = maxDistance;
            return distance > 0.0f ? minDistance / distance : 1.0f;
    }
}

}  // namespace engine
