#include "engine/physics/detail/CollisionWorld2D.h"

#include <algorithm>

namespace engine::detail {

CollisionWorld2D::CollisionWorld2D() : m_state(&m_descState) { m_descState.world = this; }

const std::vector<ProxyId>& CollisionWorld2D::InOrder() const {
    if (m_rankedStale) {
        m_ranked.erase(std::remove_if(m_ranked.begin(), m_ranked.end(), [this](ProxyId p) { return !Valid(p); }),
                       m_ranked.end());
        m_rankedStale = false;
    }
    return m_ranked;
}

ProxyId CollisionWorld2D::Add(const Proxy2DDesc& desc, geometry2d::Shape2D shape) {
    InOrder();  // drops removed proxies from the order before their ids come back
    ProxyId id;
    if (!m_free.empty()) {
        id = m_free.back();
        m_free.pop_back();
    } else {
        id = static_cast<ProxyId>(m_slots.size());
        m_slots.emplace_back();
    }
    Slot& s = m_slots[id];
    s = Slot{};
    s.desc = desc;
    s.live = true;
    m_near.Add(id, geometry2d::Bounds(shape), std::holds_alternative<geometry2d::Empty2>(shape));
    s.shape = std::move(shape);
    const auto pos = std::upper_bound(m_ranked.begin(), m_ranked.end(), desc.order,
                                      [this](std::uint64_t order, ProxyId p) { return order < m_slots[p].desc.order; });
    m_ranked.insert(pos, id);
    ++m_live;
    if (desc.body != 0) m_bodiesStale = true;
    return id;
}

void CollisionWorld2D::Remove(ProxyId id) {
    if (!Valid(id)) return;
    m_near.Remove(id);
    if (m_slots[id].desc.body != 0) m_bodiesStale = true;
    m_slots[id] = Slot{};
    m_free.push_back(id);
    --m_live;
    m_rankedStale = true;
    m_tracker.Drop(id);
}

void CollisionWorld2D::SetShape(ProxyId id, geometry2d::Shape2D shape) {
    if (!Valid(id)) return;
    m_near.Move(id, geometry2d::Bounds(shape), std::holds_alternative<geometry2d::Empty2>(shape));
    m_slots[id].shape = std::move(shape);
}

void CollisionWorld2D::SetBody(ProxyId id, std::uint64_t body) {
    if (!Valid(id)) return;
    std::uint64_t& current = m_slots[id].desc.body;
    if ((current == 0) != (body == 0)) m_bodiesStale = true;
    current = body;
}

void CollisionWorld2D::SetLayer(ProxyId id, int layer) {
    if (Valid(id)) m_slots[id].desc.layer = layer;
}

void CollisionWorld2D::SetContactable(ProxyId id, bool contactable) {
    if (Valid(id)) m_slots[id].contactable = contactable;
}

const std::vector<ProxyId>& CollisionWorld2D::Bodies() {
    if (m_bodiesStale) {
        m_bodies.clear();
        for (ProxyId id : InOrder())
            if (m_slots[id].desc.body != 0) m_bodies.push_back(id);
        m_bodiesStale = false;
    }
    return m_bodies;
}

void CollisionWorld2D::Step(std::vector<StepEvent2D>& events) {
    // Pairs of a proxy that may no longer touch anything end here, silently.
    for (const TouchingPair& p : std::vector<TouchingPair>(m_tracker.Pairs())) {
        if (!m_state->Contactable(p.lo)) m_tracker.Drop(p.lo);
        if (!m_state->Contactable(p.hi)) m_tracker.Drop(p.hi);
    }
    m_scratch.clear();
    for (const ProxyId idA : Bodies()) {
        if (!m_state->Contactable(idA)) continue;
        const Slot& a = m_slots[idA];
        const int layerA = a.desc.layer;
        const bool triggerA = m_state->IsTrigger(idA);
        m_near.Near(m_near.Bounds(idA), [&](ProxyId idB) {
            if (idB == idA) return;
            const Slot& b = m_slots[idB];
            // Two moving colliders are tested once, from the earlier one; one body never
            // touches itself.
            if (b.desc.body == a.desc.body || (b.desc.body != 0 && b.desc.order < a.desc.order)) return;
            if (!m_layers.Collides(layerA, b.desc.layer) || !m_state->Contactable(idB)) return;
            if (!geometry2d::Overlap(a.shape, b.shape)) return;
            TouchingPair p;
            const bool aFirst = a.desc.order < b.desc.order;
            p.lo = aFirst ? idA : idB;
            p.hi = aFirst ? idB : idA;
            p.loOrder = m_slots[p.lo].desc.order;
            p.hiOrder = m_slots[p.hi].desc.order;
            p.kind = (triggerA || m_state->IsTrigger(idB)) ? PairKind::Trigger : PairKind::Collision;
            m_scratch.push_back(p);
        });
    }
    std::sort(m_scratch.begin(), m_scratch.end());
    std::vector<PairEvent> pairEvents;
    m_tracker.Update(m_scratch, pairEvents);
    for (const PairEvent& e : pairEvents) {
        StepEvent2D se{e, {}};
        if (e.pair.kind == PairKind::Collision && e.phase != ContactPhase::Exit)
            se.contact = geometry2d::ContactOf(m_slots[e.pair.lo].shape, m_slots[e.pair.hi].shape);
        events.push_back(se);
    }
}

void CollisionWorld2D::OverlapPoint(Vector2 point, std::uint32_t layerMask, bool hitTriggers,
                                    std::vector<ProxyId>& out) const {
    const std::size_t first = out.size();
    m_near.Near(geometry2d::Aabb2{point, point}, [&](ProxyId id) {
        const int layer = m_slots[id].desc.layer;
        if (!LayerMatrix::Valid(layer) || (layerMask & (1u << layer)) == 0) return;
        if (m_state->IsTrigger(id) && !hitTriggers) return;
        if (geometry2d::Contains(m_slots[id].shape, point)) out.push_back(id);
    });
    std::sort(out.begin() + static_cast<std::ptrdiff_t>(first), out.end(),
              [this](ProxyId a, ProxyId b) { return m_slots[a].desc.order < m_slots[b].desc.order; });
}

}  // namespace engine::detail
