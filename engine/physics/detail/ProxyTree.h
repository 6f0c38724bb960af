#pragma once
// Where a collision world finds the proxies near a box or a ray, shared by the 3D and the 2D
// worlds: each proxy's bounds as they are now, and above them a bounding-box tree
// (detail/AabbTree.h) whose leaves hold the bounds with room to move in.
//
// - A proxy that never moved keeps a tight leaf: most of a scene stands still, and tight leaves
//   keep queries among them short. Once it moves its leaf gets a margin, and room ahead in the
//   direction it went, so the next small moves change nothing in the tree.
// - Bounds that are not finite (a broken transform) cannot be placed in a tree: they sit on a
//   short list that every query tests. A proxy with no shape at all is in neither and is never
//   found.
// - Queries test the tree's leaves, then the proxies' own bounds, so they find exactly the
//   proxies whose bounds pass, in no particular order.
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/math/Mathf.h"
#include "engine/physics/detail/AabbTree.h"
#include "engine/physics/detail/ProxyId.h"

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
        e.moved = true;
        Place(id, &before, empty);
    }

    const Box& Bounds(ProxyId id) const { return m_entries[id].bounds; }

    // Calls f(id) for every proxy whose bounds pass test; test must hold for a box whenever it
    // holds for a box inside it.
    template <class Test, class F> void Query(Test&& test, F&& f) const {
        // Many proxies added one by one since the tree was last built (a level coming in): build
        // it anew once they are all in, which later queries repay many times over.
        if (m_added > 16 + m_tree.Leaves() / 4) {
            m_tree.Rebuild();
            m_added = 0;
        }
        m_tree.Query(test, [&](std::uint32_t id) {
            if (test(m_entries[id].bounds)) f(static_cast<ProxyId>(id));
        });
        for (ProxyId id : m_odd)
            if (test(m_entries[id].bounds)) f(id);
    }
    template <class F> void Near(const Box& box, F&& f) const {
        Query([&box](const Box& b) { return b.Overlaps(box); }, f);
    }

private:
    enum class Where : std::uint8_t { Nowhere, Tree, Odd };
    struct Entry {
        Box bounds;
        std::int32_t leaf = AabbTree<Box>::kNull;
        Where where = Where::Nowhere;
        bool moved = false;
    };

    static constexpr int kAxes = requires(Box b) { b.min.z; }
    ? 3 : 2;
    template <class V> static float& Axis(V& v, int i) {
        if constexpr (requires { v.z; })
            return i == 0 ? v.x : (i == 1 ? v.y : v.z);
        else
            return i == 0 ? v.x : v.y;
    }
    static bool Finite(Box b) {
        for (int i = 0; i < kAxes; ++i)
            if (!std::isfinite(Axis(b.min, i)) || !std::isfinite(Axis(b.max, i))) return false;
        return true;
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
        const Where where = empty ? Where::Nowhere : (Finite(e.bounds) ? Where::Tree : Where::Odd);
        if (where != e.where) {
            Unplace(id);
            if (where == Where::Tree) {
                e.leaf = m_tree.Insert(e.moved ? Fatten(e.bounds, nullptr) : e.bounds, id);
                ++m_added;
            } else if (where == Where::Odd)
                m_odd.push_back(id);
            e.where = where;
            return;
        }
        if (where != Where::Tree) return;
        // Inside its leaf: nothing to do, unless the leaf has grown far larger than the proxy
        // needs (after a shrink), which would only cost queries.
        const Box& leaf = m_tree.BoxOf(e.leaf);
        if (Inside(leaf, e.bounds) && (!e.moved || Size(leaf) <= 4.0f * Size(Fatten(e.bounds, nullptr)))) return;
        m_tree.Move(e.leaf, e.moved ? Fatten(e.bounds, before) : e.bounds);
    }

    void Unplace(ProxyId id) {
        Entry& e = m_entries[id];
        if (e.where == Where::Tree) {
            m_tree.Remove(e.leaf);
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

    std::vector<Entry> m_entries;  // by proxy id
    // Rebuilt by the first query after many inserts; a rebuild keeps every leaf as it is.
    mutable AabbTree<Box> m_tree;
    mutable std::size_t m_added = 0;
    std::vector<ProxyId> m_odd;
};

}  // namespace engine::detail
