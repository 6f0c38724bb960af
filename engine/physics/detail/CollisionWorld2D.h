#pragma once
// The 2D counterpart of CollisionWorld, kept as small as the 2D colliders need: proxies handed
// out in creation order, found through the same tree (detail/ProxyTree.h), the same pair rules
// (a body on one side, different bodies, colliding layers) and one contact per collision pair.
#include <cstdint>
#include <vector>

#include "engine/physics/detail/LayerMatrix.h"
#include "engine/physics/detail/PairTracker.h"
#include "engine/physics/detail/ProxyId.h"
#include "engine/physics/detail/ProxyState.h"
#include "engine/physics/detail/ProxyTree.h"
#include "engine/physics/geometry2d/Shapes2D.h"

namespace engine::detail {

struct Proxy2DDesc {
    std::uint64_t order = 0;
    int layer = 0;
    bool trigger = false;
    std::uint64_t body = 0;
    void* owner = nullptr;
};

struct StepEvent2D {
    PairEvent event;
    geometry2d::Contact2D contact;  // collision enter and stay: normal from hi towards lo
};

class CollisionWorld2D {
public:
    CollisionWorld2D();
    // As CollisionWorld::SetState: where layers, trigger flags and contactability are read.
    void SetState(const ProxyState* state) { m_state = state ? state : &m_descState; }

    ProxyId Add(const Proxy2DDesc& desc, geometry2d::Shape2D shape);
    void Remove(ProxyId id);
    bool Valid(ProxyId id) const { return id < m_slots.size() && m_slots[id].live; }
    const Proxy2DDesc& Desc(ProxyId id) const { return m_slots[id].desc; }
    void SetShape(ProxyId id, geometry2d::Shape2D shape);
    void SetBody(ProxyId id, std::uint64_t body);
    void SetLayer(ProxyId id, int layer);
    // As in 3D: a proxy that is not contactable is still found by queries but touches nothing;
    // its pairs are forgotten at the next step without exit events.
    void SetContactable(ProxyId id, bool contactable);
    std::size_t Count() const { return m_live; }
    // Proxies in creation order.
    const std::vector<ProxyId>& InOrder() const;

    LayerMatrix& layers() { return m_layers; }
    const LayerMatrix& layers() const { return m_layers; }

    void Step(std::vector<StepEvent2D>& events);
    // Proxies containing the point, in creation order.
    void OverlapPoint(Vector2 point, std::uint32_t layerMask, bool hitTriggers, std::vector<ProxyId>& out) const;

private:
    struct Slot {
        Proxy2DDesc desc;
        geometry2d::Shape2D shape;
        bool live = false;
        bool contactable = true;
    };
    struct DescState final : ProxyState {
        const CollisionWorld2D* world = nullptr;
        bool IsTrigger(std::uint32_t p) const override { return world->m_slots[p].desc.trigger; }
        bool Contactable(std::uint32_t p) const override { return world->m_slots[p].contactable; }
    };
    const std::vector<ProxyId>& Bodies();

    std::vector<Slot> m_slots;
    std::vector<ProxyId> m_free;
    std::size_t m_live = 0;
    ProxyTree<geometry2d::Aabb2> m_near;
    mutable std::vector<ProxyId> m_ranked;
    mutable bool m_rankedStale = false;
    std::vector<ProxyId> m_bodies;
    bool m_bodiesStale = true;
    DescState m_descState;
    const ProxyState* m_state;
    LayerMatrix m_layers;
    PairTracker m_tracker;
    std::vector<TouchingPair> m_scratch;
};

}  // namespace engine::detail
