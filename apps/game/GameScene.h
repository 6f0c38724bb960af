#pragma once
namespace engine {
class World;
}

namespace game {

// Registers the game's types and loads its scene from content; shows the engine's test scene
// instead when the game scene cannot be read.
void BuildGameScene(engine::World& world);

}  // namespace game
