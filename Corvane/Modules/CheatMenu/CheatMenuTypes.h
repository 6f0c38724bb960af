#pragma once
// Names the menu, its rows and the entity hider for content, and declares the module's own
// cheats ("Cheats : Show hidden elements", "Enable ambience sounds").
namespace Corvane {

void RegisterCheatMenuTypes();

}  // namespace Corvane
