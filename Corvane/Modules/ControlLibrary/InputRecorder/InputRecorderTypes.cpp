/*
 * Adds the recorder panel's type to the serialized-type registry; a function-local flag set before
 * the call makes repeat calls do nothing.
 */
#include "Corvane/Modules/ControlLibrary/InputRecorder/InputRecorderTypes.h"

#include "Corvane/Modules/ControlLibrary/InputRecorder/InputRecorderCanvas.h"
#include "engine/assets/SerializedTypes.h"

namespace Corvane {

void RegisterInputRecorderTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    engine::SerializedTypes::Register<InputRecorderCanvas>("Corvane.InputRecorderCanvas", CORVANE_MODULE);
}

}  // namespace Corvane
