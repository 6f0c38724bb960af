#pragma once
// Replays a recorded input sequence through the control manager.
//
// Seam: the input recorder and its playback are a later change. Until then no recording is
// ever playing, so a poll sends nothing; the controller holds its place after the touch
// controller in the manager's list.
#include "Corvane/Modules/ControlLibrary/BaseGameController.h"

namespace Corvane {

class RecordedInputPlaybackController final : public BaseGameController {
public:
    using BaseGameController::BaseGameController;
    void ManualUpdate() override;
};

}  // namespace Corvane
