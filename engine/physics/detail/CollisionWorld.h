#pragma once
// The scene-independent core of 3D physics: placed shapes ("proxies") with their layer, trigger
// flag and body, the queries over them and the touching pairs of each step.
//
// Proxies are kept in creation order, so every query and every step visits them in that order and
// results come out stable. Nothing can go stale: a query tests the bounds the proxies have right
// now (their owner refreshes them before asking), then the exact shapes. To find the bounds worth
// testing, the proxies are also kept sorted along one axis (the one the scene spreads along
// most; a track runs along z): a query looks only at the slice its own bounds cover. A changed
// bound re-sorts on the next query, which for a few moved proxies is one nearly linear pass.
#include <cstdint>
#include <vector>

#include "engine/physics/detail/LayerMatrix.h"
#include "engine/physics/detail/PairTracker.h"
#include "engine/physics/detail/ProxyId.h"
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

// Where the world reads a proxy's layer, trigger flag and whether it may touch anything. By
// default these are the values in its description; an owner whose objects change them without
// telling (a layer set on a game object) answers from the objects themselves. Asked only about
// proxies whose bounds already matched, so a live answer costs little.
class ProxyState {
public:
    virtual ~ProxyState() = default;
    virtual int Layer(std::uint32_t proxy) const = 0;
    virtual bool IsTrigger(std::uint32_t proxy) const = 0;
    virtual bool Contactable(std::uint32_t proxy) const = 0;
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
        bool contactable = true;
    };
    struct DescState final : ProxyState {
        const CollisionWorld* world = nullptr;
        int Layer(std::uint32_t p) const override { return world->m_slots[p].desc.layer; }
        bool IsTrigger(std::uint32_t p) const override { return world->m_slots[p].desc.trigger; }
        bool Contactable(std::uint32_t p) const override { return world->m_slots[p].contactable; }
    };

    void Rerank(std::size_t from);
    // Ranks whose bounds overlap box, ascending (the candidates of a query or a pair).
    void Candidates(const geometry::Aabb& box, std::vector<std::uint32_t>& out) const;
    // The same for a ray: its slice when it is finite, everything otherwise.
    void RayCandidates(const geometry::Ray3& ray, float maxDistance, std::vector<std::uint32_t>& out) const;
    void EnsureSweep() const;
    bool Passes(ProxyId id, QueryFilter filter) const {
        const int layer = m_state->Layer(id);
        return LayerMatrix::Valid(layer) && (filter.layerMask & (1u << layer)) != 0 &&
               (filter.hitTriggers || !m_state->IsTrigger(id));
    }

    std::vector<Slot> m_slots;
    std::vector<ProxyId> m_free;
    // Parallel arrays in creation order, kept tight for the scans.
    std::vector<ProxyId> m_ranked;
    std::vector<geometry::Aabb> m_bounds;
    std::vector<std::uint64_t> m_body;
    DescState m_descState;
    const ProxyState* m_state;
    LayerMatrix m_layers;
    PairTracker m_tracker;
    std::vector<TouchingPair> m_scratch;

    // The sort along one axis: each proxy's lower bound there, with its rank.
    struct SweepEntry {
        float min;
        std::uint32_t rank;
    };
    mutable std::vector<SweepEntry> m_sweep;
    mutable std::vector<std::uint32_t> m_sweepPos;    // rank -> index in m_sweep
    mutable std::vector<std::uint32_t> m_sweepMoved;  // ranks whose bounds changed
    mutable int m_sweepAxis = 2;
    // At least the longest extent along the axis of the proxies in the sort (it only grows
    // between rebuilds, which keeps every query complete).
    mutable float m_sweepReach = 0.0f;
    // Proxies far longer along the axis than most (a floor under a whole track) would stretch
    // the reach, and with it every query's slice, over the whole scene: they sit at the end of
    // the sort and every query tests them one by one instead.
    mutable float m_sweepLongest = Mathf::Infinity;  // extents above this are long
    mutable std::vector<std::uint8_t> m_sweepLong;   // rank -> is long
    mutable std::vector<std::uint32_t> m_longRanks;
    mutable bool m_sweepRebuild = true;  // ranks changed
    mutable std::vector<std::uint32_t> m_candidates;
};

}  // namespace engine::detail
