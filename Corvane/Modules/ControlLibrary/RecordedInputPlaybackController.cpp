#include "Corvane/Modules/ControlLibrary/RecordedInputPlaybackController.h"

namespace Corvane {

void RecordedInputPlaybackController::ManualUpdate() {}

}  // namespace Corvane
