#include "apps/game/GameSetup.h"

#include "Scripts/Game/Frame/PlayLog.h"
#include "apps/game/GameScene.h"
#include "engine/scene/World.h"

namespace game {

engine::AppSetup MakeGameSetup() {
    engine::AppSetup setup;
    setup.productName = "Corvane";
    setup.windowTitle = "Corvane";
    setup.buildScene = [](engine::World& world) {
        world.Service<PlayLog>();  // before the scene loads, so it follows the scene's states
        BuildGameScene(world);
    };
    setup.describeRun = [](engine::World& world) {
        const PlayLog* log = world.FindService<PlayLog>();
        return log ? log->Summary() : std::string();
    };
    return setup;
}

}  // namespace game
