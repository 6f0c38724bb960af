/*
 * Turns 2D vectors by an angle in degrees and averages sets of points.
 */
#include "Corvane/Modules/Core/VectorExtensions.h"

#include <limits>

#include "engine/math/Mathf.h"

namespace Corvane {

engine::Vector2 VectorExtensions::Rotate(engine::Vector2 v, float degrees) {
    // Converts degrees to radians; 90 degrees takes (1, 0) to about (0, 1).
    const float r = degrees * 0.017453292f;
    const float c = engine::Mathf::Cos(r), s = engine::Mathf::Sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

engine::Vector3 VectorExtensions::GetCenterPosition(std::span<const engine::Vector3> positions) {
    // Returns before the division by a zero count; NaN equals nothing, so callers must test with
    // isnan.
    if (positions.empty()) {
        const float nan = std::numeric_limits<float>::quiet_NaN();
        return {nan, nan, nan};
    }
    engine::Vector3 sum;
    for (const engine::Vector3& p : positions) sum += p;
    return sum / static_cast<float>(positions.size());
}

}  // namespace Corvane
