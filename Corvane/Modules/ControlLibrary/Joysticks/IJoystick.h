#pragma once
// What a scene steering with a thumb reads from an on-screen joystick.
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Corvane {

class IJoystick {
public:
    virtual ~IJoystick() = default;
    // Length 0 (centre or released) to 1 (at the rim).
    virtual engine::Vector2 NormalizedDirection() const = 0;
    // The same direction on the ground plane: (x, 0, y), screen up is world forward.
    virtual engine::Vector3 NormalizedDirection3D() const = 0;
};

}  // namespace Corvane
