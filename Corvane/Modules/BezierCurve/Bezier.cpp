/*
 * Evaluates a curve by blending neighbouring points until one is left; at t = 0.5 the cubic weighs
 * its four points 1/8, 3/8, 3/8 and 1/8.
 */
#include "Corvane/Modules/BezierCurve/Bezier.h"

namespace Corvane {

using engine::Vector3;

Vector3 Bezier::EvaluateQuadratic(Vector3 a, Vector3 b, Vector3 c, float t) {
    const Vector3 p = Vector3::Lerp(a, b, t);
    const Vector3 q = Vector3::Lerp(b, c, t);
    return Vector3::Lerp(p, q, t);
}

Vector3 Bezier::EvaluateCubic(Vector3 a, Vector3 b, Vector3 c, Vector3 d, float t) {
    const Vector3 p = EvaluateQuadratic(a, b, c, t);
    const Vector3 q = EvaluateQuadratic(b, c, d, t);
    return Vector3::Lerp(p, q, t);
}

}  // namespace Corvane
