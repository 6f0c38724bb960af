/*
 * Forwards each touch to the control manager as a single press, hold, move or release, stamped
 * with real time. The manager gets fingerId rather than the loop index, because the index is only
 * the touch's place in this poll's list.
 */
#include "Corvane/Modules/ControlLibrary/MobileGameController.h"

#include "Corvane/Modules/ControlLibrary/ControlManager.h"
#include "engine/input/Input.h"
#include "engine/scene/Time.h"

namespace Corvane {

void MobileGameController::ManualUpdate() {
    using engine::TouchPhase;
    for (int i = 0; i < engine::Input::touchCount(); ++i) {
        const engine::Touch touch = engine::Input::GetTouch(i);
        const float now = engine::Time::realtimeSinceStartup();
        switch (touch.phase) {
            case TouchPhase::Ended:
            // A cancelled touch is reported as a release, so the manager is told that the finger
            // is gone.
            case TouchPhase::Canceled: m_Manager.NotifyInputReleased(touch.fingerId, touch.position, now); break;
            case TouchPhase::Began: m_Manager.NotifyInputPressed(touch.fingerId, touch.position, now); break;
            case TouchPhase::Stationary: m_Manager.NotifyInputHeld(touch.fingerId, touch.position, now); break;
            case TouchPhase::Moved:
                m_Manager.NotifyInputMoved(touch.fingerId, touch.position, touch.deltaPosition, now);
                break;
        }
    }
    NotifyAttitude();
}

}  // namespace Corvane
