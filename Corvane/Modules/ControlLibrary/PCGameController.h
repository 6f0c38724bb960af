#pragma once
// Reads the mouse: the left button is input 0, the right button input 1. Available for desktop
// builds; the control manager does not register it.
#include "Corvane/Modules/ControlLibrary/BaseGameController.h"
#include "engine/math/Vector2.h"

namespace Corvane {

class PCGameController final : public BaseGameController {
public:
    using BaseGameController::BaseGameController;
    // A held left button sends a move every frame (also with a zero delta) except on its press
    // frame; a held right button reports the position where it went down.
    void ManualUpdate() override;

private:
    engine::Vector2 m_lastPos;
    engine::Vector2 m_rightButtonPressedPos;
};

}  // namespace Corvane
