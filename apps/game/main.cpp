// The game executable. Until the game's own scenes exist it shows the engine's test scene.
#include "apps/game/TestScene.h"
#include "engine/app/AppRunner.h"

int main(int argc, char** argv) {
    engine::AppSetup setup;
    setup.productName = "Corvane";
    setup.windowTitle = "Corvane";
    setup.buildScene = game::BuildTestScene;
    return engine::RunApp(argc, argv, setup);
}
