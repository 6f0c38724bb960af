/*
 * Enters each template type in the engine's serialized-type registry under a dotted name and one
 * shared module name. The names are literals, so renaming a class leaves its string as it was, and
 * data that uses the string keeps matching.
 */
#include "Scripts/GameTemplate/GameTemplateTypes.h"

#include "Scripts/GameTemplate/GameType.h"
#include "Scripts/GameTemplate/LevelText.h"
#include "Scripts/GameTemplate/StateManager.h"
#include "Scripts/GameTemplate/StateTemplate.h"
#include "engine/assets/SerializedTypes.h"

namespace Hollowmere::GameTemplate {

void RegisterGameTemplateTypes() {
    constexpr const char* kModule = CORVANE_MODULE;
    engine::SerializedTypes::Register<StateManager>("Hollowmere.GameTemplate.StateManager", kModule);
    engine::SerializedTypes::Register<StateTemplate>("Hollowmere.GameTemplate.StateTemplate", kModule);
    engine::SerializedTypes::Register<GameType>("Hollowmere.GameTemplate.GameType", kModule);
    engine::SerializedTypes::Register<LevelText>("Hollowmere.GameTemplate.LevelText", kModule);
}

}  // namespace Hollowmere::GameTemplate
