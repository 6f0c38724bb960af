#pragma once
// The physics of one World (a World service): its colliders, the layer collision matrix,
// query settings, and the step and contact dispatch it adds to the frame.
//
// Each fixed step of the frame runs FixedUpdate, then this world's step (FramePhase::PhysicsStep:
// every pair is tested against the transforms as they are now), then the dispatch of that step's
// trigger and collision calls (FramePhase::PhysicsContacts), then routines waiting for the step.
// At 50 steps per second (Time::fixedDeltaTime 0.02 s, the default) a trigger stay arrives 50
// times per second of overlap, whatever the frame rate.
//
// Dispatch: pairs in creation order of their colliders (the earlier collider first); each call
// goes to the colliders' objects and, when different, to their bodies' objects, earlier side
// first; on each object to every component that overrides the callback (enabled or not, not
// marked for destruction), in component order. A handler may enable, disable, move, create and
// destroy colliders: a pair whose collider was disabled, deactivated or destroyed since the step
// gets no further calls, and changes take effect in the next step. An exception escaping a
// handler is logged and dispatch goes on.
#include <vector>

#include "engine/core/Event.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/detail/CollisionWorld.h"
#include "engine/physics/detail/ProxySync.h"

namespace engine {

class Collider;
class Rigidbody;
class World;
class Component;
class GameObject;
class LayerChanges;

class PhysicsWorld {
public:
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The physics of world (made on first use) / of the current world, or nullptr without one.
    static PhysicsWorld& Of(World& world);
    static PhysicsWorld* Current();

    // Settings.
    bool queriesHitTriggers = true;
    bool queriesHitBackfaces = false;
    detail::LayerMatrix& layers() { return m_core.layers(); }

    // Queries (the proxies are brought up to date first).
    bool Raycast(const geometry::Ray3& ray, float maxDistance, int layerMask, bool hitTriggers, RaycastHit& hit);
    std::vector<RaycastHit> RaycastAll(const geometry::Ray3& ray, float maxDistance, int layerMask, bool hitTriggers);
    std::vector<Collider*> Overlap(const geometry::WorldShape& shape, int layerMask, bool hitTriggers);
    std::vector<Collider*> Overlap(const geometry::Sphere& sphere, int layerMask, bool hitTriggers);

    // One step and its dispatch (the frame calls these; tests may too).
    void Step();
    void DispatchContacts();

    // Colliders taking part now, in creation order (for tests and tools).
    std::vector<Collider*> Colliders() const;

    // Called by the components.
    void Register(Collider& collider);
    void Unregister(Collider& collider);
    void BodiesChanged() {
        m_bodiesDirty = true;
        ++m_bodyGeneration;
    }
    // Moves on whenever a body comes, goes or changes parents (never 0).
    std::uint64_t bodyGeneration() const { return m_bodyGeneration; }
    // The collider's shape or parent changed: its proxy is rebuilt at the next sync.
    void ShapeChanged(Collider& collider);

private:
    struct Pending {
        detail::PairKind kind;
        detail::ContactPhase phase;
        Handle<Collider> lo, hi;
        std::uint32_t loEpoch = 0, hiEpoch = 0;
        std::vector<geometry::ContactData> contacts;
    };

    // Trigger flags and destruction marks are read from the objects themselves, only for
    // proxies whose bounds and layer matched.
    struct LiveState final : detail::ProxyState {
        const detail::CollisionWorld* core = nullptr;
        bool IsTrigger(std::uint32_t proxy) const override;
        bool Contactable(std::uint32_t proxy) const override;
    };

    void Sync();
    void SyncChanges();
    void SyncOne(Collider& c, bool bodies);
    template <class Shape> std::vector<Collider*> OverlapOf(const Shape& shape, int layerMask, bool hitTriggers);
    // What the shared contact dispatch (detail/ContactDispatch.h) needs of this world.
    struct ContactTraits;

    World& m_world;
    detail::CollisionWorld m_core;
    std::vector<Pending> m_pending;
    std::vector<detail::StepEvent> m_events;
    std::vector<detail::ProxyId> m_scratch;
    LiveState m_live;
    bool m_bodiesDirty = true;
    std::uint64_t m_bodyGeneration = 1;
    detail::ProxySync<Collider> m_sync;
    // Layers are kept in the proxies: a change of any object's layer in the world sets them anew.
    const LayerChanges* m_layerChanges;
    std::uint64_t m_seenLayerChanges = 0;
    std::uint32_t m_nextEpoch = 1;
    Subscription m_stepHook;
    Subscription m_contactHook;
};

}  // namespace engine
