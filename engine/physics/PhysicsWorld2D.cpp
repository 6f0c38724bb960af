#include "engine/physics/PhysicsWorld2D.h"

#include <algorithm>
#include <cstring>

#include "engine/core/Guard.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace engine {

namespace {

// After the 3D physics in the same phases.
constexpr int kHookOrder = 1;

std::uint64_t BodyKey(const Collider2D& c) {
    const Rigidbody2D* body = c.attachedRigidbody();
    return body ? body->creationOrder() + 1 : 0;
}

bool Contactable(const Collider2D& c) {
    return !c.markedForDestruction() && !c.gameObject()->markedForDestruction();
}

Vector2 VelocityOf(const Collider2D& c) {
    const Rigidbody2D* body = c.attachedRigidbody();
    return body ? body->velocity() : Vector2::zero;
}

}  // namespace

PhysicsWorld2D::PhysicsWorld2D(World& world) : m_world(world) {
    m_stepHook = world.phases().Add(FramePhase::PhysicsStep, [this] { Step(); }, kHookOrder);
    m_contactHook = world.phases().Add(FramePhase::PhysicsContacts, [this] { DispatchContacts(); }, kHookOrder);
}

PhysicsWorld2D::~PhysicsWorld2D() {
    for (std::uint32_t id : m_core.InOrder()) static_cast<Collider2D*>(m_core.Desc(id).owner)->m_physics = nullptr;
}

PhysicsWorld2D& PhysicsWorld2D::Of(World& world) { return world.Service<PhysicsWorld2D>(); }

PhysicsWorld2D* PhysicsWorld2D::Current() {
    World* world = World::TryCurrent();
    return world ? &world->Service<PhysicsWorld2D>() : nullptr;
}

void PhysicsWorld2D::Register(Collider2D& c) {
    if (c.m_physics) return;
    detail::Proxy2DDesc d;
    d.order = c.creationOrder();
    d.layer = c.gameObject()->layer();
    d.trigger = c.m_IsTrigger;
    d.body = BodyKey(c);
    d.contactable = Contactable(c);
    d.owner = &c;
    c.m_builtMatrix = c.transform()->localToWorldMatrix();
    c.m_shapeDirty = false;
    c.m_bodyDirty = false;
    c.m_proxy = m_core.Add(d, c.BuildShape(c.m_builtMatrix));
    c.m_physics = this;
    c.m_epoch = m_nextEpoch++;
}

void PhysicsWorld2D::Unregister(Collider2D& c) {
    if (c.m_physics != this) return;
    m_core.Remove(c.m_proxy);
    c.m_physics = nullptr;
}

void PhysicsWorld2D::AddBody(Rigidbody2D& body) {
    const Handle<Rigidbody2D> h(&body);
    if (std::find(m_bodies.begin(), m_bodies.end(), h) != m_bodies.end()) return;
    const auto pos = std::lower_bound(m_bodies.begin(), m_bodies.end(), body.creationOrder(),
                                      [](const Handle<Rigidbody2D>& b, std::uint64_t order) {
                                          return b && b->creationOrder() < order;
                                      });
    m_bodies.insert(pos, h);
}

void PhysicsWorld2D::RemoveBody(Rigidbody2D& body) {
    const Handle<Rigidbody2D> h(&body);
    m_bodies.erase(std::remove(m_bodies.begin(), m_bodies.end(), h), m_bodies.end());
}

void PhysicsWorld2D::Sync() {
    const bool bodies = m_bodiesDirty;
    m_bodiesDirty = false;
    for (std::uint32_t id : m_core.InOrder()) {
        auto& c = *static_cast<Collider2D*>(m_core.Desc(id).owner);
        detail::Proxy2DDesc& d = m_core.Desc(id);
        const Matrix4x4& m = c.transform()->localToWorldMatrix();
        if (c.m_shapeDirty || std::memcmp(m.m, c.m_builtMatrix.m, sizeof m.m) != 0) {
            m_core.SetShape(id, c.BuildShape(m));
            c.m_builtMatrix = m;
            c.m_shapeDirty = false;
        }
        d.layer = c.gameObject()->layer();
        d.trigger = c.m_IsTrigger;
        if (bodies || c.m_bodyDirty) {
            d.body = BodyKey(c);
            c.m_bodyDirty = false;
        }
        const bool contactable = Contactable(c);
        if (contactable != d.contactable) m_core.SetContactable(id, contactable);
    }
}

std::vector<Collider2D*> PhysicsWorld2D::OverlapPoint(Vector2 point, int layerMask, bool hitTriggers) {
    Sync();
    std::vector<std::uint32_t> ids;
    m_core.OverlapPoint(point, static_cast<std::uint32_t>(layerMask), hitTriggers, ids);
    std::vector<Collider2D*> out;
    for (std::uint32_t id : ids) out.push_back(static_cast<Collider2D*>(m_core.Desc(id).owner));
    return out;
}

void PhysicsWorld2D::Step() {
    const float dt = Time::fixedDeltaTime();
    // A body removed by an earlier body's move (nothing here calls out) cannot vanish mid-loop,
    // but handles keep this safe against destruction between steps.
    const std::vector<Handle<Rigidbody2D>> bodies = m_bodies;
    for (const Handle<Rigidbody2D>& h : bodies)
        if (Rigidbody2D* b = h.Get()) b->Integrate(gravity, dt);
    Sync();
    std::vector<detail::StepEvent2D> events;
    m_core.Step(events);
    for (const detail::StepEvent2D& e : events) {
        auto* lo = static_cast<Collider2D*>(m_core.Desc(e.event.pair.lo).owner);
        auto* hi = static_cast<Collider2D*>(m_core.Desc(e.event.pair.hi).owner);
        m_pending.push_back(Pending{e.event.pair.kind, e.event.phase, lo, hi, lo->m_epoch, hi->m_epoch, e.contact});
    }
}

bool PhysicsWorld2D::StillTouching(const Pending& p) const {
    const Collider2D* lo = p.lo.Get();
    const Collider2D* hi = p.hi.Get();
    return lo && hi && lo->m_physics == this && hi->m_physics == this && lo->m_epoch == p.loEpoch &&
           hi->m_epoch == p.hiEpoch && Contactable(*lo) && Contactable(*hi);
}

void PhysicsWorld2D::DispatchContacts() {
    std::vector<Pending> batch;
    batch.swap(m_pending);
    for (const Pending& p : batch) {
        if (!StillTouching(p)) continue;
        Deliver(p, true);
        if (StillTouching(p)) Deliver(p, false);
    }
}

void PhysicsWorld2D::Deliver(const Pending& p, bool selfIsLo) {
    const Handle<Collider2D>& self = selfIsLo ? p.lo : p.hi;
    GameObject* receiver = self->gameObject();
    const Rigidbody2D* body = self->attachedRigidbody();
    const Handle<GameObject> bodyObject = body ? body->gameObject() : nullptr;
    CallOn(*receiver, p, selfIsLo);
    if (bodyObject && bodyObject.Get() != receiver && StillTouching(p)) CallOn(*bodyObject, p, selfIsLo);
}

void PhysicsWorld2D::CallOn(GameObject& receiver, const Pending& p, bool selfIsLo) {
    const std::uint32_t bit = p.kind == detail::PairKind::Trigger ? callbacks::kTrigger2D : callbacks::kCollision2D;
    std::vector<Handle<Component>> targets;
    for (std::size_t i = 0; i < receiver.componentCount(); ++i) {
        Component* c = receiver.componentAt(i);
        if (c && c->Overrides(bit) && !c->markedForDestruction()) targets.emplace_back(c);
    }
    if (targets.empty()) return;

    Collision2D collision;
    if (p.kind == detail::PairKind::Collision) {
        Collider2D& self = *(selfIsLo ? p.lo : p.hi);
        Collider2D& other = *(selfIsLo ? p.hi : p.lo);
        std::vector<ContactPoint2D> contacts;
        if (p.phase != detail::ContactPhase::Exit)
            contacts.push_back({p.contact.point, p.contact.normal * (selfIsLo ? 1.0f : -1.0f), &other, &self});
        collision = Collision2D(&other, &self, VelocityOf(other) - VelocityOf(self), std::move(contacts));
    }

    for (const Handle<Component>& h : targets) {
        if (!StillTouching(p)) return;
        Component* c = h.Get();
        if (!c || c->markedForDestruction()) continue;
        Collider2D& other = *(selfIsLo ? p.hi : p.lo);
        GuardedCall(
            [&] {
                if (p.kind == detail::PairKind::Trigger) {
                    switch (p.phase) {
                        case detail::ContactPhase::Enter: c->OnTriggerEnter2D(other); break;
                        case detail::ContactPhase::Stay: c->OnTriggerStay2D(other); break;
                        case detail::ContactPhase::Exit: c->OnTriggerExit2D(other); break;
                    }
                } else {
                    switch (p.phase) {
                        case detail::ContactPhase::Enter: c->OnCollisionEnter2D(collision); break;
                        case detail::ContactPhase::Stay: c->OnCollisionStay2D(collision); break;
                        case detail::ContactPhase::Exit: c->OnCollisionExit2D(collision); break;
                    }
                }
            },
            c);
    }
}

}  // namespace engine
