/*
 * Moves a rotation towards a target by running one damped spring step on each of the four
 * components, then pulling the outcome back to unit length. The caller owns the velocity state:
 * deriv is read and rewritten on each step, so the same variable has to be passed back on the next
 * call for the motion to continue smoothly.
 */
#include "Corvane/Modules/Core/QuaternionExtensions.h"

#include "engine/math/Mathf.h"
#include "engine/math/Vector4.h"
#include "engine/scene/Time.h"

namespace Corvane {

namespace {

// The scalar critically damped step without a speed limit; the overshoot test snaps to the
// target.
float SmoothStep(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    const float t = engine::Mathf::Max(0.0001f, smoothTime);
    const float omega = 2.0f / t;
    const float x = omega * deltaTime;
    // A rational approximation of exp(-x), the decay over the step. From 0 to 1 at rest, with
    // smoothTime 1 and deltaTime 0.5, x is 1, e about 0.368 and the result about 0.26.
    const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float c = current - target;
    const float q = (velocity + omega * c) * deltaTime;
    velocity = (velocity - omega * q) * e;
    float result = target + (c + q) * e;
    // True when the result has reached or passed the target from the side current was on; clearing
    // the velocity there keeps the next step from carrying on past it.
    if ((target - current > 0.0f) == (result > target)) {
        result = target;
        velocity = 0.0f;
    }
    return result;
}

}  // namespace

engine::Quaternion QuaternionExtensions::SmoothDamp(engine::Quaternion rot, engine::Quaternion target,
                                                    engine::Quaternion& deriv, float time) {
    return SmoothDamp(rot, target, deriv, time, engine::Time::deltaTime());
}

engine::Quaternion QuaternionExtensions::SmoothDamp(engine::Quaternion rot, engine::Quaternion target,
                                                    engine::Quaternion& deriv, float time, float deltaTime) {
    // Without this return a zero step would still clear the velocity of a component already at its
    // target, through the snap in SmoothStep.
    if (deltaTime < engine::Mathf::Epsilon) return rot;
    // q and -q are the same rotation, so the sign flip changes only the path: the components take
    // the short way round.
    if (engine::Quaternion::Dot(rot, target) <= 0.0f) target = {-target.x, -target.y, -target.z, -target.w};
    engine::Vector4 result(
        SmoothStep(rot.x, target.x, deriv.x, time, deltaTime), SmoothStep(rot.y, target.y, deriv.y, time, deltaTime),
        SmoothStep(rot.z, target.z, deriv.z, time, deltaTime), SmoothStep(rot.w, target.w, deriv.w, time, deltaTime));
    // The components move independently and leave the unit sphere, so the result has to be scaled
    // back before it can serve as a rotation.
    result = result.normalized();
    const engine::Vector4 d(deriv.x, deriv.y, deriv.z, deriv.w);
    const float rr = engine::Vector4::Dot(result, result);
    // Guards the division; with a zero-length result deriv keeps what the four steps wrote.
    if (rr > 0.0f) {
        const engine::Vector4 tangent = d - result * (engine::Vector4::Dot(d, result) / rr);
        deriv = {tangent.x, tangent.y, tangent.z, tangent.w};
    }
    return {result.x, result.y, result.z, result.w};
}

}  // namespace Corvane
