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
#include "engine/physics/detail/ProxyTable.h"
#include "engine/physics/geometry2d/Shapes2D.h"

namespace engine::detail {

using Proxy2DDesc = ProxyDesc;

struct StepEvent2D {
    PairEvent event;
    geometry2d::Contact2D contact;  // collision enter and stay: normal from hi towards lo
};

class CollisionWorld2D {
public:
    CollisionWorld2D() : m_state(&m_proxies.descState()) {}
    // As CollisionWorld::SetState: where layers, trigger flags and contactability are read.
    void SetState(const ProxyState* state) { m_state = state ? state : &m_proxies.descState(); }

    ProxyId Add(const Proxy2DDesc& desc, geometry2d::Shape2D shape) { return m_proxies.Add(desc, std::move(shape)); }
    void Remove(ProxyId id) {
        if (m_proxies.Remove(id)) m_tracker.Drop(id);
    }
    bool Valid(ProxyId id) const { return m_proxies.Valid(id); }
    const Proxy2DDesc& Desc(ProxyId id) const { return m_proxies.Desc(id); }
    void SetShape(ProxyId id, geometry2d::Shape2D shape) { m_proxies.SetShape(id, std::move(shape)); }
    void SetBody(ProxyId id, std::uint64_t body) { m_proxies.SetBody(id, body); }
    void SetLayer(ProxyId id, int layer) { m_proxies.SetLayer(id, layer); }
    // As in 3D: a proxy that is not contactable is still found by queries but touches nothing;
    // its pairs are forgotten at the next step without exit events.
    void SetContactable(ProxyId id, bool contactable) { m_proxies.SetContactable(id, contactable); }
    std::size_t Count() const { return m_proxies.Count(); }
    // Proxies in creation order.
    const std::vector<ProxyId>& InOrder() const { return m_proxies.InOrder(); }

    LayerMatrix& layers() { return m_layers; }
    const LayerMatrix& layers() const { return m_layers; }

    void Step(std::vector<StepEvent2D>& events);
    // Proxies containing the point, in creation order.
    void OverlapPoint(Vector2 point, std::uint32_t layerMask, bool hitTriggers, std::vector<ProxyId>& out) const;

private:
    struct Geometry {
        static geometry2d::Aabb2 Bounds(const geometry2d::Shape2D& shape) { return geometry2d::Bounds(shape); }
        static bool Empty(const geometry2d::Shape2D& shape) {
            return std::holds_alternative<geometry2d::Empty2>(shape);
        }
    };

    ProxyTable<geometry2d::Shape2D, geometry2d::Aabb2, Geometry> m_proxies;
    const ProxyState* m_state;
    LayerMatrix m_layers;
    PairTracker m_tracker;
    std::vector<PairEvent> m_pairEvents;  // a step's, kept for their storage
};

}  // namespace engine::detail
