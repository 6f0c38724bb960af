#pragma once
namespace engine {
class World;
}

namespace game {

// Registers the game's types, adds the scene list from content and loads its first scene, the
// loading screen, which lets the game scene in; shows the engine's test scene instead when the
// list cannot be read.
void BuildGameScene(engine::World& world);

}  // namespace game
