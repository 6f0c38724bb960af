/*
 * Registers the menu's component classes under fixed names and declares two toggle cheats, all
 * under one module name. It has to run before Methods first builds its module list, since that
 * list is cached and a module declared later would not be in it.
 */
#include "Corvane/Modules/CheatMenu/CheatMenuTypes.h"

#include "Corvane/Modules/CheatMenu/AudioCheats.h"
#include "Corvane/Modules/CheatMenu/CheatMenuAdvanced.h"
#include "Corvane/Modules/CheatMenu/CheatMenuCanvas.h"
#include "Corvane/Modules/CheatMenu/HideEntityCheat.h"
#include "Corvane/Modules/CheatMenu/Methods.h"
#include "engine/assets/SerializedTypes.h"

namespace Corvane {

void RegisterCheatMenuTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    constexpr const char* kModule = CORVANE_MODULE;
    using engine::SerializedTypes;
    // Content finds a class by this text, so it has to stay the same even if the C++ class is
    // renamed.
    SerializedTypes::Register<CheatMenuCanvas>("Corvane.CheatMenuCanvas", kModule);
    SerializedTypes::Register<CheatMenuButton>("Corvane.CheatMenuButton", kModule);
    SerializedTypes::Register<CheatMenuDoOnce>("Corvane.CheatMenuDoOnce", kModule);
    SerializedTypes::Register<CheatMenuToggle>("Corvane.CheatMenuToggle", kModule);
    SerializedTypes::Register<CheatMenuDropdown>("Corvane.CheatMenuDropdown", kModule);
    SerializedTypes::Register<CheatMenuSlider>("Corvane.CheatMenuSlider", kModule);
    SerializedTypes::Register<CheatMenuSelection>("Corvane.CheatMenuSelection", kModule);
    SerializedTypes::Register<HideEntityCheat>("Corvane.HideEntityCheat", kModule);

    // The default of true matches the initial value of HideEntityCheat's shown state, so the row
    // starts out agreeing with it.
    Methods::Declare(kModule, "Corvane.HideEntityCheat", "ToggleUI",
                     ToggleCheatAttribute("Cheats : Show hidden elements", true), &HideEntityCheat::ToggleUI);
    Methods::Declare(kModule, "Corvane.AudioCheats", "ToggleAmbience",
                     ToggleCheatAttribute("Enable ambience sounds", true), &AudioCheats::ToggleAmbience);
}

}  // namespace Corvane
