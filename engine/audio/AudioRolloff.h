#pragma once
// How a 3D sound fades with distance.
//
// - Logarithmic: full level up to minDistance, then minDistance / distance, held from
//   maxDistance on (a sound never fades out completely this way).
// - Linear: full level up to minDistance, falling in a straight line to silence at maxDistance.
// - Custom: the curve evaluated at distance / maxDistance (0 at the source, 1 at maxDistance),
//   never below 0.
#include <span>

#include "engine/assets/EnumNames.h"
#include "engine/math/AnimationCurve.h"

namespace engine {

// Numeric values are the ones content files store.
enum class AudioRolloffMode : int { Logarithmic = 0, Linear = 1, Custom = 2 };

inline std::span<const EnumName> EnumNames(AudioRolloffMode) {
    static constexpr EnumName names[] = {{"Logarithmic", AudioRolloffMode::Logarithmic},
                                         {"Linear", AudioRolloffMode::Linear},
                                         {"Custom", AudioRolloffMode::Custom}};
    return names;
}

float RolloffGain(AudioRolloffMode mode, float distance, float minDistance, float maxDistance,
                  const AnimationCurve& customCurve);

}  // namespace engine
