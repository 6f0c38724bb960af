#pragma once
// The 2D counterpart of CollisionWorld, kept as small as the 2D colliders need: proxies in
// creation order, the same pair rules (a body on one side, different bodies, colliding layers)
// and one contact per collision pair.
#include <cstdint>
#include <vector>

#include "engine/physics/detail/LayerMatrix.h"
#include "engine/physics/detail/PairTracker.h"
#include "engine/physics/detail/ProxyId.h"
#include "engine/physics/geometry2d/Shapes2D.h"

namespace engine::detail {

struct Proxy2DDesc {
    std::uint64_t order = 0;
    int layer = 0;
    bool trigger = false;
    std::uint64_t body = 0;
    bool contactable = true;
    void* owner = nullptr;
};

struct StepEvent2D {
    PairEvent event;
    geometry2d::Contact2D contact;  // collision enter and stay: normal from hi towards lo
};

class CollisionWorld2D {
public:
    ProxyId Add(const Proxy2DDesc& desc, geometry2d::Shape2D shape);
    void Remove(ProxyId id);
    bool Valid(ProxyId id) const { return id < m_slots.size() && m_slots[id].live; }
    Proxy2DDesc& Desc(ProxyId id) { return m_slots[id].desc; }
    const Proxy2DDesc& Desc(ProxyId id) const { return m_slots[id].desc; }
    void SetShape(ProxyId id, geometry2d::Shape2D shape);
    // Turning contacts off forgets the proxy's pairs without exit events.
    void SetContactable(ProxyId id, bool contactable);
    const std::vector<ProxyId>& InOrder() const { return m_ranked; }

    LayerMatrix& layers() { return m_layers; }
    const LayerMatrix& layers() const { return m_layers; }

    void Step(std::vector<StepEvent2D>& events);
    // Proxies containing the point, in creation order.
    void OverlapPoint(Vector2 point, std::uint32_t layerMask, bool hitTriggers, std::vector<ProxyId>& out) const;

private:
    struct Slot {
        Proxy2DDesc desc;
        geometry2d::Shape2D shape;
        geometry2d::Aabb2 bounds;
        bool live = false;
    };
    std::vector<Slot> m_slots;
    std::vector<ProxyId> m_free;
    std::vector<ProxyId> m_ranked;
    LayerMatrix m_layers;
    PairTracker m_tracker;
};

}  // namespace engine::detail
