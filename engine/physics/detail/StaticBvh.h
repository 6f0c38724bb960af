#pragma once
// A bounding-volume hierarchy over boxes that do not move (2D or 3D), four children to a node:
// built once, top down, then only read. A node keeps its children's boxes side by side, so one
// query step tests all four at once (the compiler's vector types: SSE on desktop, NEON on
// phones) and the traversal takes about log4 N steps with few unpredictable branches. The
// proxy tree keeps the proxies that stand still here, beside the tree of those that move.
//
// Boxes strung out along one axis (a track: far longer than wide, each box short against the
// length) are also kept sorted along that axis, four to a block laid out as a node: a box query
// finds its first block by one bucket lookup and tests the few blocks after it, with no walk
// down the hierarchy. The few boxes far longer than the rest along that axis (a ground strip)
// would widen every such search; they sit in blocks of their own that every box query tests.
// Where the boxes are not strung out, box queries walk the hierarchy; tests of other kinds
// (rays) always do.
//
// Box needs `min` and `max` (Vector2 or Vector3); 2D boxes read as flat 3D ones.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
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
        Clear();
        m_count = items.size();
        if (items.empty()) return;
        std::uint32_t ids = 0;
        for (const Item& item : items) ids = std::max(ids, item.id + 1);
        m_treeAt.assign(ids, kNowhere);
        PlanSweep(items);
        m_nodes.reserve(items.size() / 2 + 1);
        BuildNode(items.data(), items.data() + items.size());
    }
    void Clear() {
        m_nodes.clear();
        m_treeAt.clear();
        m_sweepAt.clear();
        m_blocks.clear();
        m_keys.clear();
        m_blockKeys.clear();
        m_buckets.clear();
        m_long.clear();
        m_sweep = false;
        m_count = 0;
    }
    // The number of items at the last build.
    std::size_t Count() const { return m_count; }
    // Whether box queries sweep (for tests).
    bool sweeps() const { return m_sweep; }

    // Queries pass the item over from now on (its room is given back at the next build).
    void Remove(std::uint32_t id) {
        if (id < m_treeAt.size() && m_treeAt[id] != kNowhere) {
            m_nodes[m_treeAt[id] / 4].child[m_treeAt[id] % 4] = kEmpty;
            m_treeAt[id] = kNowhere;
        }
        if (id < m_sweepAt.size() && m_sweepAt[id] != kNowhere) {
            const std::uint32_t at = m_sweepAt[id] & ~kLongBit;
            Vacate((m_sweepAt[id] & kLongBit) ? m_long[at / 4] : m_blocks[at / 4], static_cast<int>(at % 4));
            m_sweepAt[id] = kNowhere;
        }
    }

    // A ball a query may narrow its box to: boxes farther than sqrt(reach2) from the centre
    // are passed over (2D: z 0).
    struct Ball {
        float x = 0.0f, y = 0.0f, z = 0.0f;
        float reach2 = 0.0f;
    };

    // f(id) for every item whose box overlaps box.
    template <class F> void Overlapping(const Box& box, F&& f) const { Find<false>(box, Ball{}, f); }
    // f(id) for every item whose box overlaps box and comes within the ball's reach.
    template <class F> void Overlapping(const Box& box, const Ball& ball, F&& f) const { Find<true>(box, ball, f); }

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

    // f(id) for every item whose box a ray touches within maxT, decided as Aabb::RayTouches does
    // from the origin and the inverse direction, four boxes of a node at once with the same
    // arithmetic lane by lane.
    template <class V, class F> void RayQuery(const V& origin, const V& inv, float maxT, F&& f) const {
        if (m_nodes.empty()) return;
        const F4 o[3] = {F4{} + AxisOf(origin, 0), F4{} + AxisOf(origin, 1), F4{} + AxisOf(origin, 2)};
        const F4 d[3] = {F4{} + AxisOf(inv, 0), F4{} + AxisOf(inv, 1), F4{} + AxisOf(inv, 2)};
        const F4 limit = F4{} + maxT;
        std::int32_t stack[kMaxDepth * 3 + 1];
        int top = 0;
        stack[top++] = 0;
        while (top > 0) {
            const Node& n = m_nodes[static_cast<std::size_t>(stack[--top])];
            unsigned mask = RayMask(n, o, d, limit);
            while (mask) {
                const int i = std::countr_zero(mask);
                mask &= mask - 1;
                Visit(n.child[i], stack, top, f);
            }
        }
    }

private:
    using F4 = float __attribute__((vector_size(16)));
    using I4 = std::int32_t __attribute__((vector_size(16)));
    static constexpr std::int32_t kEmpty = INT32_MIN;
    static constexpr std::uint32_t kNowhere = 0xFFFFFFFFu;
    static constexpr std::uint32_t kLongBit = 0x80000000u;                   // in m_sweepAt: a block of m_long
    static constexpr float kNone = std::numeric_limits<float>::quiet_NaN();  // a box bound that overlaps nothing
    // Median splits keep the height at log4 N: 24 levels hold more items than memory does.
    static constexpr int kMaxDepth = 24;
    // Sweeps: from this many items, with at most kMaxApart set apart, and when a point query's
    // span holds at most kSweepWindow keys on average.
    static constexpr std::size_t kSweepFrom = 32;
    static constexpr std::size_t kMaxApart = 16;
    static constexpr float kSweepWindow = 8.0f;
    static constexpr float kKeySlack = 1e-6f;

    struct Lanes {
        F4 min[3];
        F4 max[3];
        F4 centre[3];
        F4 reach2;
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
    // Spelled out axis by axis: every query starts here, and loops over three axes are not unrolled.
    static Lanes Broadcast(const Box& b) {
        Lanes l;
        l.min[0] = F4{} + AxisOf(b.min, 0);
        l.min[1] = F4{} + AxisOf(b.min, 1);
        l.min[2] = F4{} + AxisOf(b.min, 2);
        l.max[0] = F4{} + AxisOf(b.max, 0);
        l.max[1] = F4{} + AxisOf(b.max, 1);
        l.max[2] = F4{} + AxisOf(b.max, 2);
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

    template <bool WithBall, class F> void Find(const Box& box, const Ball& ball, F& f) const {
        if (m_count == 0) return;
        Lanes q = Broadcast(box);
        q.centre[0] = F4{} + ball.x;
        q.centre[1] = F4{} + ball.y;
        q.centre[2] = F4{} + ball.z;
        q.reach2 = F4{} + ball.reach2;
        if (m_sweep) {
            Sweep<WithBall>(q, f);
            return;
        }
        std::int32_t stack[kMaxDepth * 3 + 1];
        int top = 0;
        stack[top++] = 0;
        while (top > 0) {
            const Node& n = m_nodes[static_cast<std::size_t>(stack[--top])];
            unsigned mask = HitMask<WithBall>(n, q);
            while (mask) {
                const int i = std::countr_zero(mask);
                mask &= mask - 1;
                Visit(n.child[i], stack, top, f);
            }
        }
    }

    // The lanes of n whose boxes overlap the query (and come within its ball), one bit each. A
    // node's box holds its items' boxes, so it is never farther from the ball than they are.
    template <bool WithBall> static unsigned HitMask(const Node& n, const Lanes& q) {
        I4 hit = (n.min[0] <= q.max[0]) & (n.max[0] >= q.min[0]) & (n.min[1] <= q.max[1]) & (n.max[1] >= q.min[1]) &
                 (n.min[2] <= q.max[2]) & (n.max[2] >= q.min[2]);
        if constexpr (WithBall) {
            const F4 d2 = Outside(n, q, 0) + Outside(n, q, 1) + Outside(n, q, 2);
            hit &= d2 <= q.reach2;
        }
#if defined(__SSE__)
        return static_cast<unsigned>(__builtin_ia32_movmskps(reinterpret_cast<F4>(hit)));
#else
        return (hit[0] & 1u) | (hit[1] & 2u) | (hit[2] & 4u) | (hit[3] & 8u);
#endif
    }

    // a > b ? a : b lane by lane (the second where either is NaN), one instruction where there is one.
    static F4 Greater(F4 a, F4 b) {
#if defined(__SSE__)
        return __builtin_ia32_maxps(a, b);
#else
        return a > b ? a : b;
#endif
    }
    // a < b ? a : b lane by lane (the second where either is NaN).
    static F4 Less(F4 a, F4 b) {
#if defined(__SSE__)
        return __builtin_ia32_minps(a, b);
#else
        return a < b ? a : b;
#endif
    }
    // The lanes of n whose boxes the ray touches. The entry and exit distances only ever narrow
    // from axis to axis, so a box missed at some axis is still missed after the last one.
    static unsigned RayMask(const Node& n, const F4* o, const F4* d, F4 limit) {
        F4 enter{};
        F4 leave = limit;
        for (int a = 0; a < 3; ++a) {
            const F4 t1 = (n.min[a] - o[a]) * d[a];
            const F4 t2 = (n.max[a] - o[a]) * d[a];
            const I4 swapped = t1 > t2;
            enter = Greater(swapped ? t2 : t1, enter);
            leave = Less(swapped ? t1 : t2, leave);
        }
        const I4 missed = enter > leave;
#if defined(__SSE__)
        return ~static_cast<unsigned>(__builtin_ia32_movmskps(reinterpret_cast<F4>(missed))) & 0xFu;
#else
        return (~missed[0] & 1u) | (~missed[1] & 2u) | (~missed[2] & 4u) | (~missed[3] & 8u);
#endif
    }
    // The squared distance from the ball's centre to each lane's box along one axis.
    static F4 Outside(const Node& n, const Lanes& q, int a) {
        const F4 below = n.min[a] - q.centre[a];
        const F4 above = q.centre[a] - n.max[a];
        const F4 positive = Greater(Greater(below, above), F4{});
        return positive * positive;
    }

    template <bool WithBall, class F> static void VisitItems(const Node& n, const Lanes& q, F& f) {
        unsigned mask = HitMask<WithBall>(n, q);
        while (mask) {
            const int i = std::countr_zero(mask);
            mask &= mask - 1;
            f(static_cast<std::uint32_t>(~n.child[i]));
        }
    }

    // A box overlaps the query only if its key (twice its centre on the sweep axis) lies within
    // the query's doubled span widened by the longest box; the blocks from the bucket of the
    // lower end on hold every such box, in order, until a block starts past the upper end.
    // Rounding of the keys and of the span is covered by a small relative margin.
    template <bool WithBall, class F> void Sweep(const Lanes& q, F& f) const {
        // The query's span on the sweep axis, read from its lanes (the box's own values).
        const float lo2 = 2.0f * q.min[m_axis][0];
        const float hi2 = 2.0f * q.max[m_axis][0];
        const float lo = lo2 - m_reach - std::abs(lo2) * kKeySlack;
        const float hi = hi2 + m_reach + std::abs(hi2) * kKeySlack;
        for (std::size_t b = Before(lo) / 4; m_blockKeys[b] <= hi; ++b) VisitItems<WithBall>(m_blocks[b], q, f);
        for (const Node& n : m_long) VisitItems<WithBall>(n, q, f);
    }

    // Keys are spread over buckets of equal width, so the first key at or past a value is found
    // among the few keys of the value's bucket, where keys are spread evenly. The bucket of a
    // key only grows with the key, rounding included.
    std::size_t Bucket(float key) const {
        const float t = (key - m_keyMin) * m_bucketScale;
        if (!(t > 0.0f)) return 0;
        const std::size_t last = m_buckets.size() - 2;
        // t is positive and below last here: the signed conversion is exact and the cheaper one.
        return t >= static_cast<float>(last) ? last : static_cast<std::size_t>(static_cast<std::int64_t>(t));
    }
    // No key before this one reaches value: their buckets are all below value's.
    std::size_t Before(float value) const { return m_buckets[Bucket(value)]; }

    static float Length(const Item& item, int axis) { return AxisOf(item.box.max, axis) - AxisOf(item.box.min, axis); }

    // Lays the items out for sweeps when they are strung out along their axis of widest spread:
    // after the few longest are set apart, a box query's span holds only a handful of keys.
    void PlanSweep(const std::vector<Item>& items) {
        if (items.size() < kSweepFrom) return;  // the hierarchy is a few nodes
        const int axis = SpreadAxis(items.data(), items.data() + items.size());
        std::vector<float> lengths(items.size());
        for (std::size_t i = 0; i < items.size(); ++i) lengths[i] = Length(items[i], axis);
        const auto middle = lengths.begin() + static_cast<std::ptrdiff_t>(lengths.size() / 2);
        std::nth_element(lengths.begin(), middle, lengths.end());
        const float longest = 4.0f * *middle;
        std::vector<Item> sorted, apart;
        sorted.reserve(items.size());
        for (const Item& item : items) (Length(item, axis) > longest ? apart : sorted).push_back(item);
        if (apart.size() > kMaxApart) return;
        float reach = 0.0f, keyMin = Mathf::Infinity, keyMax = Mathf::NegativeInfinity;
        for (const Item& item : sorted) {
            reach = Mathf::Max(reach, Length(item, axis));
            keyMin = Mathf::Min(keyMin, Centre(item, axis));
            keyMax = Mathf::Max(keyMax, Centre(item, axis));
        }
        // Keys within one query's doubled reach, on average: the boxes a point query tests.
        const float spread = keyMax - keyMin;
        if (!(spread > 0.0f) || static_cast<float>(sorted.size()) * 2.0f * reach > kSweepWindow * spread) return;
        std::sort(sorted.begin(), sorted.end(),
                  [axis](const Item& a, const Item& b) { return Centre(a, axis) < Centre(b, axis); });
        m_keys.reserve(sorted.size());
        for (const Item& item : sorted) m_keys.push_back(Centre(item, axis));
        // About two keys to a bucket; m_buckets[b] is the first key in bucket b or later.
        const std::size_t buckets = m_keys.size() / 2 + 1;
        m_keyMin = keyMin;
        m_bucketScale = static_cast<float>(buckets) / spread;
        m_buckets.assign(buckets + 1, m_keys.size());
        for (std::size_t i = m_keys.size(); i-- > 0;) m_buckets[Bucket(m_keys[i])] = i;
        for (std::size_t b = buckets; b-- > 0;) m_buckets[b] = std::min(m_buckets[b], m_buckets[b + 1]);
        m_sweepAt.assign(m_treeAt.size(), kNowhere);
        Pack(sorted, m_blocks, 0);
        // Each block's first key, and after the last a NaN, which is past every span.
        m_blockKeys.reserve(m_blocks.size() + 1);
        for (std::size_t b = 0; b < m_blocks.size(); ++b) m_blockKeys.push_back(m_keys[b * 4]);
        m_blockKeys.push_back(kNone);
        Pack(apart, m_long, kLongBit);
        m_axis = axis;
        m_reach = reach * (1.0f + kKeySlack);
        m_sweep = true;
    }

    // Four items to a block, in order; lanes past the end are vacant.
    void Pack(const std::vector<Item>& items, std::vector<Node>& out, std::uint32_t tag) {
        out.resize((items.size() + 3) / 4);
        for (std::size_t b = 0; b < out.size(); ++b) {
            Node& n = out[b];
            for (int i = 0; i < 4; ++i) {
                const std::size_t at = b * 4 + static_cast<std::size_t>(i);
                if (at >= items.size()) {
                    Vacate(n, i);
                    continue;
                }
                n.child[i] = ~static_cast<std::int32_t>(items[at].id);
                m_sweepAt[items[at].id] = static_cast<std::uint32_t>(at) | tag;
                for (int a = 0; a < 3; ++a) {
                    n.min[a][i] = AxisOf(items[at].box.min, a);
                    n.max[a][i] = AxisOf(items[at].box.max, a);
                }
            }
        }
    }
    // A vacant lane of a block holds a NaN box, which overlaps nothing.
    static void Vacate(Node& n, int i) {
        n.child[i] = kEmpty;
        for (int a = 0; a < 3; ++a) {
            n.min[a][i] = kNone;
            n.max[a][i] = kNone;
        }
    }

    template <class F> static void Visit(std::int32_t child, std::int32_t* stack, int& top, F& f) {
        if (child >= 0)
            stack[top++] = child;
        else if (child != kEmpty)
            f(static_cast<std::uint32_t>(~child));
    }

    // Twice the centre: the sort key of splits and sweeps.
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
                m_treeAt[a->id] = static_cast<std::uint32_t>(index) * 4 + static_cast<std::uint32_t>(i);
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
    // By item id: where the item sits (node or block times four plus lane), or kNowhere.
    std::vector<std::uint32_t> m_treeAt;
    std::vector<std::uint32_t> m_sweepAt;
    // The sweep layout, when m_sweep: blocks in key order, the key of every item in them, and
    // the blocks of the items set apart.
    bool m_sweep = false;
    int m_axis = 0;
    float m_reach = 0.0f;  // the longest sorted box along the axis, with the slack
    std::vector<Node> m_blocks;
    std::vector<float> m_keys;
    std::vector<float> m_blockKeys;
    float m_keyMin = 0.0f;
    float m_bucketScale = 0.0f;
    std::vector<std::size_t> m_buckets;  // the first key of each bucket or later, and the end
    std::vector<Node> m_long;
};

}  // namespace engine::detail
