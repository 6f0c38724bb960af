#pragma once
// The proxies of a collision world, 3D or 2D: each one's description and shape in a slot named
// by its id (ids of removed proxies come back), the proxies in creation order, those with a body,
// and the tree (detail/ProxyTree.h) that finds them near a box, with the pair search of a step.
// The worlds add the queries and the contacts; Geometry says what a shape's bounds are and
// whether it has none:
//
//   struct Geometry {
//       static Box Bounds(const Shape& shape);
//       static bool Empty(const Shape& shape);
//   };
#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/physics/detail/LayerMatrix.h"
#include "engine/physics/detail/PairTracker.h"
#include "engine/physics/detail/ProxyId.h"
#include "engine/physics/detail/ProxyState.h"
#include "engine/physics/detail/ProxyTree.h"

namespace engine::detail {

struct ProxyDesc {
    std::uint64_t order = 0;  // creation order of the collider: unique, fixes every order
    int layer = 0;
    bool trigger = false;
    std::uint64_t body = 0;  // 0: no body; colliders of one body share a non-zero key
    void* owner = nullptr;
};

template <class Shape, class Box, class Geometry> class ProxyTable {
public:
    ProxyTable() { m_descState.table = this; }
    ProxyTable(const ProxyTable&) = delete;
    ProxyTable& operator=(const ProxyTable&) = delete;

    ProxyId Add(const ProxyDesc& desc, Shape shape) {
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
        m_near.Add(id, Geometry::Bounds(shape), Geometry::Empty(shape));
        s.shape = std::move(shape);
        // Colliders mostly come in creation order: the search usually ends at the back.
        const auto pos =
            std::upper_bound(m_ranked.begin(), m_ranked.end(), desc.order,
                             [this](std::uint64_t order, ProxyId p) { return order < m_slots[p].desc.order; });
        m_ranked.insert(pos, id);
        ++m_live;
        if (desc.body != 0) m_bodiesStale = true;
        return id;
    }
    // False when there was no such proxy.
    bool Remove(ProxyId id) {
        if (!Valid(id)) return false;
        m_near.Remove(id);
        if (m_slots[id].desc.body != 0) m_bodiesStale = true;
        m_slots[id] = Slot{};
        m_free.push_back(id);
        --m_live;
        m_rankedStale = true;
        return true;
    }
    void SetShape(ProxyId id, Shape shape) {
        if (!Valid(id)) return;
        m_near.Move(id, Geometry::Bounds(shape), Geometry::Empty(shape));
        m_slots[id].shape = std::move(shape);
    }
    void SetLayer(ProxyId id, int layer) {
        if (Valid(id)) m_slots[id].desc.layer = layer;
    }
    void SetTrigger(ProxyId id, bool trigger) {
        if (Valid(id)) m_slots[id].desc.trigger = trigger;
    }
    void SetBody(ProxyId id, std::uint64_t body) {
        if (!Valid(id)) return;
        std::uint64_t& current = m_slots[id].desc.body;
        if ((current == 0) != (body == 0)) m_bodiesStale = true;
        current = body;
    }
    void SetContactable(ProxyId id, bool contactable) {
        if (Valid(id)) m_slots[id].contactable = contactable;
    }

    bool Valid(ProxyId id) const { return id < m_slots.size() && m_slots[id].live; }
    const ProxyDesc& Desc(ProxyId id) const { return m_slots[id].desc; }
    const Shape& ShapeOf(ProxyId id) const { return m_slots[id].shape; }
    std::size_t Count() const { return m_live; }
    const ProxyTree<Box>& near() const { return m_near; }
    // Reads trigger flags and contactability from the descriptions.
    const ProxyState& descState() const { return m_descState; }

    // Proxies in creation order, brought up to date when asked for after removals.
    const std::vector<ProxyId>& InOrder() const {
        if (m_rankedStale) {
            m_ranked.erase(std::remove_if(m_ranked.begin(), m_ranked.end(), [this](ProxyId p) { return !Valid(p); }),
                           m_ranked.end());
            m_rankedStale = false;
        }
        return m_ranked;
    }
    // The proxies with a body, in creation order (rebuilt after a body comes or goes).
    const std::vector<ProxyId>& Bodies() {
        if (m_bodiesStale) {
            m_bodies.clear();
            for (ProxyId id : InOrder())
                if (m_slots[id].desc.body != 0) m_bodies.push_back(id);
            m_bodiesStale = false;
        }
        return m_bodies;
    }

    // One step's pair search: the touching pairs, in pair order, handed to tracker, whose enter,
    // stay and exit events go to events. A pair needs a body on at least one side, different
    // bodies, layers that collide, both sides contactable and overlaps(a, b) (the shapes, whose
    // bounds are known to overlap); a pair with a trigger is a trigger pair. A proxy that may no
    // longer touch anything loses its pairs first, silently.
    template <class Overlaps>
    void FindPairs(const ProxyState& state, const LayerMatrix& layers, PairTracker& tracker,
                   std::vector<PairEvent>& events, Overlaps&& overlaps) {
        const auto gone = [&state](const TouchingPair& p) {
            return !state.Contactable(p.lo) || !state.Contactable(p.hi);
        };
        // Dropping changes the tracker's list: walk a copy, made only when something goes.
        if (std::any_of(tracker.Pairs().begin(), tracker.Pairs().end(), gone)) {
            for (const TouchingPair& p : std::vector<TouchingPair>(tracker.Pairs())) {
                if (!state.Contactable(p.lo)) tracker.Drop(p.lo);
                if (!state.Contactable(p.hi)) tracker.Drop(p.hi);
            }
        }
        m_pairs.clear();
        for (const ProxyId a : Bodies()) {
            if (!state.Contactable(a)) continue;
            const ProxyDesc& da = m_slots[a].desc;
            const std::uint32_t row = layers.Row(da.layer);
            const bool triggerA = state.IsTrigger(a);
            m_near.Near(m_near.Bounds(a), [&](ProxyId b) {
                if (b == a) return;
                const ProxyDesc& db = m_slots[b].desc;
                // Two moving colliders are tested once, from the earlier one; one body never
                // touches itself.
                if ((db.body != 0 && db.order < da.order) || db.body == da.body) return;
                if (!LayerMatrix::Valid(db.layer) || (row & (1u << db.layer)) == 0 || !state.Contactable(b)) return;
                if (!overlaps(a, b)) return;
                TouchingPair p;
                const bool aFirst = da.order < db.order;
                p.lo = aFirst ? a : b;
                p.hi = aFirst ? b : a;
                p.loOrder = aFirst ? da.order : db.order;
                p.hiOrder = aFirst ? db.order : da.order;
                p.kind = (triggerA || state.IsTrigger(b)) ? PairKind::Trigger : PairKind::Collision;
                m_pairs.push_back(p);
            });
        }
        std::sort(m_pairs.begin(), m_pairs.end());
        tracker.Update(m_pairs, events);
    }

private:
    struct Slot {
        ProxyDesc desc;
        Shape shape;
        bool live = false;
        bool contactable = true;
    };
    struct DescState final : ProxyState {
        const ProxyTable* table = nullptr;
        bool IsTrigger(std::uint32_t p) const override { return table->m_slots[p].desc.trigger; }
        bool Contactable(std::uint32_t p) const override { return table->m_slots[p].contactable; }
    };

    std::vector<Slot> m_slots;
    std::vector<ProxyId> m_free;
    std::size_t m_live = 0;
    ProxyTree<Box> m_near;
    mutable std::vector<ProxyId> m_ranked;
    mutable bool m_rankedStale = false;
    std::vector<ProxyId> m_bodies;
    bool m_bodiesStale = true;
    DescState m_descState;
    std::vector<TouchingPair> m_pairs;
};

}  // namespace engine::detail
