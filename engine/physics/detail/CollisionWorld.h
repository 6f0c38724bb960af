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
#include "engine/physics/detail/ProxyTree.h"
#include "engine/physics/geometry/Contacts.h"
#include "engine/physics/geometry/WorldShape.h"

namespace engine::detail {

struct ProxyDesc {
    std::uint64_t order = 0;  // creation order of the collider: unique, fixes every order
    int layer = 0;
    bool trigger = false;
    std::uint64_t body = 0;  // 0: no body; colliders of one body share a non-zero key
    void* owner = nullptr;
};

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
    CollisionWorld();
    // The state to read instead of the descriptions (nullptr: back to the descriptions). It must
    // outlive its use here.
    void SetState(const ProxyState* state) { m_state = state ? state : &m_descState; }

    ProxyId Add(const ProxyDesc& desc, geometry::WorldShape shape);
    // Forgets the proxy and its pairs (no exit events).
    void Remove(ProxyId id);
    void SetShape(ProxyId id, geometry::WorldShape shape);
    void SetLayer(ProxyId id, int layer);
    void SetTrigger(ProxyId id, bool trigger);
    void SetBody(ProxyId id, std::uint64_t body);
    // A proxy that is not contactable (its collider is being destroyed) stays visible to queries
    // but touches nothing; its pairs are forgotten at the next step without exit events.
    void SetContactable(ProxyId id, bool contactable);

    bool Valid(ProxyId id) const { return id < m_slots.size() && m_slots[id].live; }
    const ProxyDesc& Desc(ProxyId id) const { return m_slots[id].desc; }
    const geometry::WorldShape& Shape(ProxyId id) const { return m_slots[id].shape; }
    const geometry::Aabb& Bounds(ProxyId id) const { return m_near.Bounds(id); }
    std::size_t Count() const { return m_live; }
    // Proxies in creation order.
    const std::vector<ProxyId>& InOrder() const;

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
    struct Slot {
        ProxyDesc desc;
        geometry::WorldShape shape;
        bool live = false;
        bool contactable = true;
    };
    struct DescState final : ProxyState {
        const CollisionWorld* world = nullptr;
        bool IsTrigger(std::uint32_t p) const override { return world->m_slots[p].desc.trigger; }
        bool Contactable(std::uint32_t p) const override { return world->m_slots[p].contactable; }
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
    bool Passes(ProxyId id, QueryFilter filter) const {
        const int layer = m_slots[id].desc.layer;
        return LayerMatrix::Valid(layer) && (filter.layerMask & (1u << layer)) != 0 &&
               (filter.hitTriggers || !m_state->IsTrigger(id));
    }
    const std::vector<ProxyId>& Bodies();

    std::vector<Slot> m_slots;
    std::vector<ProxyId> m_free;
    std::size_t m_live = 0;
    ProxyTree<geometry::Aabb> m_near;
    // Creation order, brought up to date when asked for after removals.
    mutable std::vector<ProxyId> m_ranked;
    mutable bool m_rankedStale = false;
    // The proxies with a body, in creation order (rebuilt after a body comes or goes).
    std::vector<ProxyId> m_bodies;
    bool m_bodiesStale = true;
    DescState m_descState;
    const ProxyState* m_state;
    LayerMatrix m_layers;
    PairTracker m_tracker;
    std::vector<TouchingPair> m_scratch;
    mutable std::vector<Candidate> m_candidates;
};

}  // namespace engine::detail
