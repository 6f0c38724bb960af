#pragma once
// The frame's input state: touches, mouse, keyboard, gyroscope and acceleration.
//
// Devices (the window layer) and tests queue raw InputEvents; Poll, run once at the start of a
// frame, turns the queue into what the getters report for that whole frame.
// - Touches keep the order in which their fingers went down. A finger's first frame reports
//   Began; a finger that went down and up inside one poll reports Began, and Ended on the next.
//   A touch delta is the change since the previous poll; Ended/Canceled touches go away on the
//   poll after the one that reported them.
// - On desktop the mouse is the first touch: while no finger is down, the left button drives a
//   touch with finger id 0. Touches also feed mouse button 0 and the mouse position (first
//   finger only), so code written for either works with both.
#include <vector>

#include "engine/input/Gyroscope.h"
#include "engine/input/InputEvent.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Input {
public:
    static int touchCount();
    static Touch GetTouch(int index);  // an out-of-range index is an error (std::out_of_range)
    static const std::vector<Touch>& touches();
    static bool touchSupported();
    static bool multiTouchEnabled() { return true; }

    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector3 mousePosition();
    static Vector2 mouseScrollDelta();
    static bool mousePresent();

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKey();
    static bool anyKeyDown();

    static Gyroscope& gyro();
    static Vector3 acceleration();

    // Mouse left button as finger 0 while no finger is down (default on).
    static void SetMouseIsFirstTouch(bool on);
    // Touches also move mouse button 0 and the mouse position (default on).
    static void SetSimulateMouseWithTouches(bool on);
    static bool simulateMouseWithTouches();

    // Device side.
    static void Queue(const InputEvent& event);
    static void Poll(double realTime);
    // Forgets every state and queued event (tests, scene resets).
    static void Reset();
};

}  // namespace engine
