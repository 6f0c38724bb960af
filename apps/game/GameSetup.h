#pragma once
// What the game executable hands to the engine's app runner: its names, the game scene, and the
// end of its summary line (the levels played and the coins, from the play log). Shared with the
// game's benchmark and the tests that run the whole program in-process.
#include "engine/app/AppRunner.h"

namespace game {

engine::AppSetup MakeGameSetup();

}  // namespace game
