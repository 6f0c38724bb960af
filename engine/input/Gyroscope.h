#pragma once
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

// The device gyroscope. Desktops have none: `supported` is false and the readings stay at rest.
struct Gyroscope {
    bool supported = false;
    bool enabled = false;
    float updateInterval = 0.0f;
    Quaternion attitude = Quaternion::identity;
    Vector3 rotationRate;
    Vector3 gravity{0.0f, -1.0f, 0.0f};
    Vector3 userAcceleration;
};

}  // namespace engine
