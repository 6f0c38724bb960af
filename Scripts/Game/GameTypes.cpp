/*
 * Calls the registration function of each part of the game in turn, then registers the two
 * components that have none of their own. Content names a component by type name and module, so
 * both strings must keep matching it.
 */
#include "Scripts/Game/GameTypes.h"

#include "Corvane/Modules/CheatMenu/CheatMenuTypes.h"
#include "Corvane/Modules/ColorPalette/ColorPaletteTypes.h"
#include "Corvane/Modules/ControlLibrary/InputRecorder/InputRecorderTypes.h"
#include "Scripts/Game/ChestRoom/ChestRoomTypes.h"
#include "Scripts/Game/Frame/GameManager.h"
#include "Scripts/Game/GameCheats.h"
#include "Scripts/Game/Interface/InterfaceTypes.h"
#include "Scripts/Game/Shop/ShopTypes.h"
#include "Scripts/Game/Vibration/VibrationManager.h"
#include "Scripts/GameTemplate/GameTemplateTypes.h"
#include "Scripts/Run/RunTypes.h"
#include "engine/assets/SerializedTypes.h"

void RegisterGameTypes() {
    Hollowmere::GameTemplate::RegisterGameTemplateTypes();
    Run::RegisterRunTypes();
    RegisterInterfaceTypes();
    RegisterShopTypes();
    RegisterChestRoomTypes();
    Corvane::RegisterInputRecorderTypes();
    // Comes before the cheat menu's own registration so that the game's module is listed ahead of
    // it.
    RegisterGameCheats();
    Corvane::RegisterCheatMenuTypes();
    Corvane::RegisterColorPaletteTypes();
    constexpr const char* kModule = CORVANE_MODULE;
    engine::SerializedTypes::Register<GameManager>("GameManager", kModule);
    engine::SerializedTypes::Register<VibrationManager>("VibrationManager", kModule);
}
