#pragma once
// Copies that a pool about to go (a level's pool before the level is destroyed) handed on, kept
// inactive under a detached holder (outside every scene, so no lookup, frame or renderer sees
// them) until a pool of the same template fills: it takes them instead of making new copies.
// One per world (World::Service).
#include <deque>
#include <unordered_map>

#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace Corvane {

class PoolSpares {
public:
    // Moves `copy` (inactive) under the holder, kept for pools of `original`.
    void Keep(const engine::GameObject* original, engine::GameObject* copy);
    // The oldest copy kept for `original`, moved under `parent` with its local pose; null when
    // none is left.
    engine::GameObject* Take(const engine::GameObject* original, engine::Transform* parent);
    std::size_t Count(const engine::GameObject* original) const;

private:
    engine::Transform* Holder();

    engine::Handle<engine::GameObject> m_holder;
    // By the template's instance id (never reused, unlike an address).
    std::unordered_map<int, std::deque<engine::Handle<engine::GameObject>>> m_copies;
};

}  // namespace Corvane
