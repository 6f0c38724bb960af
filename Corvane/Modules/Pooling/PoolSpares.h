#pragma once
// Copies that a pool about to go (a level's pool before the level is destroyed) handed on, kept
// inactive under a detached holder (outside every scene, so no lookup, frame or renderer sees
// them) until a pool of the same template fills: it takes them instead of making new copies.
// One per world (World::Service).
//
// - A copy still in use (a runway's tile in view) leaves its pool's tree at once for the root of
//   its scene, with its world pose, so that it is drawn where it was for the rest of the frame
//   while the tree it came from goes; at the end of the frame it joins the others. One destroyed
//   by then is left alone.
// - A copy that was in use is set up as a new copy would be when it is taken: the particle systems
//   that a new copy seeds when it is made draw their seeds again, in the same order. So their
//   effects do not replay what was seen, and the engine's Random is drawn as often as making new
//   copies would draw it: whatever draws from it later (a key's place on its piece) comes out
//   the same. A copy that never left its queue keeps its seeds, as it never played.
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
    // Moves `copy` to the root of its scene now and keeps it at the end of the frame (see above).
    void KeepInUse(const engine::GameObject* original, engine::GameObject* copy);
    // The oldest copy kept for `original`, moved under `parent` with its local pose; null when
    // none is left.
    engine::GameObject* Take(const engine::GameObject* original, engine::Transform* parent);
    std::size_t Count(const engine::GameObject* original) const;

private:
    struct Spare {
        engine::Handle<engine::GameObject> copy;
        bool played = false;
    };
    struct Leaving {
        int originalId;
        engine::Handle<engine::GameObject> copy;
    };

    engine::Transform* Holder();
    void Store(int originalId, engine::GameObject& copy, bool played);
    void KeepLeaving();

    engine::Handle<engine::GameObject> m_holder;
    // By the template's instance id (never reused, unlike an address).
    std::unordered_map<int, std::deque<Spare>> m_copies;
    std::vector<Leaving> m_leaving;
    engine::Subscription m_endOfFrame;
};

}  // namespace Corvane
