#include "apps/game/GameScene.h"

#include "Scripts/Game/GameTypes.h"
#include "apps/game/TestScene.h"
#include "engine/assets/ContentScenes.h"
#include "engine/assets/ContentService.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"

namespace game {

void BuildGameScene(engine::World& world) {
    RegisterGameTypes();
    auto& content = world.Service<engine::ContentService>();
    if (engine::ContentScenes::AddScene(world.scenes(), content.assets(), "Game", "Scenes/Game.json") < 0) {
        engine::Log::Error("[Game] the game scene could not be read; showing the test scene");
        BuildTestScene(world);
        return;
    }
    engine::SceneManager::LoadScene("Game");
}

}  // namespace game
