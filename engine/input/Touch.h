#pragma once
#include "engine/math/Vector2.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;        // pixels, origin bottom-left, y up
    Vector2 deltaPosition;   // change since the previous poll
    float deltaTime = 0.0f;  // seconds since the previous change of this finger
    int tapCount = 1;
    TouchPhase phase = TouchPhase::Began;
};

}  // namespace engine
