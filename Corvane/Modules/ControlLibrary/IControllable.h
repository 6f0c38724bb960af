#pragma once
// A receiver of the control manager's notifications. Positions are screen pixels with a
// bottom-left origin, deltas pixels since the finger's previous report, timestamps seconds of
// real time since start-up.
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"

namespace Corvane {

class IControllable {
public:
    virtual void ResetInputs() = 0;
    virtual void NotifyInputPressed(int inputId, engine::Vector2 position, float timeStamp) = 0;
    virtual void NotifyInputMoved(int inputId, engine::Vector2 position, engine::Vector2 delta, float timeStamp) = 0;
    virtual void NotifyInputHeld(int inputId, engine::Vector2 position, float timeStamp) = 0;
    virtual void NotifyInputReleased(int inputId, engine::Vector2 position, float timeStamp) = 0;
    virtual void NotifyAttitudeChanged(engine::Quaternion orientation, float timeStamp) = 0;

    // A receiver that goes away leaves the control manager's list on its own (no reset, no
    // warning), so the manager never calls into freed memory.
    virtual ~IControllable();

protected:
    IControllable() = default;
    // A copy is a new receiver: it is not registered because the original is.
    IControllable(const IControllable&) {}
    IControllable& operator=(const IControllable&) { return *this; }
};

}  // namespace Corvane
