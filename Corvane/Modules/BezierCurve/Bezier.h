#pragma once
// Quadratic and cubic bezier evaluation by repeated interpolation. Every interpolation clamps t
// to [0, 1], so a t outside the range evaluates the end point.
#include "engine/math/Vector3.h"

namespace Corvane {

class Bezier {
public:
    static engine::Vector3 EvaluateQuadratic(engine::Vector3 a, engine::Vector3 b, engine::Vector3 c, float t);
    static engine::Vector3 EvaluateCubic(engine::Vector3 a, engine::Vector3 b, engine::Vector3 c, engine::Vector3 d,
                                         float t);
};

}  // namespace Corvane
