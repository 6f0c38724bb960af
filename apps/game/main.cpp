// The game executable: the game scene from content, in a window or headless.
#include "apps/game/GameScene.h"
#include "engine/app/AppRunner.h"

int main(int argc, char** argv) {
    engine::AppSetup setup;
    setup.productName = "Corvane";
    setup.windowTitle = "Corvane";
    setup.buildScene = game::BuildGameScene;
    return engine::RunApp(argc, argv, setup);
}
