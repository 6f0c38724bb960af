#include "engine/physics/detail/CollisionWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/geometry/Overlap.h"
#include "engine/physics/geometry/Raycast.h"

namespace engine::detail {

namespace {

using geometry::Aabb;
using geometry::At;

// Whether some t in [0, maxT] of the ray lies in the box.
bool RayTouchesAabb(const Aabb& b, Vector3 origin, Vector3 invDir, float maxT) {
    float tmin = 0.0f, tmax = maxT;
    for (int i = 0; i < 3; ++i) {
        float t1 = (At(b.min, i) - At(origin, i)) * At(invDir, i);
        float t2 = (At(b.max, i) - At(origin, i)) * At(invDir, i);
        if (t1 > t2) std::swap(t1, t2);
        if (t1 > tmin) tmin = t1;
        if (t2 < tmax) tmax = t2;
        if (tmin > tmax) return false;
    }
    return true;
}

}  // namespace

CollisionWorld::CollisionWorld() : m_state(&m_descState) { m_descState.world = this; }

const std::vector<ProxyId>& CollisionWorld::InOrder() const {
    if (m_rankedStale) {
        m_ranked.erase(std::remove_if(m_ranked.begin(), m_ranked.end(), [this](ProxyId p) { return !Valid(p); }),
                       m_ranked.end());
        m_rankedStale = false;
    }
    return m_ranked;
}

ProxyId CollisionWorld::Add(const ProxyDesc& desc, geometry::WorldShape shape) {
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
    m_near.Add(id, geometry::Bounds(shape), geometry::IsEmpty(shape));
    s.shape = std::move(shape);
    // Colliders mostly come in creation order: the search usually ends at the back.
    const auto pos = std::upper_bound(m_ranked.begin(), m_ranked.end(), desc.order,
                                      [this](std::uint64_t order, ProxyId p) { return order < m_slots[p].desc.order; });
    m_ranked.insert(pos, id);
    ++m_live;
    if (desc.body != 0) m_bodiesStale = true;
    return id;
}

void CollisionWorld::Remove(ProxyId id) {
    if (!Valid(id)) return;
    m_near.Remove(id);
    if (m_slots[id].desc.body != 0) m_bodiesStale = true;
    m_slots[id] = Slot{};
    m_free.push_back(id);
    --m_live;
    m_rankedStale = true;
    m_tracker.Drop(id);
}

void CollisionWorld::SetShape(ProxyId id, geometry::WorldShape shape) {
    if (!Valid(id)) return;
    m_near.Move(id, geometry::Bounds(shape), geometry::IsEmpty(shape));
    m_slots[id].shape = std::move(shape);
}

void CollisionWorld::SetLayer(ProxyId id, int layer) {
    if (!Valid(id)) return;
    m_slots[id].desc.layer = layer;
}

void CollisionWorld::SetTrigger(ProxyId id, bool trigger) {
    if (!Valid(id)) return;
    m_slots[id].desc.trigger = trigger;
}

void CollisionWorld::SetBody(ProxyId id, std::uint64_t body) {
    if (!Valid(id)) return;
    std::uint64_t& current = m_slots[id].desc.body;
    if ((current == 0) != (body == 0)) m_bodiesStale = true;
    current = body;
}

void CollisionWorld::SetContactable(ProxyId id, bool contactable) {
    if (Valid(id)) m_slots[id].contactable = contactable;
}

const std::vector<ProxyId>& CollisionWorld::Bodies() {
    if (m_bodiesStale) {
        m_bodies.clear();
        for (ProxyId id : InOrder())
            if (m_slots[id].desc.body != 0) m_bodies.push_back(id);
        m_bodiesStale = false;
    }
    return m_bodies;
}

void CollisionWorld::SortCandidates() const {
    // Usually a handful, sorted by insertion; the library sort takes the rare crowd.
    if (m_candidates.size() < 2) return;
    if (m_candidates.size() > 16) {
        std::sort(m_candidates.begin(), m_candidates.end());
        return;
    }
    for (std::size_t i = 1; i < m_candidates.size(); ++i) {
        const Candidate c = m_candidates[i];
        std::size_t j = i;
        for (; j > 0 && c < m_candidates[j - 1]; --j) m_candidates[j] = m_candidates[j - 1];
        m_candidates[j] = c;
    }
}

void CollisionWorld::Candidates(const Aabb& box) const {
    m_candidates.clear();
    m_near.Near(box, [this](ProxyId id) { m_candidates.push_back({m_slots[id].desc.order, id}); });
    SortCandidates();
}

void CollisionWorld::RayCandidates(const geometry::Ray3& ray, float maxDistance) const {
    m_candidates.clear();
    const Vector3 inv(1.0f / ray.direction.x, 1.0f / ray.direction.y, 1.0f / ray.direction.z);
    auto touches = [&](const Aabb& b) { return RayTouchesAabb(b, ray.origin, inv, maxDistance); };
    m_near.Query(touches, [this](ProxyId id) { m_candidates.push_back({m_slots[id].desc.order, id}); });
    SortCandidates();
}

bool CollisionWorld::Raycast(const geometry::Ray3& ray, float maxDistance, QueryFilter filter, bool hitBackfaces,
                             RayResult& out) const {
    if (!(maxDistance >= 0.0f)) return false;
    const Vector3 inv(1.0f / ray.direction.x, 1.0f / ray.direction.y, 1.0f / ray.direction.z);
    float best = maxDistance;
    bool found = false;
    RayCandidates(ray, maxDistance);
    for (const Candidate& c : m_candidates) {
        if (!RayTouchesAabb(m_near.Bounds(c.id), ray.origin, inv, best) || !Passes(c.id, filter)) continue;
        geometry::RayHitInfo hit;
        if (!geometry::Raycast(m_slots[c.id].shape, ray, best, hitBackfaces, hit)) continue;
        // Strictly nearer only: at equal distance the earlier collider keeps the hit.
        if (found && !(hit.distance < best)) continue;
        best = hit.distance;
        out.proxy = c.id;
        out.hit = hit;
        found = true;
    }
    return found;
}

void CollisionWorld::RaycastAll(const geometry::Ray3& ray, float maxDistance, QueryFilter filter, bool hitBackfaces,
                                std::vector<RayResult>& out) const {
    if (!(maxDistance >= 0.0f)) return;
    RayCandidates(ray, maxDistance);
    for (const Candidate& c : m_candidates) {
        if (!Passes(c.id, filter)) continue;
        RayResult res;
        if (geometry::Raycast(m_slots[c.id].shape, ray, maxDistance, hitBackfaces, res.hit)) {
            res.proxy = c.id;
            out.push_back(res);
        }
    }
}

void CollisionWorld::Overlap(const geometry::WorldShape& shape, QueryFilter filter, std::vector<ProxyId>& out) const {
    if (const auto* sphere = std::get_if<geometry::Sphere>(&shape)) {
        Overlap(*sphere, filter, out);
        return;
    }
    Candidates(geometry::Bounds(shape));
    for (const Candidate& c : m_candidates)
        // Candidates' bounds overlap the query's.
        if (Passes(c.id, filter) && geometry::OverlapWithinBounds(m_slots[c.id].shape, shape)) out.push_back(c.id);
}

void CollisionWorld::Overlap(const geometry::Sphere& query, QueryFilter filter, std::vector<ProxyId>& out) const {
    // A proxy's bounds hold its shape, so a sphere clear of the bounds is clear of the shape: such
    // proxies are dropped before anything else of them is read. The margin keeps rounding in the
    // bounds from ever turning a touch away.
    const float reach = query.radius * query.radius * (1.0f + 1e-4f) + 1e-6f;
    const ProxyTree<Aabb>::Ball ball{query.center.x, query.center.y, query.center.z, reach};
    m_candidates.clear();
    const Aabb box = Aabb::FromCenterExtents(query.center, Vector3(query.radius, query.radius, query.radius));
    m_near.Near(box, ball, [&](ProxyId id) { m_candidates.push_back({m_slots[id].desc.order, id}); });
    SortCandidates();
    for (const Candidate& c : m_candidates)
        if (Passes(c.id, filter) && geometry::Overlap(m_slots[c.id].shape, query)) out.push_back(c.id);
}

void CollisionWorld::Step(std::vector<StepEvent>& events) {
    // Pairs of a proxy that may no longer touch anything end here, silently.
    for (const TouchingPair& p : std::vector<TouchingPair>(m_tracker.Pairs())) {
        if (!m_state->Contactable(p.lo)) m_tracker.Drop(p.lo);
        if (!m_state->Contactable(p.hi)) m_tracker.Drop(p.hi);
    }
    m_scratch.clear();
    for (const ProxyId idI : Bodies()) {
        if (!m_state->Contactable(idI)) continue;
        const Slot& si = m_slots[idI];
        const std::uint64_t bodyI = si.desc.body;
        const std::uint32_t row = m_layers.Row(si.desc.layer);
        const bool triggerI = m_state->IsTrigger(idI);
        m_near.Near(m_near.Bounds(idI), [&](ProxyId idJ) {
            if (idJ == idI) return;
            const Slot& sj = m_slots[idJ];
            const std::uint64_t bodyJ = sj.desc.body;
            // Two moving colliders are tested once, from the earlier one; one body never
            // touches itself.
            if ((bodyJ != 0 && sj.desc.order < si.desc.order) || bodyJ == bodyI) return;
            const int layerJ = sj.desc.layer;
            if (!LayerMatrix::Valid(layerJ) || (row & (1u << layerJ)) == 0 || !m_state->Contactable(idJ)) return;
            if (!geometry::Overlap(si.shape, sj.shape)) return;
            TouchingPair p;
            const bool iFirst = si.desc.order < sj.desc.order;
            p.lo = iFirst ? idI : idJ;
            p.hi = iFirst ? idJ : idI;
            p.loOrder = m_slots[p.lo].desc.order;
            p.hiOrder = m_slots[p.hi].desc.order;
            p.kind = (triggerI || m_state->IsTrigger(idJ)) ? PairKind::Trigger : PairKind::Collision;
            m_scratch.push_back(p);
        });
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
