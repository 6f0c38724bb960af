#pragma once
// Where a collision world finds the proxies near a box or a ray, shared by the 3D and the 2D
// worlds: each proxy's bounds as they are now, in one of two structures.
//
// - Proxies that stand still sit in a four-wide hierarchy built once (detail/StaticBvh.h; along
//   a track, also sorted along it), read fastest. One that moves leaves it (its place there is
//   only marked empty) for the tree of moving
//   proxies (detail/AabbTree.h), whose leaves hold its bounds with a margin and room ahead in
//   the direction it went: the next small moves change nothing, a larger one updates its own
//   leaf in O(log N), and nothing else is touched.
// - New proxies join the moving tree first. Once many came (a level being built) or many left
//   the hierarchy, the next query builds the hierarchy anew from every proxy that did not move
//   since the last build, which later queries repay many times over.
// - Bounds that are not finite (a broken transform) cannot be placed: they sit on a short list
//   that every query tests. A proxy with no shape at all is in neither and is never found.
// - Queries test the structures' boxes, then the proxies' own bounds, so they find exactly the
//   proxies whose bounds pass, in no particular order. A query may narrow its box to a ball
//   (a sphere's reach), passing over the bounds that overlap the box but not the ball.
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/math/Mathf.h"
#include "engine/physics/detail/AabbTree.h"
#include "engine/physics/detail/ProxyId.h"
#include "engine/physics/detail/StaticBvh.h"

namespace engine::detail {

template <class Box> class ProxyTree {
public:
    // A new proxy (ids are the world's; they need not be dense, but they index an array here).
    void Add(ProxyId id, const Box& bounds, bool empty) {
        if (id >= m_entries.size()) m_entries.resize(id + 1);
        m_entries[id] = Entry{};
        m_entries[id].bounds = bounds;
        Place(id, nullptr, empty);
    }
    void Remove(ProxyId id) {
        Unplace(id);
        m_entries[id] = Entry{};
    }
    // The proxy's bounds changed.
    void Move(ProxyId id, const Box& bounds, bool empty) {
        Entry& e = m_entries[id];
        const Box before = e.bounds;
        e.bounds = bounds;
        if (e.moves < 2) ++e.moves;
        e.lastMove = m_queries;
        Place(id, &before, empty);
    }

    const Box& Bounds(ProxyId id) const { return m_entries[id].bounds; }

    // Calls f(id) for every proxy whose bounds pass test; test must hold for a box whenever it
    // holds for a box inside it.
    template <class Test, class F> void Query(Test&& test, F&& f) const {
        Settle();
        ++m_queries;
        m_still.Query(test, [&](std::uint32_t id) { f(static_cast<ProxyId>(id)); });
        m_moving.Query(test, [&](std::uint32_t id) {
            if (test(m_entries[id].bounds)) f(static_cast<ProxyId>(id));
        });
        for (ProxyId id : m_odd)
            if (test(m_entries[id].bounds)) f(id);
    }
    // As Query with Box::RayTouches(origin, inv, maxT) for the test, the still proxies four at a time.
    template <class V, class F> void RayQuery(const V& origin, const V& inv, float maxT, F&& f) const {
        Settle();
        ++m_queries;
        m_still.RayQuery(origin, inv, maxT, [&](std::uint32_t id) { f(static_cast<ProxyId>(id)); });
        auto touches = [&](const Box& b) { return b.RayTouches(origin, inv, maxT); };
        m_moving.Query(touches, [&](std::uint32_t id) {
            if (touches(m_entries[id].bounds)) f(static_cast<ProxyId>(id));
        });
        for (ProxyId id : m_odd)
            if (touches(m_entries[id].bounds)) f(id);
    }
    template <class F> void Near(const Box& box, F&& f) const {
        Settle();
        ++m_queries;
        m_still.Overlapping(box, [&](std::uint32_t id) { f(static_cast<ProxyId>(id)); });
        auto overlaps = [&box](const Box& b) { return b.Overlaps(box); };
        m_moving.Query(overlaps, [&](std::uint32_t id) {
            if (m_entries[id].bounds.Overlaps(box)) f(static_cast<ProxyId>(id));
        });
        for (ProxyId id : m_odd)
            if (m_entries[id].bounds.Overlaps(box)) f(id);
    }
    using Ball = typename StaticBvh<Box>::Ball;
    // As Near, narrowed to the proxies whose bounds also come within the ball's reach.
    template <class F> void Near(const Box& box, const Ball& ball, F&& f) const {
        Settle();
        ++m_queries;
        m_still.Overlapping(box, ball, [&](std::uint32_t id) { f(static_cast<ProxyId>(id)); });
        auto overlaps = [&box](const Box& b) { return b.Overlaps(box); };
        m_moving.Query(overlaps, [&](std::uint32_t id) {
            if (Reaches(m_entries[id].bounds, box, ball)) f(static_cast<ProxyId>(id));
        });
        for (ProxyId id : m_odd)
            if (Reaches(m_entries[id].bounds, box, ball)) f(id);
    }

private:
    enum class Where : std::uint8_t { Nowhere, Still, Moving, Odd };
    struct Entry {
        Box bounds;
        std::int32_t leaf = AabbTree<Box>::kNull;  // in the moving tree
        Where where = Where::Nowhere;
        std::uint8_t moves = 0;      // up to 2: once moved, its leaf gets room to move in
        std::uint64_t lastMove = 0;  // the query count at its last move
    };

    template <class V> static float& Axis(V& v, int i) {
        if constexpr (requires { v.z; })
            return i == 0 ? v.x : (i == 1 ? v.y : v.z);
        else
            return i == 0 ? v.x : v.y;
    }
    static constexpr int kAxes = requires(Box b) { b.min.z; }
    ? 3 : 2;
    static bool Finite(Box b) {
        for (int i = 0; i < kAxes; ++i)
            if (!std::isfinite(Axis(b.min, i)) || !std::isfinite(Axis(b.max, i))) return false;
        return true;
    }
    static bool Reaches(Box b, const Box& box, const Ball& ball) {
        if (!b.Overlaps(box)) return false;
        const float centre[3] = {ball.x, ball.y, ball.z};
        float d2 = 0.0f;
        for (int i = 0; i < kAxes; ++i) {
            const float below = Axis(b.min, i) - centre[i];
            const float above = centre[i] - Axis(b.max, i);
            const float out = below > above ? below : above;
            if (out > 0.0f) d2 += out * out;
        }
        return d2 <= ball.reach2;
    }
    static bool Inside(Box outer, Box inner) {
        for (int i = 0; i < kAxes; ++i)
            if (Axis(outer.min, i) > Axis(inner.min, i) || Axis(outer.max, i) < Axis(inner.max, i)) return false;
        return true;
    }
    static float Size(Box b) {
        float sum = 0.0f;
        for (int i = 0; i < kAxes; ++i) sum += Axis(b.max, i) - Axis(b.min, i);
        return sum;
    }
    // A margin all round, and as far again ahead as the proxy just went (a jump much longer than
    // the proxy itself is a teleport, not a motion to extend).
    static Box Fatten(Box b, const Box* before) {
        float largest = 0.0f;
        for (int i = 0; i < kAxes; ++i) largest = Mathf::Max(largest, Axis(b.max, i) - Axis(b.min, i));
        const float margin = 0.1f + 0.125f * largest;
        Box fat = b;
        for (int i = 0; i < kAxes; ++i) {
            Axis(fat.min, i) -= margin;
            Axis(fat.max, i) += margin;
        }
        if (!before || !Finite(*before)) return fat;
        Box from = *before;
        for (int i = 0; i < kAxes; ++i) {
            const float step = (Axis(b.min, i) + Axis(b.max, i) - Axis(from.min, i) - Axis(from.max, i)) * 0.5f;
            if (Mathf::Abs(step) > 2.0f * (Axis(b.max, i) - Axis(b.min, i)) + 4.0f * margin) continue;
            if (step > 0.0f)
                Axis(fat.max, i) += 2.0f * step;
            else
                Axis(fat.min, i) += 2.0f * step;
        }
        return fat;
    }

    void Place(ProxyId id, const Box* before, bool empty) {
        Entry& e = m_entries[id];
        const bool finite = Finite(e.bounds);
        if (empty || !finite || e.where != Where::Moving) {
            const Where where = empty ? Where::Nowhere : (finite ? Where::Moving : Where::Odd);
            if (where == e.where) return;  // still nowhere, or still odd
            Unplace(id);
            if (where == Where::Moving) {
                // A proxy that never moved keeps its own bounds: it is on its way to the
                // hierarchy of still ones.
                e.leaf = m_moving.Insert(e.moves > 0 ? Fatten(e.bounds, before) : e.bounds, id);
                if (e.moves == 0) ++m_changes;
            } else if (where == Where::Odd) {
                m_odd.push_back(id);
            }
            e.where = where;
            return;
        }
        // Inside its leaf: nothing to do, unless the leaf has grown far larger than the proxy
        // needs (after a shrink), which would only cost queries.
        const Box& leaf = m_moving.BoxOf(e.leaf);
        if (Inside(leaf, e.bounds) && (e.moves == 0 || Size(leaf) <= 4.0f * Size(Fatten(e.bounds, nullptr)))) return;
        m_moving.Move(e.leaf, Fatten(e.bounds, before));
    }

    void Unplace(ProxyId id) {
        Entry& e = m_entries[id];
        if (e.where == Where::Moving) {
            m_moving.Remove(e.leaf);
        } else if (e.where == Where::Still) {
            m_still.Remove(id);
            ++m_changes;
        } else if (e.where == Where::Odd) {
            for (std::size_t i = 0; i < m_odd.size(); ++i) {
                if (m_odd[i] == id) {
                    m_odd.erase(m_odd.begin() + static_cast<std::ptrdiff_t>(i));
                    break;
                }
            }
        }
        e.leaf = AabbTree<Box>::kNull;
        e.where = Where::Nowhere;
    }

    // Builds the hierarchy anew once enough changed since the last build (proxies added, or
    // gone from the hierarchy): from the proxies in it, and those in the moving tree that have
    // not moved since the query before this one, or moved only once (put in place after they
    // were made), which is most of a level coming in.
    void Settle() const {
        if (m_changes > 16 + m_still.Count() / 4) Rebuild();
    }
    void Rebuild() const {
        std::vector<typename StaticBvh<Box>::Item> items;
        items.reserve(m_still.Count() + m_changes);
        for (std::size_t i = 0; i < m_entries.size(); ++i) {
            Entry& e = m_entries[i];
            if (e.where == Where::Moving && (e.moves < 2 || e.lastMove + 1 < m_queries)) {
                m_moving.Remove(e.leaf);
                e.leaf = AabbTree<Box>::kNull;
                e.where = Where::Still;
            }
            if (e.where == Where::Still) items.push_back({e.bounds, static_cast<std::uint32_t>(i)});
        }
        m_still.Build(items);
        m_changes = 0;
    }

    // Settled by the first query after many changes; a build keeps every proxy's bounds.
    mutable std::vector<Entry> m_entries;  // by proxy id
    mutable StaticBvh<Box> m_still;
    mutable AabbTree<Box> m_moving;
    std::vector<ProxyId> m_odd;
    mutable std::size_t m_changes = 0;  // proxies added, or gone from the hierarchy, since it was built
    mutable std::uint64_t m_queries = 0;
};

}  // namespace engine::detail
