#include "engine/physics/detail/CollisionWorld.h"

#include <algorithm>

#include "engine/physics/geometry/Overlap.h"
#include "engine/physics/geometry/Raycast.h"

namespace engine::detail {

namespace {

using geometry::Aabb;

// Whether some t in [0, maxT] of the ray lies in the box.
bool RayTouchesAabb(const Aabb& b, Vector3 origin, Vector3 invDir, float maxT) {
    float tmin = 0.0f, tmax = maxT;
    for (int i = 0; i < 3; ++i) {
        float t1 = (b.min[i] - origin[i]) * invDir[i];
        float t2 = (b.max[i] - origin[i]) * invDir[i];
        if (t1 > t2) std::swap(t1, t2);
        if (t1 > tmin) tmin = t1;
        if (t2 < tmax) tmax = t2;
        if (tmin > tmax) return false;
    }
    return true;
}

std::uint32_t LayerBit(int layer) { return LayerMatrix::Valid(layer) ? (1u << layer) : 0u; }

}  // namespace

ProxyId CollisionWorld::Add(const ProxyDesc& desc, geometry::WorldShape shape) {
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
    s.live = true;
    const auto pos = std::lower_bound(m_ranked.begin(), m_ranked.end(), desc.order,
                                      [this](ProxyId p, std::uint64_t order) { return m_slots[p].desc.order < order; });
    const std::size_t rank = static_cast<std::size_t>(pos - m_ranked.begin());
    m_ranked.insert(pos, id);
    m_bounds.insert(m_bounds.begin() + static_cast<std::ptrdiff_t>(rank), geometry::Bounds(shape));
    m_layerBit.insert(m_layerBit.begin() + static_cast<std::ptrdiff_t>(rank), LayerBit(desc.layer));
    m_trigger.insert(m_trigger.begin() + static_cast<std::ptrdiff_t>(rank), desc.trigger ? 1 : 0);
    m_body.insert(m_body.begin() + static_cast<std::ptrdiff_t>(rank), desc.body);
    m_contactable.insert(m_contactable.begin() + static_cast<std::ptrdiff_t>(rank), 1);
    s.shape = std::move(shape);
    Rerank(rank);
    return id;
}

void CollisionWorld::Remove(ProxyId id) {
    if (!Valid(id)) return;
    const auto rank = static_cast<std::ptrdiff_t>(m_slots[id].rank);
    m_ranked.erase(m_ranked.begin() + rank);
    m_bounds.erase(m_bounds.begin() + rank);
    m_layerBit.erase(m_layerBit.begin() + rank);
    m_trigger.erase(m_trigger.begin() + rank);
    m_body.erase(m_body.begin() + rank);
    m_contactable.erase(m_contactable.begin() + rank);
    m_slots[id] = Slot{};
    m_free.push_back(id);
    Rerank(static_cast<std::size_t>(rank));
    m_tracker.Drop(id);
}

void CollisionWorld::Rerank(std::size_t from) {
    for (std::size_t r = from; r < m_ranked.size(); ++r) m_slots[m_ranked[r]].rank = static_cast<std::uint32_t>(r);
}

void CollisionWorld::SetShape(ProxyId id, geometry::WorldShape shape) {
    if (!Valid(id)) return;
    m_bounds[m_slots[id].rank] = geometry::Bounds(shape);
    m_slots[id].shape = std::move(shape);
}

void CollisionWorld::SetLayer(ProxyId id, int layer) {
    if (!Valid(id)) return;
    m_slots[id].desc.layer = layer;
    m_layerBit[m_slots[id].rank] = LayerBit(layer);
}

void CollisionWorld::SetTrigger(ProxyId id, bool trigger) {
    if (!Valid(id)) return;
    m_slots[id].desc.trigger = trigger;
    m_trigger[m_slots[id].rank] = trigger ? 1 : 0;
}

void CollisionWorld::SetBody(ProxyId id, std::uint64_t body) {
    if (!Valid(id)) return;
    m_slots[id].desc.body = body;
    m_body[m_slots[id].rank] = body;
}

void CollisionWorld::SetContactable(ProxyId id, bool contactable) {
    if (!Valid(id)) return;
    std::uint8_t& flag = m_contactable[m_slots[id].rank];
    if (flag && !contactable) m_tracker.Drop(id);
    flag = contactable ? 1 : 0;
}

bool CollisionWorld::Raycast(const geometry::Ray3& ray, float maxDistance, QueryFilter filter, bool hitBackfaces,
                             RayResult& out) const {
    if (!(maxDistance >= 0.0f)) return false;
    const Vector3 inv(1.0f / ray.direction.x, 1.0f / ray.direction.y, 1.0f / ray.direction.z);
    float best = maxDistance;
    bool found = false;
    for (std::size_t r = 0; r < m_ranked.size(); ++r) {
        if (!Passes(static_cast<std::uint32_t>(r), filter) || !RayTouchesAabb(m_bounds[r], ray.origin, inv, best)) continue;
        geometry::RayHitInfo hit;
        if (!geometry::Raycast(m_slots[m_ranked[r]].shape, ray, best, hitBackfaces, hit)) continue;
        // Strictly nearer only: at equal distance the earlier collider keeps the hit.
        if (found && !(hit.distance < best)) continue;
        best = hit.distance;
        out.proxy = m_ranked[r];
        out.hit = hit;
        found = true;
    }
    return found;
}

void CollisionWorld::RaycastAll(const geometry::Ray3& ray, float maxDistance, QueryFilter filter, bool hitBackfaces,
                                std::vector<RayResult>& out) const {
    if (!(maxDistance >= 0.0f)) return;
    const Vector3 inv(1.0f / ray.direction.x, 1.0f / ray.direction.y, 1.0f / ray.direction.z);
    for (std::size_t r = 0; r < m_ranked.size(); ++r) {
        if (!Passes(static_cast<std::uint32_t>(r), filter) || !RayTouchesAabb(m_bounds[r], ray.origin, inv, maxDistance))
            continue;
        RayResult res;
        if (geometry::Raycast(m_slots[m_ranked[r]].shape, ray, maxDistance, hitBackfaces, res.hit)) {
            res.proxy = m_ranked[r];
            out.push_back(res);
        }
    }
}

void CollisionWorld::Overlap(const geometry::WorldShape& shape, QueryFilter filter, std::vector<ProxyId>& out) const {
    const Aabb box = geometry::Bounds(shape);
    for (std::size_t r = 0; r < m_ranked.size(); ++r) {
        if (!m_bounds[r].Overlaps(box) || !Passes(static_cast<std::uint32_t>(r), filter)) continue;
        if (geometry::Overlap(m_slots[m_ranked[r]].shape, shape)) out.push_back(m_ranked[r]);
    }
}

void CollisionWorld::Step(std::vector<StepEvent>& events) {
    m_scratch.clear();
    const std::size_t n = m_ranked.size();
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint64_t bodyI = m_body[i];
        if (bodyI == 0 || !m_contactable[i]) continue;
        const Aabb& bi = m_bounds[i];
        const Slot& si = m_slots[m_ranked[i]];
        const std::uint32_t row = m_layers.Row(si.desc.layer);
        for (std::size_t j = 0; j < n; ++j) {
            if (j == i) continue;
            const std::uint64_t bodyJ = m_body[j];
            // Two moving colliders are tested once, from the earlier one; one body never
            // touches itself.
            if ((bodyJ != 0 && j < i) || bodyJ == bodyI || !m_contactable[j]) continue;
            if ((row & m_layerBit[j]) == 0 || !bi.Overlaps(m_bounds[j])) continue;
            const Slot& sj = m_slots[m_ranked[j]];
            if (!geometry::Overlap(si.shape, sj.shape)) continue;
            TouchingPair p;
            const bool iFirst = i < j;
            p.lo = iFirst ? m_ranked[i] : m_ranked[j];
            p.hi = iFirst ? m_ranked[j] : m_ranked[i];
            p.loOrder = m_slots[p.lo].desc.order;
            p.hiOrder = m_slots[p.hi].desc.order;
            p.kind = (m_trigger[i] || m_trigger[j]) ? PairKind::Trigger : PairKind::Collision;
            m_scratch.push_back(p);
        }
    }
    std::sort(m_scratch.begin(), m_scratch.end());
    std::vector<PairEvent> pairEvents;
    m_tracker.Update(m_scratch, pairEvents);
    for (const PairEvent& e : pairEvents) {
        StepEvent se{e, {}};
        if (e.pair.kind == PairKind::Collision && e.phase != ContactPhase::Exit)
            geometry::GenerateContacts(m_slots[e.pair.lo].shape, m_slots[e.pair.hi].shape, se.contacts);
        events.push_back(std::move(se));
    }
}

}  // namespace engine::detail
