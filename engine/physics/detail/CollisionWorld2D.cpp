#include "engine/physics/detail/CollisionWorld2D.h"

#include <algorithm>

namespace engine::detail {

ProxyId CollisionWorld2D::Add(const Proxy2DDesc& desc, geometry2d::Shape2D shape) {
    ProxyId id;
    if (!m_free.empty()) {
        id = m_free.back();
        m_free.pop_back();
    } else {
        id = static_cast<ProxyId>(m_slots.size());
        m_slots.emplace_back();
    }
    Slot& s = m_slots[id];
    s.desc = desc;
    s.bounds = geometry2d::Bounds(shape);
    s.shape = std::move(shape);
    s.live = true;
    const auto pos = std::lower_bound(m_ranked.begin(), m_ranked.end(), desc.order,
                                      [this](ProxyId p, std::uint64_t o) { return m_slots[p].desc.order < o; });
    m_ranked.insert(pos, id);
    return id;
}

void CollisionWorld2D::Remove(ProxyId id) {
    if (!Valid(id)) return;
    m_ranked.erase(std::find(m_ranked.begin(), m_ranked.end(), id));
    m_slots[id] = Slot{};
    m_free.push_back(id);
    m_tracker.Drop(id);
}

void CollisionWorld2D::SetShape(ProxyId id, geometry2d::Shape2D shape) {
    if (!Valid(id)) return;
    m_slots[id].bounds = geometry2d::Bounds(shape);
    m_slots[id].shape = std::move(shape);
}

void CollisionWorld2D::SetContactable(ProxyId id, bool contactable) {
    if (!Valid(id)) return;
    if (m_slots[id].desc.contactable && !contactable) m_tracker.Drop(id);
    m_slots[id].desc.contactable = contactable;
}

void CollisionWorld2D::Step(std::vector<StepEvent2D>& events) {
    std::vector<TouchingPair> now;
    const std::size_t n = m_ranked.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Slot& a = m_slots[m_ranked[i]];
        if (a.desc.body == 0 || !a.desc.contactable) continue;
        for (std::size_t j = 0; j < n; ++j) {
            const Slot& b = m_slots[m_ranked[j]];
            if (j == i || !b.desc.contactable || b.desc.body == a.desc.body || (b.desc.body != 0 && j < i)) continue;
            if (!m_layers.Collides(a.desc.layer, b.desc.layer) || !a.bounds.Overlaps(b.bounds)) continue;
            if (!geometry2d::Overlap(a.shape, b.shape)) continue;
            TouchingPair p;
            p.lo = m_ranked[std::min(i, j)];
            p.hi = m_ranked[std::max(i, j)];
            p.loOrder = m_slots[p.lo].desc.order;
            p.hiOrder = m_slots[p.hi].desc.order;
            p.kind = (a.desc.trigger || b.desc.trigger) ? PairKind::Trigger : PairKind::Collision;
            now.push_back(p);
        }
    }
    std::sort(now.begin(), now.end());
    std::vector<PairEvent> pairEvents;
    m_tracker.Update(std::move(now), pairEvents);
    for (const PairEvent& e : pairEvents) {
        StepEvent2D se{e, {}};
        if (e.pair.kind == PairKind::Collision && e.phase != ContactPhase::Exit)
            se.contact = geometry2d::ContactOf(m_slots[e.pair.lo].shape, m_slots[e.pair.hi].shape);
        events.push_back(se);
    }
}

void CollisionWorld2D::OverlapPoint(Vector2 point, std::uint32_t layerMask, bool hitTriggers,
                                    std::vector<ProxyId>& out) const {
    for (ProxyId id : m_ranked) {
        const Slot& s = m_slots[id];
        if (!LayerMatrix::Valid(s.desc.layer) || (layerMask & (1u << s.desc.layer)) == 0) continue;
        if ((s.desc.trigger && !hitTriggers) || !s.bounds.Contains(point)) continue;
        if (geometry2d::Contains(s.shape, point)) out.push_back(id);
    }
}

}  // namespace engine::detail
