#pragma once
// A bounding-volume hierarchy over boxes that do not move (2D or 3D), four children to a node:
// built once, top down, then only read. A node keeps its children's boxes side by side, so one
// query step tests all four at once (the compiler's vector types: SSE on desktop, NEON on
// phones) and the traversal takes about log4 N steps with few unpredictable branches. The
// proxy tree keeps the proxies that stand still here, beside the tree of those that move.
//
// Box needs `min` and `max` (Vector2 or Vector3); 2D boxes read as flat 3D ones.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <vector>

#include "engine/math/Mathf.h"

namespace engine::detail {

template <class Box> class StaticBvh {
public:
    struct Item {
        Box box;
        std::uint32_t id;
    };

    // Replaces what was there; items is used up as scratch.
    void Build(std::vector<Item>& items) {
        m_nodes.clear();
        m_count = items.size();
        if (items.empty()) return;
        m_nodes.reserve(items.size() / 2 + 1);
        BuildNode(items.data(), items.data() + items.size());
    }
    void Clear() {
        m_nodes.clear();
        m_count = 0;
    }
    std::size_t Count() const { return m_count; }

    // f(id) for every item whose box overlaps box.
    template <class F> void Overlapping(const Box& box, F&& f) const {
        if (m_nodes.empty()) return;
        const Lanes q = Broadcast(box);
        std::int32_t stack[kMaxDepth * 3 + 1];
        int top = 0;
        stack[top++] = 0;
        while (top > 0) {
            const Node& n = m_nodes[static_cast<std::size_t>(stack[--top])];
            const I4 hit = (n.min[0] <= q.max[0]) & (n.max[0] >= q.min[0]) & (n.min[1] <= q.max[1]) &
                           (n.max[1] >= q.min[1]) & (n.min[2] <= q.max[2]) & (n.max[2] >= q.min[2]);
#if defined(__SSE__)
            unsigned mask = static_cast<unsigned>(__builtin_ia32_movmskps(reinterpret_cast<F4>(hit)));
#else
            unsigned mask = (hit[0] & 1u) | (hit[1] & 2u) | (hit[2] & 4u) | (hit[3] & 8u);
#endif
            while (mask) {
                const int i = std::countr_zero(mask);
                mask &= mask - 1;
                Visit(n.child[i], stack, top, f);
            }
        }
    }

    // f(id) for every item whose box passes test; as AabbTree::Query, test must hold for a box
    // whenever it holds for a box inside it.
    template <class Test, class F> void Query(Test&& test, F&& f) const {
        if (m_nodes.empty()) return;
        std::int32_t stack[kMaxDepth * 3 + 1];
        int top = 0;
        stack[top++] = 0;
        while (top > 0) {
            const Node& n = m_nodes[static_cast<std::size_t>(stack[--top])];
            for (int i = 0; i < 4; ++i)
                if (n.child[i] != kEmpty && test(BoxAt(n, i))) Visit(n.child[i], stack, top, f);
        }
    }

private:
    using F4 = float __attribute__((vector_size(16)));
    using I4 = std::int32_t __attribute__((vector_size(16)));
    static constexpr std::int32_t kEmpty = INT32_MIN;
    // Median splits keep the height at log4 N: 24 levels hold more items than memory does.
    static constexpr int kMaxDepth = 24;

    struct Lanes {
        F4 min[3];
        F4 max[3];
    };
    // Children: >= 0 an inner node, kEmpty nothing, otherwise ~id of an item.
    struct Node {
        F4 min[3];
        F4 max[3];
        std::int32_t child[4];
    };

    template <class V> static float AxisOf(const V& v, int i) {
        if constexpr (requires { v.z; })
            return i == 0 ? v.x : (i == 1 ? v.y : v.z);
        else
            return i == 0 ? v.x : (i == 1 ? v.y : 0.0f);
    }
    template <class V> static void SetAxis(V& v, int i, float value) {
        if constexpr (requires { v.z; })
            (i == 0 ? v.x : (i == 1 ? v.y : v.z)) = value;
        else if (i < 2)
            (i == 0 ? v.x : v.y) = value;
    }
    static Lanes Broadcast(const Box& b) {
        Lanes l;
        for (int a = 0; a < 3; ++a) {
            l.min[a] = F4{} + AxisOf(b.min, a);
            l.max[a] = F4{} + AxisOf(b.max, a);
        }
        return l;
    }
    static Box BoxAt(const Node& n, int i) {
        Box b;
        for (int a = 0; a < 3; ++a) {
            SetAxis(b.min, a, n.min[a][i]);
            SetAxis(b.max, a, n.max[a][i]);
        }
        return b;
    }

    template <class F> static void Visit(std::int32_t child, std::int32_t* stack, int& top, F& f) {
        if (child >= 0)
            stack[top++] = child;
        else if (child != kEmpty)
            f(static_cast<std::uint32_t>(~child));
    }

    static float Centre(const Item& item, int axis) { return AxisOf(item.box.min, axis) + AxisOf(item.box.max, axis); }
    // The axis along which the items' centres spread most.
    static int SpreadAxis(const Item* first, const Item* last) {
        float lo[3] = {Mathf::Infinity, Mathf::Infinity, Mathf::Infinity};
        float hi[3] = {Mathf::NegativeInfinity, Mathf::NegativeInfinity, Mathf::NegativeInfinity};
        for (const Item* it = first; it != last; ++it) {
            for (int a = 0; a < 3; ++a) {
                lo[a] = Mathf::Min(lo[a], Centre(*it, a));
                hi[a] = Mathf::Max(hi[a], Centre(*it, a));
            }
        }
        int axis = 0;
        for (int a = 1; a < 3; ++a)
            if (hi[a] - lo[a] > hi[axis] - lo[axis]) axis = a;
        return axis;
    }
    static Item* Split(Item* first, Item* last) {
        Item* mid = first + (last - first) / 2;
        const int axis = SpreadAxis(first, last);
        std::nth_element(first, mid, last,
                         [axis](const Item& a, const Item& b) { return Centre(a, axis) < Centre(b, axis); });
        return mid;
    }

    // A node over [first, last): four groups by two median splits, each an item or a subtree.
    std::int32_t BuildNode(Item* first, Item* last) {
        const auto index = static_cast<std::int32_t>(m_nodes.size());
        m_nodes.emplace_back();
        Item* bounds[5];
        const std::ptrdiff_t count = last - first;
        if (count <= 4) {
            for (int i = 0; i <= 4; ++i) bounds[i] = first + std::min<std::ptrdiff_t>(i, count);
        } else {
            Item* mid = Split(first, last);
            bounds[0] = first;
            bounds[2] = mid;
            bounds[4] = last;
            bounds[1] = Split(first, mid);
            bounds[3] = Split(mid, last);
        }
        std::int32_t child[4];
        Box box[4];
        for (int i = 0; i < 4; ++i) {
            Item* a = bounds[i];
            Item* b = bounds[i + 1];
            if (a == b) {
                child[i] = kEmpty;
                box[i] = Box{};  // empty: overlaps nothing
            } else if (b - a == 1) {
                child[i] = ~static_cast<std::int32_t>(a->id);
                box[i] = a->box;
            } else {
                box[i] = a->box;
                for (Item* it = a + 1; it != b; ++it) {
                    for (int axis = 0; axis < 3; ++axis) {
                        SetAxis(box[i].min, axis, Mathf::Min(AxisOf(box[i].min, axis), AxisOf(it->box.min, axis)));
                        SetAxis(box[i].max, axis, Mathf::Max(AxisOf(box[i].max, axis), AxisOf(it->box.max, axis)));
                    }
                }
                child[i] = BuildNode(a, b);
            }
        }
        Node& n = m_nodes[static_cast<std::size_t>(index)];
        for (int i = 0; i < 4; ++i) {
            n.child[i] = child[i];
            for (int axis = 0; axis < 3; ++axis) {
                n.min[axis][i] = AxisOf(box[i].min, axis);
                n.max[axis][i] = AxisOf(box[i].max, axis);
            }
        }
        return index;
    }

    std::vector<Node> m_nodes;  // the root first
    std::size_t m_count = 0;
};

}  // namespace engine::detail
