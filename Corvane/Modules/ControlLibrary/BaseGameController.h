#pragma once
// A source of input for the control manager, polled once per ManualUpdate.
#include "engine/input/Gyroscope.h"

namespace Corvane {

class ControlManager;

class BaseGameController {
public:
    // Keeps the device gyroscope when there is one, switched off: no attitude notifications
    // come unless EnableGyroscope is called.
    explicit BaseGameController(ControlManager& manager);
    virtual ~BaseGameController() = default;
    BaseGameController(const BaseGameController&) = delete;
    BaseGameController& operator=(const BaseGameController&) = delete;

    virtual void ManualUpdate() = 0;

    // Both do nothing without a gyroscope.
    void EnableGyroscope();
    void DisableGyroscope();

protected:
    // The attitude step every controller ends with: only while the gyroscope is enabled.
    void NotifyAttitude();

    ControlManager& m_Manager;
    engine::Gyroscope* m_Gyroscope = nullptr;
};

}  // namespace Corvane
