#pragma once
// The scene-independent core of 3D physics: placed shapes ("proxies") with their layer, trigger
// flag and body, the queries over them and the touching pairs of each step.
//
// Every query and every step hands out proxies in creation order, so results come out stable.
// Nothing can go stale: a query tests the bounds the proxies have right now (their owner refreshes
// them before asking), then the exact shapes. To find the bounds worth testing, the proxies sit
// in a bounding-box tree (detail/ProxyTree.h): a proxy that moves updates its own leaf only, in
// O(log N) and often not at all, and a query pays for the proxies near it, never for the others.
#include <cstdint>
#include <vector>

#include "engine/physics/detail/LayerMatrix.h"
#include "engine/physics/detail/PairTracker.h"
#include "engine/physics/detail/ProxyId.h"
#include "engine/physics/detail/ProxyState.h"
#include "engine/physics/detail/ProxyTable.h"
#include "engine/physics/geometry/Contacts.h"
#include "engine/physics/geometry/WorldShape.h"

namespace engine::detail {

struct QueryFilter {
    std::uint32_t layerMask = 0xFFFFFFFFu;
    bool hitTriggers = true;
};

struct RayResult {
    ProxyId proxy = kNoProxy;
    geometry::RayHitInfo hit;
};

// A pair event with the contact points of a collision pair (none for triggers and exits).
struct StepEvent {
    PairEvent event;
    std::vector<geometry::ContactData> contacts;  // normals from hi towards lo
};

class CollisionWorld {
public:
    CollisionWorld() : m_state(&m_proxies.descState()) {}
    // The state to read instead of the descriptions (nullptr: back to the descriptions). It must
    // outlive its use here.
    void SetState(const ProxyState* state) { m_state = state ? state : &m_proxies.descState(); }

    ProxyId Add(const ProxyDesc& desc, geometry::WorldShape shape) { return m_proxies.Add(desc, std::move(shape)); }
    // Forgets the proxy and its pairs (no exit events).
    void Remove(ProxyId id) {
        if (m_proxies.Remove(id)) m_tracker.Drop(id);
    }
    void SetShape(ProxyId id, geometry::WorldShape shape) { m_proxies.SetShape(id, std::move(shape)); }
    void SetLayer(ProxyId id, int layer) { m_proxies.SetLayer(id, layer); }
    void SetTrigger(ProxyId id, bool trigger) { m_proxies.SetTrigger(id, trigger); }
    void SetBody(ProxyId id, std::uint64_t body) { m_proxies.SetBody(id, body); }
    // A proxy that is not contactable (its collider is being destroyed) stays visible to queries
    // but touches nothing; its pairs are forgotten at the next step without exit events.
    void SetContactable(ProxyId id, bool contactable) { m_proxies.SetContactable(id, contactable); }

    bool Valid(ProxyId id) const { return m_proxies.Valid(id); }
    const ProxyDesc& Desc(ProxyId id) const { return m_proxies.Desc(id); }
    const geometry::WorldShape& Shape(ProxyId id) const { return m_proxies.ShapeOf(id); }
    const geometry::Aabb& Bounds(ProxyId id) const { return m_proxies.near().Bounds(id); }
    std::size_t Count() const { return m_proxies.Count(); }
    // Proxies in creation order.
    const std::vector<ProxyId>& InOrder() const { return m_proxies.InOrder(); }

    LayerMatrix& layers() { return m_layers; }
    const LayerMatrix& layers() const { return m_layers; }

    // Queries. Ties at equal distance go to the earlier proxy.
    bool Raycast(const geometry::Ray3& ray, float maxDistance, QueryFilter filter, bool hitBackfaces,
                 RayResult& out) const;
    // All hits, in creation order.
    void RaycastAll(const geometry::Ray3& ray, float maxDistance, QueryFilter filter, bool hitBackfaces,
                    std::vector<RayResult>& out) const;
    // Proxies overlapping shape, in creation order.
    void Overlap(const geometry::WorldShape& shape, QueryFilter filter, std::vector<ProxyId>& out) const;
    void Overlap(const geometry::Sphere& sphere, QueryFilter filter, std::vector<ProxyId>& out) const;

    // One step: finds the touching pairs and appends their events, in pair order. Pairs need a
    // body on at least one side and different bodies, layers that collide and shapes that
    // overlap; a pair with a trigger is a trigger pair, otherwise a collision pair with contacts.
    void Step(std::vector<StepEvent>& events);
    const PairTracker& pairs() const { return m_tracker; }

private:
    struct Geometry {
        static geometry::Aabb Bounds(const geometry::WorldShape& shape) { return geometry::Bounds(shape); }
        static bool Empty(const geometry::WorldShape& shape) { return geometry::IsEmpty(shape); }
    };
    struct Candidate {
        std::uint64_t order;
        ProxyId id;
        friend bool operator<(const Candidate& a, const Candidate& b) { return a.order < b.order; }
    };

    // Proxies whose bounds overlap box / that the ray may touch, in creation order.
    void Candidates(const geometry::Aabb& box) const;
    void RayCandidates(const geometry::Ray3& ray, float maxDistance) const;
    void SortCandidates() const;
    static void SortCandidates(Candidate* first, Candidate* last);
    bool Passes(ProxyId id, QueryFilter filter) const {
        const int layer = Desc(id).layer;
        return LayerMatrix::Valid(layer) && (filter.layerMask & (1u << layer)) != 0 &&
               (filter.hitTriggers || !m_state->IsTrigger(id));
    }

    ProxyTable<geometry::WorldShape, geometry::Aabb, Geometry> m_proxies;
    const ProxyState* m_state;
    LayerMatrix m_layers;
    PairTracker m_tracker;
    mutable std::vector<Candidate> m_candidates;
    std::vector<PairEvent> m_pairEvents;  // a step's, kept for their storage
};

}  // namespace engine::detail
