#pragma once
// Copies of vectors with one component replaced, swizzles, a 2D rotation and the centre of a set
// of points. Values are copied, never changed in place.
#include <span>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Corvane {

class VectorExtensions {
public:
    static engine::Vector3 SetX(engine::Vector3 v, float x) { return {x, v.y, v.z}; }
    static engine::Vector3 SetY(engine::Vector3 v, float y) { return {v.x, y, v.z}; }
    static engine::Vector3 SetZ(engine::Vector3 v, float z) { return {v.x, v.y, z}; }
    static engine::Vector2 SetX(engine::Vector2 v, float x) { return {x, v.y}; }
    static engine::Vector2 SetY(engine::Vector2 v, float y) { return {v.x, y}; }

    static engine::Vector2 xy(engine::Vector3 v) { return {v.x, v.y}; }
    static engine::Vector2 xz(engine::Vector3 v) { return {v.x, v.z}; }
    static engine::Vector2 yz(engine::Vector3 v) { return {v.y, v.z}; }

    // Counter-clockwise by degrees (r = degrees * 0.017453292).
    static engine::Vector2 Rotate(engine::Vector2 v, float degrees);

    // Component-wise mean; no points give not-a-number components.
    static engine::Vector3 GetCenterPosition(std::span<const engine::Vector3> positions);
};

}  // namespace Corvane
