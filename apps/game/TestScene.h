#pragma once
// The fallback scene: what the game shows, after logging an error, when its game scene
// (assets/Scenes/Game.json) cannot be read, so a broken content folder still gives a window that
// answers taps. A lit ground, a few coloured primitives, a camera, a particle burst where the
// ground is tapped, and a frame counter in the log.
namespace engine {
class World;
}

namespace game {

void BuildTestScene(engine::World& world);

}  // namespace game
