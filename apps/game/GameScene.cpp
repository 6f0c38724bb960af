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
    // The list's first scene is the loading screen, which lets the game scene in.
    if (engine::ContentScenes::AddSceneList(world.scenes(), content.assets()) < 2 ||
        world.scenes().BuildIndexOf("Game") < 0) {
        engine::Log::Error("[Game] the scene list could not be read; showing the test scene");
        BuildTestScene(world);
        return;
    }
    engine::SceneManager::LoadScene(0);
}

}  // namespace game
