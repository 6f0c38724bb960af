/*
 * Reports touching 2D pairs as events and finds the proxies under a point. Both take candidates
 * from m_proxies and confirm them with exact shape tests. Trigger flags come through m_state.
 */
#include "engine/physics/detail/CollisionWorld2D.h"

#include <algorithm>

namespace engine::detail {

void CollisionWorld2D::Step(std::vector<StepEvent2D>& events) {
    std::vector<PairEvent>& pairEvents = m_pairEvents;
    pairEvents.clear();
    m_proxies.FindPairs(*m_state, m_layers, m_tracker, pairEvents, [this](ProxyId a, ProxyId b) {
        return geometry2d::Overlap(m_proxies.ShapeOf(a), m_proxies.ShapeOf(b));
    });
    for (const PairEvent& e : pairEvents) {
        StepEvent2D se{e, {}};
        // Trigger pairs and exits keep a default contact.
        if (e.pair.kind == PairKind::Collision && e.phase != ContactPhase::Exit)
            se.contact = geometry2d::ContactOf(m_proxies.ShapeOf(e.pair.lo), m_proxies.ShapeOf(e.pair.hi));
        events.push_back(se);
    }
}

void CollisionWorld2D::OverlapPoint(Vector2 point, std::uint32_t layerMask, bool hitTriggers,
                                    std::vector<ProxyId>& out) const {
    const std::size_t first = out.size();
    m_proxies.near().Near(geometry2d::Aabb2{point, point}, [&](ProxyId id) {
        const int layer = Desc(id).layer;
        // Validity is tested first: shifting by a negative or too large layer is undefined.
        if (!LayerMatrix::Valid(layer) || (layerMask & (1u << layer)) == 0) return;
        if (m_state->IsTrigger(id) && !hitTriggers) return;
        if (geometry2d::Contains(m_proxies.ShapeOf(id), point)) out.push_back(id);
    });
    // The tree reports hits in its own order; entries before first stay where the caller had them.
    std::sort(out.begin() + static_cast<std::ptrdiff_t>(first), out.end(),
              [this](ProxyId a, ProxyId b) { return Desc(a).order < Desc(b).order; });
}

}  // namespace engine::detail
