/*
 * Translates mouse button states into the same press, move, hold and release reports that touches
 * produce. Within a poll the left button is handled before the right, and the attitude comes last.
 * Two stored positions carry over between polls: the last left position, for deltas, and the right
 * button's press point.
 */
#include "Corvane/Modules/ControlLibrary/PCGameController.h"

#include "Corvane/Modules/ControlLibrary/ControlManager.h"
#include "engine/input/Input.h"
#include "engine/scene/Time.h"

namespace Corvane {

namespace {

engine::Vector2 MousePosition() {
    const engine::Vector3 p = engine::Input::mousePosition();
    return engine::Vector2(p.x, p.y);
}

float Now() { return engine::Time::realtimeSinceStartup(); }

}  // namespace

void PCGameController::ManualUpdate() {
    using engine::Input;
    const bool leftPressed = Input::GetMouseButtonDown(0);
    if (leftPressed) {
        m_Manager.NotifyInputPressed(0, MousePosition(), Now());
        // Seeds the first delta: a press at (100, 50) followed by a frame at (130, 50) reports
        // (30, 0).
        m_lastPos = MousePosition();
    }
    // Tested after the press, so a click that starts and ends within one frame still reports
    // press, then release.
    if (Input::GetMouseButtonUp(0)) m_Manager.NotifyInputReleased(0, MousePosition(), Now());
    if (!leftPressed && Input::GetMouseButton(0)) {
        const engine::Vector2 position = MousePosition();
        m_Manager.NotifyInputMoved(0, position, position - m_lastPos, Now());
        m_lastPos = position;
    }

    const bool rightPressed = Input::GetMouseButtonDown(1);
    if (rightPressed) {
        m_rightButtonPressedPos = MousePosition();
        m_Manager.NotifyInputPressed(1, MousePosition(), Now());
    }
    if (Input::GetMouseButtonUp(1)) m_Manager.NotifyInputReleased(1, MousePosition(), Now());
    if (!rightPressed && Input::GetMouseButton(1)) m_Manager.NotifyInputHeld(1, m_rightButtonPressedPos, Now());

    NotifyAttitude();
}

}  // namespace Corvane
