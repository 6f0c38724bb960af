#pragma once
// The swings of punch and shake tweens, as offsets from the start value at the end of each of
// max(2, int(vibrato * duration)) equal segments. Segment i of n swings to strength * (1 - i /
// (n - 1)), so the strength decays linearly and the last segment returns exactly to the start.
//
// - Punch: along the punch vector, alternating +strength and -strength * elasticity
//   (elasticity clamped to [0, 1]: 0 never swings back past the start, 1 swings fully back).
// - Shake: each swing turns the previous direction round (alternating sides) and tilts it by a
//   random angle up to `randomness` degrees; the direction is then scaled per axis by strength.
//   Without fadeOut every swing keeps full strength (the last still returns to the start).
//   A strength with z == 0 shakes in the XY plane.
//   Draws from the generator: planar: 1 for the first direction, 1 per later swing;
//   otherwise 2 for the first direction, 3 per later swing.
#include <vector>

#include "engine/math/RandomGenerator.h"
#include "engine/math/Vector3.h"

namespace engine {

struct PunchShake {
    static int SegmentCount(float duration, int vibrato);
    static std::vector<Vector3> Punch(Vector3 punch, float duration, int vibrato, float elasticity);
    static std::vector<Vector3> Shake(Vector3 strength, float duration, int vibrato, float randomness, bool fadeOut,
                                      RandomGenerator& random);
};

}  // namespace engine
