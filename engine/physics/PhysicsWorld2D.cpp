/*
 * Runs the 2D bodies and colliders of a world on the frame's physics phases. Step moves the
 * bodies, syncs the proxies with the transforms that result and queues the core's events;
 * DispatchContacts then passes the queue to the shared dispatch through ContactTraits. Bodies are
 * held as handles in creation order, so the order of integration does not depend on when each was
 * enabled. Collider proxies are made by Register and refreshed by Sync before each step and query.
 */
#include "engine/physics/PhysicsWorld2D.h"

#include <algorithm>
#include <cstring>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/detail/ContactDispatch.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/LayerChanges.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace engine {

namespace {

// After the 3D physics in the same phases.
constexpr int kHookOrder = 1;

}  // namespace

struct PhysicsWorld2D::ContactTraits {
    using Collider = Collider2D;
    using Pending = PhysicsWorld2D::Pending;
    static constexpr std::uint32_t kTriggerBit = callbacks::kTrigger2D;
    static constexpr std::uint32_t kCollisionBit = callbacks::kCollision2D;

    const PhysicsWorld2D* world;

    // The pointer fails for a collider that has left this world, the epoch for one that left and
    // was registered again since the step.
    bool Registered(const Collider2D& c, std::uint32_t epoch) const {
        return c.m_physics == world && c.m_epoch == epoch;
    }

    static Collision2D MakeCollision(const Pending& p, Collider2D& self, Collider2D& other, bool selfIsLo) {
        std::vector<ContactPoint2D> contacts;
        // On exit the contact list stays empty, while enter and stay carry one point. The stored
        // normal is kept for lo and negated for hi, so (0, 1) reaches hi as (0, -1).
        if (p.phase != detail::ContactPhase::Exit)
            contacts.push_back({p.contact.point, p.contact.normal * (selfIsLo ? 1.0f : -1.0f), &other, &self});
        return Collision2D(&other, &self, detail::VelocityOf(other) - detail::VelocityOf(self), std::move(contacts));
    }

    static void Trigger(Component& c, detail::ContactPhase phase, Collider2D& other) {
        switch (phase) {
            case detail::ContactPhase::Enter: c.OnTriggerEnter2D(other); break;
            case detail::ContactPhase::Stay: c.OnTriggerStay2D(other); break;
            case detail::ContactPhase::Exit: c.OnTriggerExit2D(other); break;
        }
    }

    static void Collide(Component& c, detail::ContactPhase phase, Collision2D& collision) {
        switch (phase) {
            case detail::ContactPhase::Enter: c.OnCollisionEnter2D(collision); break;
            case detail::ContactPhase::Stay: c.OnCollisionStay2D(collision); break;
            case detail::ContactPhase::Exit: c.OnCollisionExit2D(collision); break;
        }
    }
};

PhysicsWorld2D::PhysicsWorld2D(World& world) : m_world(world), m_layerChanges(&world.Service<LayerChanges>()) {
    m_seenLayerChanges = m_layerChanges->count();
    m_live.core = &m_core;
    m_core.SetState(&m_live);
    m_stepHook = world.phases().Add(
        FramePhase::PhysicsStep, [this] { Step(); }, kHookOrder);
    m_contactHook = world.phases().Add(
        FramePhase::PhysicsContacts, [this] { DispatchContacts(); }, kHookOrder);
}

// Answers from the collider's present flag, not from the copy that Register put in the descriptor.
bool PhysicsWorld2D::LiveState::IsTrigger(std::uint32_t proxy) const {
    return static_cast<const Collider2D*>(core->Desc(proxy).owner)->isTrigger();
}

bool PhysicsWorld2D::LiveState::Contactable(std::uint32_t proxy) const {
    return detail::Contactable(*static_cast<const Collider2D*>(core->Desc(proxy).owner));
}

// Colliders still registered drop their link to this world, which also frees them to be registered
// elsewhere.
PhysicsWorld2D::~PhysicsWorld2D() {
    for (detail::ProxyId id : m_core.InOrder()) {
        auto* c = static_cast<Collider2D*>(m_core.Desc(id).owner);
        c->m_physics = nullptr;
        c->m_proxy = detail::kNoProxy;
    }
}

PhysicsWorld2D& PhysicsWorld2D::Of(World& world) { return world.Service<PhysicsWorld2D>(); }

// Service makes the physics on first use, so the result is null only when no world is current.
PhysicsWorld2D* PhysicsWorld2D::Current() {
    World* world = World::TryCurrent();
    return world ? &world->Service<PhysicsWorld2D>() : nullptr;
}

// Leaves alone a collider that some world already holds. The stored matrix and stamp describe the
// pose the shape was built from, and SyncOne compares against them later.
void PhysicsWorld2D::Register(Collider2D& c) {
    if (c.m_physics) return;
    m_sync.Add(c);
    detail::Proxy2DDesc d;
    d.order = c.creationOrder();
    d.layer = c.gameObject()->layer();
    d.trigger = c.m_IsTrigger;
    d.body = detail::BodyKey(c);
    d.owner = &c;
    const Transform* t = c.transform();
    c.m_builtMatrix = t->localToWorldMatrix();
    c.m_builtStamp = t->worldStamp();
    c.m_shapeDirty = false;
    c.m_bodyDirty = false;
    c.m_proxy = m_core.Add(d, c.BuildShape(c.m_builtMatrix));
    c.m_physics = this;
    // Each registration takes a new number, even for the same collider, so events queued under the
    // old one can be told apart.
    c.m_epoch = m_nextEpoch++;
}

void PhysicsWorld2D::Unregister(Collider2D& c) {
    if (c.m_physics != this) return;
    // The core needs the proxy id, so it is removed there before m_proxy is reset.
    m_core.Remove(c.m_proxy);
    m_sync.Remove(c);
    c.m_proxy = detail::kNoProxy;
    c.m_physics = nullptr;
}

void PhysicsWorld2D::ShapeChanged(Collider2D& c) {
    if (c.m_physics == this) m_sync.Changed(c);
}

// Keeps m_bodies free of duplicates, so that a body added twice is still integrated once per step.
void PhysicsWorld2D::AddBody(Rigidbody2D& body) {
    const Handle<Rigidbody2D> h(&body);
    if (std::find(m_bodies.begin(), m_bodies.end(), h) != m_bodies.end()) return;
    // With bodies of orders 3, 8 and 12, a new one of order 10 goes in before 12. A body disabled
    // and enabled again thus returns to its old place.
    const auto pos = std::lower_bound(
        m_bodies.begin(), m_bodies.end(), body.creationOrder(),
        [](const Handle<Rigidbody2D>& b, std::uint64_t order) { return b && b->creationOrder() < order; });
    m_bodies.insert(pos, h);
}

// Does nothing for a body not in the list. Step loops over its own copy, so a removal cannot
// disturb that loop.
void PhysicsWorld2D::RemoveBody(Rigidbody2D& body) {
    const Handle<Rigidbody2D> h(&body);
    m_bodies.erase(std::remove(m_bodies.begin(), m_bodies.end(), h), m_bodies.end());
}

void PhysicsWorld2D::SyncOne(Collider2D& c, bool bodies) {
    const Transform* t = c.transform();
    // As in 3D: a collider whose transform's stamp holds sits where its proxy was built,
    // without computing or comparing a matrix.
    if (c.m_shapeDirty || t->worldStamp() != c.m_builtStamp) {
        const Matrix4x4& m = t->localToWorldMatrix();
        c.m_builtStamp = t->worldStamp();
        // The dirty flag forces a rebuild when the collider itself changed but its matrix did not.
        // Without it, an equal matrix leaves the shape as it is, and the stamp just stored spares
        // later syncs the comparison.
        if (c.m_shapeDirty || std::memcmp(m.m, c.m_builtMatrix.m, sizeof m.m) != 0) {
            m_core.SetShape(c.m_proxy, c.BuildShape(m));
            c.m_builtMatrix = m;
            c.m_shapeDirty = false;
        }
    }
    if (bodies || c.m_bodyDirty) {
        m_core.SetBody(c.m_proxy, detail::BodyKey(c));
        c.m_bodyDirty = false;
    }
}

void PhysicsWorld2D::Sync() {
    // As in 3D: a change of any object's layer sets every proxy's layer anew.
    if (m_layerChanges->count() != m_seenLayerChanges) {
        m_seenLayerChanges = m_layerChanges->count();
        for (detail::ProxyId id : m_core.InOrder())
            m_core.SetLayer(id, static_cast<const Collider2D*>(m_core.Desc(id).owner)->gameObject()->layer());
    }
    const bool bodies = m_bodiesDirty;
    // Cleared before the walk, so a body change reported during it waits for the next sync.
    m_bodiesDirty = false;
    // A single changed collider gets a new body key only if it is marked for one; the full walk
    // renews all keys when bodies is set.
    m_sync.Sync(
        bodies, [this](Collider2D& c) { SyncOne(c, false); },
        [this, bodies] {
            for (detail::ProxyId id : m_core.InOrder())
                SyncOne(*static_cast<Collider2D*>(m_core.Desc(id).owner), bodies);
        });
}

// Colliders come back in the core's order, and the list is empty when none matches. A layerMask of
// -1 sets all 32 bits of the mask.
std::vector<Collider2D*> PhysicsWorld2D::OverlapPoint(Vector2 point, int layerMask, bool hitTriggers) {
    Sync();
    std::vector<detail::ProxyId> ids;
    m_core.OverlapPoint(point, static_cast<std::uint32_t>(layerMask), hitTriggers, ids);
    std::vector<Collider2D*> out;
    for (detail::ProxyId id : ids) out.push_back(static_cast<Collider2D*>(m_core.Desc(id).owner));
    return out;
}

void PhysicsWorld2D::Step() {
    const float dt = Time::fixedDeltaTime();
    // A body removed by an earlier body's move (nothing here calls out) cannot vanish mid-loop,
    // but handles keep this safe against destruction between steps.
    const std::vector<Handle<Rigidbody2D>> bodies = m_bodies;
    for (const Handle<Rigidbody2D>& h : bodies)
        if (Rigidbody2D* b = h.Get()) b->Integrate(gravity, dt);
    // Must follow the integration: pairs are then tested where this step put the bodies, and
    // contacts do not lag one step behind the movement.
    Sync();
    std::vector<detail::StepEvent2D> events;
    m_core.Step(events);
    for (const detail::StepEvent2D& e : events) {
        auto* lo = static_cast<Collider2D*>(m_core.Desc(e.event.pair.lo).owner);
        auto* hi = static_cast<Collider2D*>(m_core.Desc(e.event.pair.hi).owner);
        // The contact is copied for exit events too, where MakeCollision leaves it out.
        m_pending.push_back(Pending{e.event.pair.kind, e.event.phase, lo, hi, lo->m_epoch, hi->m_epoch, e.contact});
    }
}

// Components are called here and not in Step, so handlers run after all pairs of the step have
// been found and cannot alter that set halfway.
void PhysicsWorld2D::DispatchContacts() {
    const ContactTraits traits{this};
    detail::ContactDispatch<ContactTraits>(traits).Dispatch(m_pending);
}

}  // namespace engine
