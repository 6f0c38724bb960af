#include "engine/physics/detail/CollisionWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/geometry/Overlap.h"
#include "engine/physics/geometry/Raycast.h"

namespace engine::detail {

using geometry::Aabb;

void CollisionWorld::SortCandidates(Candidate* first, Candidate* last) {
    // Usually a handful, sorted by insertion; the library sort takes the rare crowd.
    if (last - first > 16) {
        std::sort(first, last);
        return;
    }
    for (Candidate* i = first + 1; i < last; ++i) {
        const Candidate c = *i;
        Candidate* j = i;
        for (; j > first && c < *(j - 1); --j) *j = *(j - 1);
        *j = c;
    }
}

void CollisionWorld::SortCandidates() const {
    SortCandidates(m_candidates.data(), m_candidates.data() + m_candidates.size());
}

void CollisionWorld::Candidates(const Aabb& box) const {
    m_candidates.clear();
    m_proxies.near().Near(box, [this](ProxyId id) { m_candidates.push_back({Desc(id).order, id}); });
    SortCandidates();
}

void CollisionWorld::RayCandidates(const geometry::Ray3& ray, float maxDistance) const {
    m_candidates.clear();
    const Vector3 inv(1.0f / ray.direction.x, 1.0f / ray.direction.y, 1.0f / ray.direction.z);
    m_proxies.near().RayQuery(ray.origin, inv, maxDistance, [this](ProxyId id) {
        m_candidates.push_back({Desc(id).order, id});
    });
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
        if (!Bounds(c.id).RayTouches(ray.origin, inv, best) || !Passes(c.id, filter)) continue;
        geometry::RayHitInfo hit;
        if (!geometry::Raycast(Shape(c.id), ray, best, hitBackfaces, hit)) continue;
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
        if (geometry::Raycast(Shape(c.id), ray, maxDistance, hitBackfaces, res.hit)) {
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
        if (Passes(c.id, filter) && geometry::OverlapWithinBounds(Shape(c.id), shape)) out.push_back(c.id);
}

namespace {

// The exact test of a proxy against a query sphere; the primitives' are inline.
bool TouchesSphere(const geometry::WorldShape& shape, const geometry::Sphere& query) {
    if (const auto* box = std::get_if<geometry::Box>(&shape)) return geometry::Overlap(query, *box);
    if (const auto* sphere = std::get_if<geometry::Sphere>(&shape)) return geometry::Overlap(*sphere, query);
    if (const auto* capsule = std::get_if<geometry::Capsule>(&shape)) return geometry::Overlap(query, *capsule);
    return geometry::Overlap(shape, query);
}

}  // namespace

void CollisionWorld::Overlap(const geometry::Sphere& query, QueryFilter filter, std::vector<ProxyId>& out) const {
    // A proxy's bounds hold its shape, so a sphere clear of the bounds is clear of the shape: such
    // proxies are dropped before anything else of them is read. The margin keeps rounding in the
    // bounds from ever turning a touch away.
    const float reach = query.radius * query.radius * (1.0f + 1e-4f) + 1e-6f;
    const ProxyTree<Aabb>::Ball ball{query.center.x, query.center.y, query.center.z, reach};
    const Aabb box = Aabb::FromCenterExtents(query.center, Vector3(query.radius, query.radius, query.radius));
    // A sphere meets a handful of proxies: they are gathered and ordered on the stack, and only a
    // crowd goes to the list.
    constexpr std::size_t kOnStack = 16;
    Candidate local[kOnStack];
    std::size_t count = 0;
    m_proxies.near().Near(box, ball, [&](ProxyId id) {
        const Candidate c{Desc(id).order, id};
        if (count < kOnStack) {
            local[count] = c;
        } else {
            if (count == kOnStack) m_candidates.assign(local, local + kOnStack);
            m_candidates.push_back(c);
        }
        ++count;
    });
    Candidate* first = count <= kOnStack ? local : m_candidates.data();
    if (count > 1) SortCandidates(first, first + count);
    for (const Candidate* c = first; c != first + count; ++c)
        if (Passes(c->id, filter) && TouchesSphere(Shape(c->id), query)) out.push_back(c->id);
}

void CollisionWorld::Step(std::vector<StepEvent>& events) {
    std::vector<PairEvent>& pairEvents = m_pairEvents;
    pairEvents.clear();
    m_proxies.FindPairs(*m_state, m_layers, m_tracker, pairEvents,
                        [this](ProxyId a, ProxyId b) { return geometry::OverlapWithinBounds(Shape(a), Shape(b)); });
    for (const PairEvent& e : pairEvents) {
        StepEvent se{e, {}};
        if (e.pair.kind == PairKind::Collision && e.phase != ContactPhase::Exit)
            geometry::GenerateContacts(Shape(e.pair.lo), Shape(e.pair.hi), se.contacts);
        events.push_back(std::move(se));
    }
}

}  // namespace engine::detail
