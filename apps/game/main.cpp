// The game executable: the game scene from content, in a window or headless.
#include "apps/game/GameSetup.h"
#include "engine/app/AppRunner.h"

int main(int argc, char** argv) { return engine::RunApp(argc, argv, game::MakeGameSetup()); }
