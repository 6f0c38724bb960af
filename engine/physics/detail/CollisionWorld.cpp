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
    m_body.insert(m_body.begin() + static_cast<std::ptrdiff_t>(rank), desc.body);
    s.shape = std::move(shape);
    Rerank(rank);
    m_sweepRebuild = true;
    return id;
}

void CollisionWorld::Remove(ProxyId id) {
    if (!Valid(id)) return;
    const auto rank = static_cast<std::ptrdiff_t>(m_slots[id].rank);
    m_ranked.erase(m_ranked.begin() + rank);
    m_bounds.erase(m_bounds.begin() + rank);
    m_body.erase(m_body.begin() + rank);
    m_slots[id] = Slot{};
    m_free.push_back(id);
    Rerank(static_cast<std::size_t>(rank));
    m_sweepRebuild = true;
    m_tracker.Drop(id);
}

void CollisionWorld::Rerank(std::size_t from) {
    for (std::size_t r = from; r < m_ranked.size(); ++r) m_slots[m_ranked[r]].rank = static_cast<std::uint32_t>(r);
}

void CollisionWorld::SetShape(ProxyId id, geometry::WorldShape shape) {
    if (!Valid(id)) return;
    m_bounds[m_slots[id].rank] = geometry::Bounds(shape);
    m_slots[id].shape = std::move(shape);
    if (!m_sweepRebuild) m_sweepMoved.push_back(m_slots[id].rank);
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
    m_slots[id].desc.body = body;
    m_body[m_slots[id].rank] = body;
}

void CollisionWorld::SetContactable(ProxyId id, bool contactable) {
    if (Valid(id)) m_slots[id].contactable = contactable;
}

namespace {

// Empty and broken bounds sort to the end, where no query reaches.
float SweepKey(const Aabb& b, int axis, float& extent) {
    const float lo = At(b.min, axis);
    extent = At(b.max, axis) - lo;
    if (!std::isfinite(lo) || !(extent >= 0.0f)) {
        extent = 0.0f;
        return Mathf::Infinity;
    }
    return lo;
}

}  // namespace

void CollisionWorld::EnsureSweep() const {
    auto less = [](const SweepEntry& a, const SweepEntry& b) {
        return a.min < b.min || (a.min == b.min && a.rank < b.rank);
    };
    if (!m_sweepRebuild) {
        // A proxy turning long or short moves between the sort and the long list: start over.
        for (std::uint32_t rank : m_sweepMoved) {
            float extent;
            SweepKey(m_bounds[rank], m_sweepAxis, extent);
            if ((extent > m_sweepLongest) != (m_sweepLong[rank] != 0)) {
                m_sweepRebuild = true;
                break;
            }
        }
    }
    if (m_sweepRebuild) {
        // Along the axis where the proxies' centres spread most.
        Aabb centres;
        for (const Aabb& b : m_bounds)
            if (std::isfinite(b.min.x + b.min.y + b.min.z + b.max.x + b.max.y + b.max.z))
                centres.Encapsulate(b.Center());
        const Vector3 spread = centres.max - centres.min;
        m_sweepAxis = spread.x >= spread.y && spread.x >= spread.z ? 0 : (spread.y >= spread.z ? 1 : 2);
        const std::size_t n = m_ranked.size();
        m_sweep.resize(n);
        std::vector<float> extents(n);
        for (std::size_t r = 0; r < n; ++r)
            m_sweep[r] = {SweepKey(m_bounds[r], m_sweepAxis, extents[r]), static_cast<std::uint32_t>(r)};
        // Long means several times the typical extent, and a noticeable part of the scene.
        m_sweepLongest = Mathf::Infinity;
        if (n >= 8) {
            std::vector<float> sorted = extents;
            std::nth_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(n / 2), sorted.end());
            const float axisSpread = At(spread, m_sweepAxis);
            const float longest =
                Mathf::Max(8.0f * sorted[n / 2], std::isfinite(axisSpread) ? axisSpread / 64.0f : 0.0f);
            if (longest > 0.0f) m_sweepLongest = longest;
        }
        m_sweepReach = 0.0f;
        m_sweepLong.assign(n, 0);
        m_longRanks.clear();
        for (std::size_t r = 0; r < n; ++r) {
            if (extents[r] > m_sweepLongest) {
                m_sweepLong[r] = 1;
                m_longRanks.push_back(static_cast<std::uint32_t>(r));
                m_sweep[r].min = Mathf::Infinity;
            } else {
                m_sweepReach = Mathf::Max(m_sweepReach, extents[r]);
            }
        }
        std::sort(m_sweep.begin(), m_sweep.end(), less);
        m_sweepPos.resize(n);
        for (std::size_t i = 0; i < n; ++i) m_sweepPos[m_sweep[i].rank] = static_cast<std::uint32_t>(i);
        m_sweepMoved.clear();
        m_sweepRebuild = false;
        return;
    }
    // A few bounds moved: slide each entry to its new place (long ones stay at the end).
    for (std::uint32_t rank : m_sweepMoved) {
        if (m_sweepLong[rank]) continue;
        std::size_t i = m_sweepPos[rank];
        float extent;
        m_sweep[i].min = SweepKey(m_bounds[rank], m_sweepAxis, extent);
        m_sweepReach = Mathf::Max(m_sweepReach, extent);
        while (i > 0 && less(m_sweep[i], m_sweep[i - 1])) {
            std::swap(m_sweep[i], m_sweep[i - 1]);
            m_sweepPos[m_sweep[i].rank] = static_cast<std::uint32_t>(i);
            --i;
        }
        while (i + 1 < m_sweep.size() && less(m_sweep[i + 1], m_sweep[i])) {
            std::swap(m_sweep[i], m_sweep[i + 1]);
            m_sweepPos[m_sweep[i].rank] = static_cast<std::uint32_t>(i);
            ++i;
        }
        m_sweepPos[rank] = static_cast<std::uint32_t>(i);
    }
    m_sweepMoved.clear();
}

void CollisionWorld::Candidates(const Aabb& box, std::vector<std::uint32_t>& out) const {
    out.clear();
    EnsureSweep();
    const int axis = m_sweepAxis;
    const float from = At(box.min, axis) - m_sweepReach;
    const float to = At(box.max, axis);
    if (!(from <= to)) return;  // an empty or broken query box
    auto first =
        std::lower_bound(m_sweep.begin(), m_sweep.end(), from, [](const SweepEntry& e, float v) { return e.min < v; });
    for (auto it = first; it != m_sweep.end() && it->min <= to; ++it)
        if (!m_sweepLong[it->rank] && m_bounds[it->rank].Overlaps(box)) out.push_back(it->rank);
    for (std::uint32_t r : m_longRanks)
        if (m_bounds[r].Overlaps(box)) out.push_back(r);
    std::sort(out.begin(), out.end());
}

void CollisionWorld::RayCandidates(const geometry::Ray3& ray, float maxDistance,
                                   std::vector<std::uint32_t>& out) const {
    if (std::isfinite(maxDistance)) {
        Aabb box;
        box.Encapsulate(ray.origin);
        box.Encapsulate(ray.origin + ray.direction * maxDistance);
        Candidates(box, out);
        return;
    }
    out.resize(m_ranked.size());
    for (std::size_t r = 0; r < out.size(); ++r) out[r] = static_cast<std::uint32_t>(r);
}

bool CollisionWorld::Raycast(const geometry::Ray3& ray, float maxDistance, QueryFilter filter, bool hitBackfaces,
                             RayResult& out) const {
    if (!(maxDistance >= 0.0f)) return false;
    const Vector3 inv(1.0f / ray.direction.x, 1.0f / ray.direction.y, 1.0f / ray.direction.z);
    float best = maxDistance;
    bool found = false;
    RayCandidates(ray, maxDistance, m_candidates);
    for (std::uint32_t r : m_candidates) {
        if (!RayTouchesAabb(m_bounds[r], ray.origin, inv, best) || !Passes(m_ranked[r], filter)) continue;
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
    RayCandidates(ray, maxDistance, m_candidates);
    for (std::uint32_t r : m_candidates) {
        if (!RayTouchesAabb(m_bounds[r], ray.origin, inv, maxDistance) || !Passes(m_ranked[r], filter)) continue;
        RayResult res;
        if (geometry::Raycast(m_slots[m_ranked[r]].shape, ray, maxDistance, hitBackfaces, res.hit)) {
            res.proxy = m_ranked[r];
            out.push_back(res);
        }
    }
}

void CollisionWorld::Overlap(const geometry::WorldShape& shape, QueryFilter filter, std::vector<ProxyId>& out) const {
    Candidates(geometry::Bounds(shape), m_candidates);
    for (std::uint32_t r : m_candidates) {
        const ProxyId id = m_ranked[r];
        if (Passes(id, filter) && geometry::Overlap(m_slots[id].shape, shape)) out.push_back(id);
    }
}

void CollisionWorld::Step(std::vector<StepEvent>& events) {
    // Pairs of a proxy that may no longer touch anything end here, silently.
    for (const TouchingPair& p : std::vector<TouchingPair>(m_tracker.Pairs())) {
        if (!m_state->Contactable(p.lo)) m_tracker.Drop(p.lo);
        if (!m_state->Contactable(p.hi)) m_tracker.Drop(p.hi);
    }
    m_scratch.clear();
    const std::size_t n = m_ranked.size();
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint64_t bodyI = m_body[i];
        if (bodyI == 0) continue;
        const ProxyId idI = m_ranked[i];
        if (!m_state->Contactable(idI)) continue;
        const Aabb& bi = m_bounds[i];
        const Slot& si = m_slots[idI];
        const std::uint32_t row = m_layers.Row(m_state->Layer(idI));
        const bool triggerI = m_state->IsTrigger(idI);
        Candidates(bi, m_candidates);
        for (std::uint32_t j : m_candidates) {
            if (j == i) continue;
            const std::uint64_t bodyJ = m_body[j];
            // Two moving colliders are tested once, from the earlier one; one body never
            // touches itself.
            if ((bodyJ != 0 && j < i) || bodyJ == bodyI) continue;
            const ProxyId idJ = m_ranked[j];
            const int layerJ = m_state->Layer(idJ);
            if (!LayerMatrix::Valid(layerJ) || (row & (1u << layerJ)) == 0 || !m_state->Contactable(idJ)) continue;
            const Slot& sj = m_slots[idJ];
            if (!geometry::Overlap(si.shape, sj.shape)) continue;
            TouchingPair p;
            const bool iFirst = i < j;
            p.lo = iFirst ? idI : idJ;
            p.hi = iFirst ? idJ : idI;
            p.loOrder = m_slots[p.lo].desc.order;
            p.hiOrder = m_slots[p.hi].desc.order;
            p.kind = (triggerI || m_state->IsTrigger(idJ)) ? PairKind::Trigger : PairKind::Collision;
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
