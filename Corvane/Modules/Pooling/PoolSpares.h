#pragma once
// Copies that a pool about to go (a level's pool before the level is destroyed) handed on, kept
// inactive under a detached holder (outside every scene, so no lookup, frame or renderer sees
// them) until a pool of the same template fills: it takes them instead of making new copies.
// One per world (World::Service).
//
// Copies still in use (a runway's tiles in view) are handed on later: at the end of the frame,
// once that frame is drawn, each one whose tree is then marked for destruction leaves it for the
// holder instead of going with it. One whose tree stays, or that was destroyed on its own, is
// left alone.
#include <deque>
#include <unordered_map>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Transform;
class World;
}  // namespace engine

namespace Corvane {

class PoolSpares {
public:
    explicit PoolSpares(engine::World& world);

    // Moves `copy` (inactive) under the holder, kept for pools of `original`.
    void Keep(const engine::GameObject* original, engine::GameObject* copy);
    // Keeps `copy` at the end of this frame if its tree is going by then (see above).
    void KeepAfterFrame(const engine::GameObject* original, engine::GameObject* copy);
    // The oldest copy kept for `original`, moved under `parent` with its local pose; null when
    // none is left.
    engine::GameObject* Take(const engine::GameObject* original, engine::Transform* parent);
    std::size_t Count(const engine::GameObject* original) const;

private:
    engine::Transform* Holder();
    void KeepLeaving();

    struct Leaving {
        int original;
        engine::Handle<engine::GameObject> copy;
    };

    engine::Handle<engine::GameObject> m_holder;
    // By the template's instance id (never reused, unlike an address).
    std::unordered_map<int, std::deque<engine::Handle<engine::GameObject>>> m_copies;
    std::vector<Leaving> m_leaving;
    engine::Subscription m_endOfFrame;
};

}  // namespace Corvane
