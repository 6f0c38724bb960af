#pragma once
// Critically damped smoothing of a rotation towards a target, per quaternion component.
#include "engine/math/Quaternion.h"

namespace Corvane {

class QuaternionExtensions {
public:
    // With the frame's delta time (engine::Time::deltaTime).
    static engine::Quaternion SmoothDamp(engine::Quaternion rot, engine::Quaternion target, engine::Quaternion& deriv,
                                         float time);
    // The same with an explicit frame time. Below the smallest positive float (a paused or zero
    // step) the rotation comes back unchanged and deriv is untouched. The target is taken on the
    // same hemisphere as rot; there is no speed limit; deriv loses its component along the result
    // so it stays tangent to the unit sphere.
    static engine::Quaternion SmoothDamp(engine::Quaternion rot, engine::Quaternion target, engine::Quaternion& deriv,
                                         float time, float deltaTime);
};

}  // namespace Corvane
