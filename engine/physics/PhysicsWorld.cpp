/*
 * Keeps a proxy in the collision core for each registered collider and turns the core's results
 * back into colliders through the owner pointer in the proxy. Queries and the step run Sync first,
 * which brings layers, shapes and body keys up to date, so a moved transform costs no rebuild
 * until someone asks. Step queues contact events together with the epochs of both colliders.
 * DispatchContacts later hands that queue to the shared dispatch, which works through
 * ContactTraits.
 */
#include "engine/physics/PhysicsWorld.h"

#include <cstring>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/ContactDispatch.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/LayerChanges.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace engine {

struct PhysicsWorld::ContactTraits {
    using Collider = engine::Collider;
    using Pending = PhysicsWorld::Pending;
    static constexpr std::uint32_t kTriggerBit = callbacks::kTrigger;
    static constexpr std::uint32_t kCollisionBit = callbacks::kCollision;

    const PhysicsWorld* world;

    // The epoch tells a collider that stayed registered from one that left and came back after the
    // step: queued with epoch 5, then disabled and enabled again as epoch 6, it no longer matches.
    bool Registered(const Collider& c, std::uint32_t epoch) const { return c.m_physics == world && c.m_epoch == epoch; }

    static Collision MakeCollision(const Pending& p, Collider& self, Collider& other, bool selfIsLo) {
        std::vector<ContactPoint> contacts;
        contacts.reserve(p.contacts.size());
        // For lo the normal is kept, for hi it is negated, so each side sees it point from the
        // other collider toward itself: a stored (0, 1, 0) reaches hi as (0, -1, 0).
        const float sign = selfIsLo ? 1.0f : -1.0f;  // generated normals point from hi to lo
        for (const geometry::ContactData& d : p.contacts)
            contacts.push_back({d.point, d.normal * sign, d.separation, &self, &other});
        // The velocity is the other side's minus self's, so the two sides get opposite values:
        // self at 2 and other at -1 along x give -3.
        return Collision(&other, detail::VelocityOf(other) - detail::VelocityOf(self), std::move(contacts));
    }

    static void Trigger(Component& c, detail::ContactPhase phase, Collider& other) {
        switch (phase) {
            case detail::ContactPhase::Enter: c.OnTriggerEnter(other); break;
            case detail::ContactPhase::Stay: c.OnTriggerStay(other); break;
            case detail::ContactPhase::Exit: c.OnTriggerExit(other); break;
        }
    }

    static void Collide(Component& c, detail::ContactPhase phase, Collision& collision) {
        switch (phase) {
            case detail::ContactPhase::Enter: c.OnCollisionEnter(collision); break;
            case detail::ContactPhase::Stay: c.OnCollisionStay(collision); break;
            case detail::ContactPhase::Exit: c.OnCollisionExit(collision); break;
        }
    }
};

PhysicsWorld::PhysicsWorld(World& world) : m_world(world), m_layerChanges(&world.Service<LayerChanges>()) {
    // Earlier layer changes need no pass, since Register reads each collider's layer itself.
    m_seenLayerChanges = m_layerChanges->count();
    m_live.core = &m_core;
    m_core.SetState(&m_live);
    // The hooks hold this. Their subscriptions are declared last in the class, so they are
    // destroyed before the core and the queues that the hooks use.
    m_stepHook = world.phases().Add(FramePhase::PhysicsStep, [this] { Step(); });
    m_contactHook = world.phases().Add(FramePhase::PhysicsContacts, [this] { DispatchContacts(); });
}

// Register puts no trigger flag in the descriptor, so a flag changed on the collider counts
// without a sync.
bool PhysicsWorld::LiveState::IsTrigger(std::uint32_t proxy) const {
    return static_cast<const Collider*>(core->Desc(proxy).owner)->m_IsTrigger;
}

bool PhysicsWorld::LiveState::Contactable(std::uint32_t proxy) const {
    return detail::Contactable(*static_cast<const Collider*>(core->Desc(proxy).owner));
}

PhysicsWorld::~PhysicsWorld() {
    // Objects are gone before services; anything still registered only forgets us.
    for (detail::ProxyId id : m_core.InOrder()) {
        auto* c = static_cast<Collider*>(m_core.Desc(id).owner);
        // A null m_physics also lets another world take the collider, since Register refuses one
        // that has it set.
        c->m_physics = nullptr;
        c->m_proxy = detail::kNoProxy;
    }
}

PhysicsWorld& PhysicsWorld::Of(World& world) { return world.Service<PhysicsWorld>(); }

// Service is reached only when no physics exists yet, and makes it; the result is null only when
// no world is current.
PhysicsWorld* PhysicsWorld::Current() {
    World* world = World::TryCurrent();
    if (!world) return nullptr;
    if (PhysicsWorld* made = world->FindService<PhysicsWorld>()) return made;
    return &world->Service<PhysicsWorld>();
}

// Does nothing for a collider that this or another world already holds. The shape is built from
// the same matrix that is stored with its stamp, so SyncOne finds nothing to rebuild until the
// transform or the collider changes.
void PhysicsWorld::Register(Collider& c) {
    if (c.m_physics) return;
    // Zero matches no value of bodyGeneration, which starts at 1 and counts up.
    c.m_bodySeen = 0;
    m_sync.Add(c);
    const Transform* t = c.transform();
    detail::ProxyDesc desc;
    desc.order = c.creationOrder();
    desc.layer = c.gameObject()->layer();
    desc.body = detail::BodyKey(c);
    // The core reports proxy ids, and this raw pointer is the way back to the collider; a collider
    // must therefore be unregistered before it is destroyed.
    desc.owner = &c;
    c.m_builtMatrix = t->localToWorldMatrix();
    c.m_builtStamp = t->worldStamp();
    c.m_shapeDirty = false;
    c.m_bodyDirty = false;
    c.m_proxy = m_core.Add(desc, c.BuildShape({c.m_builtMatrix, t->rotation()}));
    c.m_physics = this;
    c.m_epoch = m_nextEpoch++;
}

// Ignores a collider that this world does not hold. Events already queued for it stay in
// m_pending; the cleared m_physics makes Registered turn them down.
void PhysicsWorld::Unregister(Collider& c) {
    if (c.m_physics != this) return;
    m_core.Remove(c.m_proxy);
    m_sync.Remove(c);
    c.m_proxy = detail::kNoProxy;
    c.m_physics = nullptr;
    c.m_bodySeen = 0;
}

// Only notes the collider for the next sync. What SyncOne then rebuilds depends on the collider's
// dirty flags and its transform's stamp, which are not set here.
void PhysicsWorld::ShapeChanged(Collider& c) {
    if (c.m_physics == this) m_sync.Changed(c);
}

// Refreshes the two parts of a proxy independently: the shape when the collider or its matrix
// changed, the body key when bodies is true or the collider is marked for it.
void PhysicsWorld::SyncOne(Collider& c, bool bodies) {
    const Transform* t = c.transform();
    // A collider named in the move log may not have moved after all (or not since it was last
    // built): its transform's stamp says so without computing or comparing a matrix.
    if (c.m_shapeDirty || t->worldStamp() != c.m_builtStamp) {
        const Matrix4x4& m = t->localToWorldMatrix();
        // The stamp is taken even if the matrix proves the same: an object moved from x = 1 to 2
        // and back to 1 pays for the comparison once, not at every later sync.
        c.m_builtStamp = t->worldStamp();
        // Bitwise: a matrix that only reads equal (0 and -0) is rebuilt, which is merely wasted work.
        if (c.m_shapeDirty || std::memcmp(m.m, c.m_builtMatrix.m, sizeof m.m) != 0) {
            m_core.SetShape(c.m_proxy, c.BuildShape({m, t->rotation()}));
            c.m_builtMatrix = m;
            c.m_shapeDirty = false;
        }
    }
    if (bodies || c.m_bodyDirty) {
        m_core.SetBody(c.m_proxy, detail::BodyKey(c));
        c.m_bodyDirty = false;
    }
}

void PhysicsWorld::Sync() {
    // Most queries come when nothing changed since the one before.
    if (m_layerChanges->count() == m_seenLayerChanges && !m_bodiesDirty && !m_sync.Pending()) return;
    SyncChanges();
}

void PhysicsWorld::SyncChanges() {
    // Objects change layer rarely (a skin put on), and never tell which: every proxy takes its
    // object's layer again.
    if (m_layerChanges->count() != m_seenLayerChanges) {
        m_seenLayerChanges = m_layerChanges->count();
        for (detail::ProxyId id : m_core.InOrder())
            m_core.SetLayer(id, static_cast<const Collider*>(m_core.Desc(id).owner)->gameObject()->layer());
    }
    // A body that comes or goes changes the body keys of the colliders below it.
    const bool bodies = m_bodiesDirty;
    // Cleared before the work, with the old value kept in the local, so a BodiesChanged that
    // arrives during the sync is left for the next one.
    m_bodiesDirty = false;
    // The first function updates one collider and leaves its body key alone unless that collider
    // is marked for it. The second walks every proxy and, with bodies set, takes all keys again,
    // since a body added to a parent alters colliders that did not change themselves.
    m_sync.Sync(
        bodies, [this](Collider& c) { SyncOne(c, false); },
        [this, bodies] {
            for (detail::ProxyId id : m_core.InOrder()) SyncOne(*static_cast<Collider*>(m_core.Desc(id).owner), bodies);
        });
}

// Needs no sync, because Register and Unregister change the core at once.
std::vector<Collider*> PhysicsWorld::Colliders() const {
    std::vector<Collider*> out;
    out.reserve(m_core.Count());
    for (detail::ProxyId id : m_core.InOrder()) out.push_back(static_cast<Collider*>(m_core.Desc(id).owner));
    return out;
}

// ---- queries ----

namespace {

void Fill(RaycastHit& out, const detail::RayResult& r, Collider* c) {
    out.point = r.hit.point;
    out.normal = r.hit.normal;
    out.distance = r.hit.distance;
    out.triangleIndex = r.hit.triangleIndex;
    out.colliderHandle = c;
}

}  // namespace

// A zero direction counts as a miss, and hit is left untouched on any miss. A layerMask of -1
// becomes a mask with all 32 bits set. The hitTriggers argument alone decides about triggers;
// queriesHitTriggers is not read here.
bool PhysicsWorld::Raycast(const geometry::Ray3& ray, float maxDistance, int layerMask, bool hitTriggers,
                           RaycastHit& hit) {
    if (ray.direction == Vector3::zero) return false;
    Sync();
    detail::RayResult r;
    if (!m_core.Raycast(ray, maxDistance, {static_cast<std::uint32_t>(layerMask), hitTriggers}, queriesHitBackfaces, r))
        return false;
    Fill(hit, r, static_cast<Collider*>(m_core.Desc(r.proxy).owner));
    return true;
}

// Hits keep the order in which the core lists them; nothing is sorted here.
std::vector<RaycastHit> PhysicsWorld::RaycastAll(const geometry::Ray3& ray, float maxDistance, int layerMask,
                                                 bool hitTriggers) {
    std::vector<RaycastHit> out;
    if (ray.direction == Vector3::zero) return out;
    Sync();
    std::vector<detail::RayResult> results;
    m_core.RaycastAll(ray, maxDistance, {static_cast<std::uint32_t>(layerMask), hitTriggers}, queriesHitBackfaces,
                      results);
    out.resize(results.size());
    for (std::size_t i = 0; i < results.size(); ++i)
        Fill(out[i], results[i], static_cast<Collider*>(m_core.Desc(results[i].proxy).owner));
    return out;
}

template <class Shape>
std::vector<Collider*> PhysicsWorld::OverlapOf(const Shape& shape, int layerMask, bool hitTriggers) {
    Sync();
    // The id list is a member so that its memory serves one query after another. The ids are
    // turned into colliders before returning, as the next query overwrites them.
    m_scratch.clear();
    m_core.Overlap(shape, {static_cast<std::uint32_t>(layerMask), hitTriggers}, m_scratch);
    std::vector<Collider*> out;
    out.reserve(m_scratch.size());
    for (detail::ProxyId id : m_scratch) out.push_back(static_cast<Collider*>(m_core.Desc(id).owner));
    return out;
}

std::vector<Collider*> PhysicsWorld::Overlap(const geometry::WorldShape& shape, int layerMask, bool hitTriggers) {
    return OverlapOf(shape, layerMask, hitTriggers);
}

std::vector<Collider*> PhysicsWorld::Overlap(const geometry::Sphere& sphere, int layerMask, bool hitTriggers) {
    return OverlapOf(sphere, layerMask, hitTriggers);
}

// ---- the step ----

void PhysicsWorld::Step() {
    Sync();
    m_events.clear();
    m_core.Step(m_events);
    for (detail::StepEvent& e : m_events) {
        auto* lo = static_cast<Collider*>(m_core.Desc(e.event.pair.lo).owner);
        auto* hi = static_cast<Collider*>(m_core.Desc(e.event.pair.hi).owner);
        // Handles and epochs are stored because handlers run later and may destroy or register
        // colliders again. Events are appended, so steps run without a dispatch in between keep
        // theirs queued in order.
        m_pending.push_back(
            Pending{e.event.pair.kind, e.event.phase, lo, hi, lo->m_epoch, hi->m_epoch, std::move(e.contacts)});
    }
}

void PhysicsWorld::DispatchContacts() {
    const ContactTraits traits{this};
    detail::ContactDispatch<ContactTraits>(traits).Dispatch(m_pending);
}

}  // namespace engine
