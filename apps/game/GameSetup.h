#pragma once
// What the game executable hands to the engine's app runner: its names, the game scene, and the
// end of its summary line (the levels played and the coins, from the play log). Shared with the
// game's benchmark and the tests that run the whole program in-process.
#include <string>
#include <vector>

#include "engine/app/AppRunner.h"

namespace game {

// The game's own options, beside the app runner's:
//   --replay FILE   play the recorded input sequence FILE (a recorder file) from the first frame
//                   of the game scene (after the loading screen)
//   --cheat-menu    open the cheat menu at start (builds without the menu warn and ignore it)
struct GameOptions {
    std::string replayFile;
    bool cheatMenu = false;
};

// Takes the game's own options out of the arguments; false with a message on a bad one.
bool TakeGameOptions(std::vector<std::string>& args, GameOptions& out, std::string& error);
const char* GameUsage();

engine::AppSetup MakeGameSetup(const GameOptions& options = {});

}  // namespace game
