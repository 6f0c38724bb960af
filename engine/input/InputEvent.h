#pragma once
// Raw device events. The window layer and test scripts both queue these; Input turns the queue
// into the frame's state when it is polled, so injected input takes the device's path exactly.
#include "engine/input/KeyCode.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

struct InputEvent {
    enum class Type {
        TouchDown,
        TouchMove,
        TouchUp,
        TouchCancel,
        MouseMove,
        MouseDown,
        MouseUp,
        Wheel,
        KeyDown,
        KeyUp,
        Attitude,
        Acceleration,
    };
    Type type = Type::MouseMove;
    int id = 0;        // finger id, or mouse button 0..2
    Vector2 position;  // pixels (touch and mouse)
    Vector2 scroll;    // wheel
    KeyCode key = KeyCode::None;
    Quaternion attitude;  // gyroscope
    Vector3 acceleration;
    double time = 0.0;  // real time of the event, seconds since start-up

    static InputEvent Touch(Type t, int finger, Vector2 pos) {
        InputEvent e;
        e.type = t;
        e.id = finger;
        e.position = pos;
        return e;
    }
    static InputEvent Mouse(Type t, int button, Vector2 pos) { return Touch(t, button, pos); }
    static InputEvent Key(Type t, KeyCode k) {
        InputEvent e;
        e.type = t;
        e.key = k;
        return e;
    }
};

}  // namespace engine
