#pragma once
// The scene-independent core of 3D physics: placed shapes ("proxies") with their layer, trigger
// flag and body, the queries over them and the touching pairs of each step.
//
// Proxies are kept in creation order, so every query and every step visits them in that order and
// results come out stable. There is no broadphase to go stale: a query tests the bounds the
// proxies have right now (their owner refreshes them before asking), then the exact shapes.
// Brute force over a few hundred bounds is cheaper here than keeping a tree up to date.
#include <cstdint>
#include <vector>

#include "engine/physics/detail/LayerMatrix.h"
#include "engine/physics/detail/PairTracker.h"
#include "engine/physics/geometry/Contacts.h"
#include "engine/physics/geometry/WorldShape.h"

namespace engine::detail {

using ProxyId = std::uint32_t;
inline constexpr ProxyId kNoProxy = 0xFFFFFFFFu;

struct ProxyDesc {
    std::uint64_t order = 0;  // creation order of the collider: unique, fixes every order
    int layer = 0;
    bool trigger = false;
    std::uint64_t body = 0;   // 0: no body; colliders of one body share a non-zero key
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
    ProxyId Add(const ProxyDesc& desc, geometry::WorldShape shape);
    // Forgets the proxy and its pairs (no exit events).
    void Remove(ProxyId id);
    void SetShape(ProxyId id, geometry::WorldShape shape);
    void SetLayer(ProxyId id, int layer);
    void SetTrigger(ProxyId id, bool trigger);
    void SetBody(ProxyId id, std::uint64_t body);
    // A proxy that is not contactable (its collider is being destroyed) stays visible to queries
    // but touches nothing; turning it off forgets its pairs without exit events.
    void SetContactable(ProxyId id, bool contactable);

    bool Valid(ProxyId id) const { return id < m_slots.size() && m_slots[id].live; }
    const ProxyDesc& Desc(ProxyId id) const { return m_slots[id].desc; }
    const geometry::WorldShape& Shape(ProxyId id) const { return m_slots[id].shape; }
    const geometry::Aabb& Bounds(ProxyId id) const { return m_bounds[m_slots[id].rank]; }
    std::size_t Count() const { return m_ranked.size(); }
    // Proxies in creation order.
    const std::vector<ProxyId>& InOrder() const { return m_ranked; }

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

    // One step: finds the touching pairs and appends their events, in pair order. Pairs need a
    // body on at least one side and different bodies, layers that collide and shapes that
    // overlap; a pair with a trigger is a trigger pair, otherwise a collision pair with contacts.
    void Step(std::vector<StepEvent>& events);
    const PairTracker& pairs() const { return m_tracker; }

private:
    struct Slot {
        ProxyDesc desc;
        geometry::WorldShape shape;
        std::uint32_t rank = 0;  // index in m_ranked and the parallel arrays
        bool live = false;
    };
    void Rerank(std::size_t from);
    bool Passes(std::uint32_t rank, QueryFilter filter) const {
        return (filter.layerMask & m_layerBit[rank]) != 0 && (filter.hitTriggers || !m_trigger[rank]);
    }

    std::vector<Slot> m_slots;
    std::vector<ProxyId> m_free;
    // Parallel arrays in creation order, kept tight for the scans.
    std::vector<ProxyId> m_ranked;
    std::vector<geometry::Aabb> m_bounds;
    std::vector<std::uint32_t> m_layerBit;
    std::vector<std::uint8_t> m_trigger;
    std::vector<std::uint64_t> m_body;
    std::vector<std::uint8_t> m_contactable;
    LayerMatrix m_layers;
    PairTracker m_tracker;
    std::vector<TouchingPair> m_scratch;
};

}  // namespace engine::detail
