#pragma once
// The contact dispatch both physics worlds share: which pairs still touch when their turn comes,
// which objects and components hear of them, and in what order (see PhysicsWorld.h).
//
// A world supplies its side as traits:
//   using Collider, Pending (kind, phase, lo, hi, loEpoch, hiEpoch and the step's contacts);
//   kTriggerBit, kCollisionBit        the callback bits of its components;
//   Registered(const Collider&)       whether the collider is in this world with the epoch given;
//   MakeCollision(p, self, other, selfIsLo)   what collision callbacks receive;
//   Trigger(Component&, phase, Collider& other), Collide(Component&, phase, Collision&).
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Guard.h"
#include "engine/core/Object.h"
#include "engine/physics/detail/PairTracker.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine::detail {

// The key a collider's body gives its proxy: colliders of one body share it, 0 for none.
template <class TCollider> std::uint64_t BodyKey(const TCollider& c) {
    const auto* body = c.attachedRigidbody();
    return body ? body->creationOrder() + 1 : 0;
}

// A collider stops touching anything once it or its object is marked for destruction.
template <class TCollider> bool Contactable(const TCollider& c) {
    return !c.markedForDestruction() && !c.gameObject()->markedForDestruction();
}

template <class TCollider> auto VelocityOf(const TCollider& c) {
    const auto* body = c.attachedRigidbody();
    using Velocity = decltype(body->velocity());
    return body ? body->velocity() : Velocity{};
}

template <class Traits> class ContactDispatch {
public:
    using Collider = typename Traits::Collider;
    using Pending = typename Traits::Pending;

    explicit ContactDispatch(const Traits& traits) : m_traits(traits) {}

    // Delivers a step's pairs in order; pending is emptied first, so handlers may step again.
    void Dispatch(std::vector<Pending>& pending) const {
        std::vector<Pending> batch;
        batch.swap(pending);
        for (const Pending& p : batch) {
            if (!StillTouching(p)) continue;
            Deliver(p, true);
            if (StillTouching(p)) Deliver(p, false);
        }
    }

    bool StillTouching(const Pending& p) const {
        const Collider* lo = p.lo.Get();
        const Collider* hi = p.hi.Get();
        return lo && hi && m_traits.Registered(*lo, p.loEpoch) && m_traits.Registered(*hi, p.hiEpoch) &&
               Contactable(*lo) && Contactable(*hi);
    }

private:
    // To the collider's object, then to its body's object when that is another one.
    void Deliver(const Pending& p, bool selfIsLo) const {
        const Handle<Collider>& self = selfIsLo ? p.lo : p.hi;
        GameObject* receiver = self->gameObject();
        const auto* body = self->attachedRigidbody();
        const Handle<GameObject> bodyObject = body ? body->gameObject() : nullptr;
        CallOn(*receiver, p, selfIsLo);
        if (bodyObject && bodyObject.Get() != receiver && StillTouching(p)) CallOn(*bodyObject, p, selfIsLo);
    }

    void CallOn(GameObject& receiver, const Pending& p, bool selfIsLo) const {
        const bool trigger = p.kind == PairKind::Trigger;
        const std::uint32_t bit = trigger ? Traits::kTriggerBit : Traits::kCollisionBit;
        // The component list as it is now: handlers that add or remove components change later calls.
        // An object rarely has more listeners than fit on the stack.
        constexpr std::size_t kOnStack = 8;
        Handle<Component> listed[kOnStack];
        std::vector<Handle<Component>> overflow;
        std::size_t count = 0;
        for (std::size_t i = 0; i < receiver.componentCount(); ++i) {
            Component* c = receiver.componentAt(i);
            if (!c || !c->Overrides(bit) || c->markedForDestruction()) continue;
            if (count < kOnStack)
                listed[count] = c;
            else
                overflow.emplace_back(c);
            ++count;
        }
        if (count == 0) return;

        decltype(m_traits.MakeCollision(p, *p.lo, *p.hi, selfIsLo)) collision{};
        if (!trigger)
            collision = m_traits.MakeCollision(p, *(selfIsLo ? p.lo : p.hi), *(selfIsLo ? p.hi : p.lo), selfIsLo);

        for (std::size_t i = 0; i < count; ++i) {
            const Handle<Component>& h = i < kOnStack ? listed[i] : overflow[i - kOnStack];
            if (!StillTouching(p)) return;
            Component* c = h.Get();
            if (!c || c->markedForDestruction()) continue;
            Collider& other = *(selfIsLo ? p.hi : p.lo);
            GuardedCall(
                [&] {
                    if (trigger)
                        Traits::Trigger(*c, p.phase, other);
                    else
                        Traits::Collide(*c, p.phase, collision);
                },
                c);
        }
    }

    const Traits& m_traits;
};

}  // namespace engine::detail
