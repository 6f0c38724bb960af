#pragma once
// What the demo executable hands to the engine's app runner: its own product name (so its data
// folder is never the game's) and the chosen scene.
#include <string>
#include <vector>

#include "engine/app/AppRunner.h"

namespace demos {

engine::AppSetup MakeDemoSetup(const std::string& sceneName);

// Takes "--scene NAME" out of the arguments (the rest are the app runner's, as for the game).
// Returns false with a message when --scene has no value.
bool TakeSceneOption(std::vector<std::string>& args, std::string& scene, std::string& error);

}  // namespace demos
