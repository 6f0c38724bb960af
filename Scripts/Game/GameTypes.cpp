#include "Scripts/Game/GameTypes.h"

#include "Scripts/Game/Frame/GameManager.h"
#include "Scripts/Game/Interface/InterfaceManager.h"
#include "Scripts/Game/Level/LevelManager.h"
#include "Scripts/Game/Level/Library.h"
#include "Scripts/Game/Run/CuttingObjectBehaviour.h"
#include "Scripts/Game/Run/LevelInfo.h"
#include "Scripts/Game/Run/MultiplierManager.h"
#include "Scripts/Game/Vibration/VibrationManager.h"
#include "Scripts/GameTemplate/GameTemplateTypes.h"
#include "engine/assets/SerializedTypes.h"

void RegisterGameTypes() {
    Hollowmere::GameTemplate::RegisterGameTemplateTypes();
    constexpr const char* kModule = "scripts_game";
    engine::SerializedTypes::Register<GameManager>("GameManager", kModule);
    engine::SerializedTypes::Register<InterfaceManager>("InterfaceManager", kModule);
    engine::SerializedTypes::Register<Library>("Library", kModule);
    engine::SerializedTypes::Register<LevelManager>("LevelManager", kModule);
    engine::SerializedTypes::Register<LevelInfo>("LevelInfo", kModule);
    engine::SerializedTypes::Register<CuttingObjectBehaviour>("CuttingObjectBehaviour", kModule);
    engine::SerializedTypes::Register<MultiplierManager>("MultiplierManager", kModule);
    engine::SerializedTypes::Register<VibrationManager>("VibrationManager", kModule);
}
