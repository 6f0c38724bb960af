#pragma once
// Reads the device's touch list, in its order, once per poll.
#include "Corvane/Modules/ControlLibrary/BaseGameController.h"

namespace Corvane {

class MobileGameController final : public BaseGameController {
public:
    using BaseGameController::BaseGameController;
    // Ended or Canceled -> release, Began -> press, Stationary -> hold, Moved -> move with the
    // device's delta; then the attitude when the gyroscope is enabled.
    void ManualUpdate() override;
};

}  // namespace Corvane
