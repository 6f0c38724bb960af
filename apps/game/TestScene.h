#pragma once
// The scene the game shows until its own scenes exist: a lit ground, a few coloured primitives,
// a camera, a particle burst where the ground is tapped, and a frame counter in the log.
namespace engine {
class World;
}

namespace game {

void BuildTestScene(engine::World& world);

}  // namespace game
