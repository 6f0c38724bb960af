/*
 * Enters the UI components in the engine's serialized type registry, each under a fixed text name
 * and the module name in kModule. The static flag makes repeat calls return without registering
 * again.
 */
#include "Corvane/Widgets/UIComponents/UIComponentTypes.h"

#include "Corvane/Widgets/UIComponents/AndroidBackButton.h"
#include "Corvane/Widgets/UIComponents/AutoLayoutRebuilder.h"
#include "Corvane/Widgets/UIComponents/ButtonEventTrigger.h"
#include "Corvane/Widgets/UIComponents/PerspectiveButton.h"
#include "engine/assets/SerializedTypes.h"

namespace Corvane {

void RegisterUIComponentTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    constexpr const char* kModule = "corvane.widgets";
    using engine::SerializedTypes;
    // The names are plain strings apart from the C++ class names, so renaming a class does not
    // change them.
    SerializedTypes::Register<ButtonEventTrigger>("Corvane.ButtonEventTrigger", kModule);
    SerializedTypes::Register<PerspectiveButton>("Corvane.PerspectiveButton", kModule);
    SerializedTypes::Register<AndroidBackButton>("Corvane.AndroidBackButton", kModule);
    SerializedTypes::Register<AutoLayoutRebuilder>("Corvane.AutoLayoutRebuilder", kModule);
}

}  // namespace Corvane
