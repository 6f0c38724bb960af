#pragma once
// The 2D physics of one World (a World service), on the same frame phases as the 3D physics and
// right after it: each fixed step integrates the 2D bodies, then finds the touching pairs; the
// dispatch follows the 3D dispatch with the same order and mutation rules (see PhysicsWorld.h),
// calling OnTriggerEnter2D / Stay2D / Exit2D and OnCollisionEnter2D / Stay2D / Exit2D.
#include <cstdint>
#include <vector>

#include "engine/core/Event.h"
#include "engine/math/Vector2.h"
#include "engine/physics/detail/CollisionWorld2D.h"
#include "engine/physics/detail/ProxySync.h"

namespace engine {

class Collider2D;
class GameObject;
class LayerChanges;
class Rigidbody2D;
class World;

class PhysicsWorld2D {
public:
    explicit PhysicsWorld2D(World& world);
    ~PhysicsWorld2D();
    PhysicsWorld2D(const PhysicsWorld2D&) = delete;
    PhysicsWorld2D& operator=(const PhysicsWorld2D&) = delete;

    static PhysicsWorld2D& Of(World& world);
    static PhysicsWorld2D* Current();

    Vector2 gravity{0.0f, -9.81f};
    bool queriesHitTriggers = true;
    detail::LayerMatrix& layers() { return m_core.layers(); }

    std::vector<Collider2D*> OverlapPoint(Vector2 point, int layerMask, bool hitTriggers);

    void Step();
    void DispatchContacts();

    void Register(Collider2D& collider);
    void Unregister(Collider2D& collider);
    void AddBody(Rigidbody2D& body);
    void RemoveBody(Rigidbody2D& body);
    void BodiesChanged() { m_bodiesDirty = true; }
    // The collider's shape or parent changed: its proxy is rebuilt at the next sync.
    void ShapeChanged(Collider2D& collider);

private:
    struct Pending {
        detail::PairKind kind;
        detail::ContactPhase phase;
        Handle<Collider2D> lo, hi;
        std::uint32_t loEpoch = 0, hiEpoch = 0;
        geometry2d::Contact2D contact;
    };
    // As in 3D: trigger flags and destruction marks are read from the objects themselves, only
    // for proxies whose bounds and layer matched.
    struct LiveState final : detail::ProxyState {
        const detail::CollisionWorld2D* core = nullptr;
        bool IsTrigger(std::uint32_t proxy) const override;
        bool Contactable(std::uint32_t proxy) const override;
    };

    void Sync();
    void SyncOne(Collider2D& c, bool bodies);
    // What the shared contact dispatch (detail/ContactDispatch.h) needs of this world.
    struct ContactTraits;

    World& m_world;
    detail::CollisionWorld2D m_core;
    std::vector<Handle<Rigidbody2D>> m_bodies;  // creation order
    std::vector<Pending> m_pending;
    LiveState m_live;
    detail::ProxySync<Collider2D> m_sync;
    // Layers are kept in the proxies: a change of any object's layer in the world sets them anew.
    const LayerChanges* m_layerChanges;
    std::uint64_t m_seenLayerChanges = 0;
    bool m_bodiesDirty = true;
    std::uint32_t m_nextEpoch = 1;
    Subscription m_stepHook;
    Subscription m_contactHook;
};

}  // namespace engine
