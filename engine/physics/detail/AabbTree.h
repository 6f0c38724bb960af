#pragma once
// A dynamic bounding-box tree (2D or 3D): the broadphase of both collision worlds.
//
// Each leaf holds one item's box, usually a little larger than the item's own bounds ("fat"), so
// that an item moving a little stays inside it and costs nothing; one that leaves its box is
// taken out and put back in, O(log N), and nothing else in the tree is touched. Inner nodes
// enclose their two children; inserts pick the place that grows the enclosing boxes least and
// rotations keep the tree's height balanced, so queries visit O(log N + hits) nodes however the
// items came and went.
//
// Box needs `min` and `max` (Vector2 or Vector3) and `Overlaps`.
#include <algorithm>
#include <cstdint>
#include <vector>

namespace engine::detail {

template <class Box> class AabbTree {
public:
    static constexpr std::int32_t kNull = -1;

    // A new leaf with this box; its handle stays the leaf's until Remove.
    std::int32_t Insert(const Box& box, std::uint32_t item) {
        const std::int32_t leaf = Allocate();
        Node& n = m_nodes[static_cast<std::size_t>(leaf)];
        n.box = box;
        n.item = item;
        n.height = 0;
        InsertLeaf(leaf);
        return leaf;
    }

    void Remove(std::int32_t leaf) {
        RemoveLeaf(leaf);
        Free(leaf);
    }

    // Gives the leaf a new box (the same handle).
    void Move(std::int32_t leaf, const Box& box) {
        RemoveLeaf(leaf);
        m_nodes[static_cast<std::size_t>(leaf)].box = box;
        InsertLeaf(leaf);
    }

    const Box& BoxOf(std::int32_t leaf) const { return m_nodes[static_cast<std::size_t>(leaf)].box; }
    bool Empty() const { return m_root == kNull; }
    int Height() const { return m_root == kNull ? 0 : m_nodes[static_cast<std::size_t>(m_root)].height; }

    // Calls f(item) for every leaf whose box passes test(box); inner nodes are entered only when
    // their box passes, so test must hold for a box whenever it holds for a box inside it.
    template <class Test, class F> void Query(Test&& test, F&& f) const {
        if (m_root == kNull) return;
        std::int32_t stack[kMaxDepth];
        int top = 0;
        stack[top++] = m_root;
        while (top > 0) {
            const Node& n = m_nodes[static_cast<std::size_t>(stack[--top])];
            if (!test(n.box)) continue;
            if (n.left == kNull) {
                f(n.item);
            } else if (top + 2 <= kMaxDepth) {
                stack[top++] = n.right;
                stack[top++] = n.left;
            } else {
                // Deeper than a balanced tree ever gets: finish this branch by recursion.
                QueryFrom(n.left, test, f);
                QueryFrom(n.right, test, f);
            }
        }
    }

    template <class F> void QueryBox(const Box& box, F&& f) const {
        Query([&box](const Box& b) { return b.Overlaps(box); }, f);
    }

private:
    // Heights stay about 1.44 log2 N; 128 levels are far beyond any scene.
    static constexpr int kMaxDepth = 128;

    struct Node {
        Box box;
        std::int32_t parent = kNull;
        std::int32_t left = kNull;  // kNull for a leaf
        std::int32_t right = kNull;
        std::int32_t height = 0;  // 0 for a leaf; -1 for a free node
        std::uint32_t item = 0;   // leaves: the item; free nodes: the next free node
    };

    template <class Test, class F> void QueryFrom(std::int32_t index, Test& test, F& f) const {
        const Node& n = m_nodes[static_cast<std::size_t>(index)];
        if (!test(n.box)) return;
        if (n.left == kNull) {
            f(n.item);
            return;
        }
        QueryFrom(n.left, test, f);
        QueryFrom(n.right, test, f);
    }

    static Box Union(const Box& a, const Box& b) {
        Box u;
        u.min = decltype(a.min)::Min(a.min, b.min);
        u.max = decltype(a.max)::Max(a.max, b.max);
        return u;
    }
    // What a node's box costs a query: its surface (perimeter in 2D).
    static float Cost(const Box& b) {
        const auto d = b.max - b.min;
        if constexpr (requires { d.z; })
            return d.x * d.y + d.y * d.z + d.z * d.x;
        else
            return d.x + d.y;
    }

    Node& At(std::int32_t i) { return m_nodes[static_cast<std::size_t>(i)]; }

    std::int32_t Allocate() {
        if (m_free == kNull) {
            m_nodes.emplace_back();
            return static_cast<std::int32_t>(m_nodes.size() - 1);
        }
        const std::int32_t i = m_free;
        m_free = static_cast<std::int32_t>(At(i).item);
        At(i) = Node{};
        return i;
    }

    void Free(std::int32_t i) {
        At(i).height = -1;
        At(i).item = static_cast<std::uint32_t>(m_free);
        m_free = i;
    }

    void InsertLeaf(std::int32_t leaf) {
        if (m_root == kNull) {
            m_root = leaf;
            At(leaf).parent = kNull;
            return;
        }
        // Descend to the sibling that makes the tree's boxes grow least.
        const Box box = At(leaf).box;
        std::int32_t index = m_root;
        while (At(index).left != kNull) {
            const Node& n = At(index);
            const float area = Cost(n.box);
            const float combined = Cost(Union(n.box, box));
            const float here = 2.0f * combined;                // a new parent of this node and the leaf
            const float inherited = 2.0f * (combined - area);  // what going lower adds above
            auto descend = [&](std::int32_t child) {
                const Node& c = At(child);
                const float grown = Cost(Union(box, c.box));
                return (c.left == kNull ? grown : grown - Cost(c.box)) + inherited;
            };
            const float costLeft = descend(n.left);
            const float costRight = descend(n.right);
            if (here < costLeft && here < costRight) break;
            index = costLeft < costRight ? n.left : n.right;
        }
        const std::int32_t sibling = index;
        const std::int32_t oldParent = At(sibling).parent;
        const std::int32_t parent = Allocate();
        Node& p = At(parent);
        p.parent = oldParent;
        p.box = Union(box, At(sibling).box);
        p.height = At(sibling).height + 1;
        p.left = sibling;
        p.right = leaf;
        if (oldParent != kNull) {
            if (At(oldParent).left == sibling)
                At(oldParent).left = parent;
            else
                At(oldParent).right = parent;
        } else {
            m_root = parent;
        }
        At(sibling).parent = parent;
        At(leaf).parent = parent;
        Refit(parent);
    }

    void RemoveLeaf(std::int32_t leaf) {
        if (leaf == m_root) {
            m_root = kNull;
            return;
        }
        const std::int32_t parent = At(leaf).parent;
        const std::int32_t grand = At(parent).parent;
        const std::int32_t sibling = At(parent).left == leaf ? At(parent).right : At(parent).left;
        if (grand != kNull) {
            if (At(grand).left == parent)
                At(grand).left = sibling;
            else
                At(grand).right = sibling;
            At(sibling).parent = grand;
            Free(parent);
            Refit(grand);
        } else {
            m_root = sibling;
            At(sibling).parent = kNull;
            Free(parent);
        }
    }

    // Boxes and heights from index up to the root, balancing on the way.
    void Refit(std::int32_t index) {
        while (index != kNull) {
            index = Balance(index);
            Node& n = At(index);
            n.height = 1 + std::max(At(n.left).height, At(n.right).height);
            n.box = Union(At(n.left).box, At(n.right).box);
            index = n.parent;
        }
    }

    // Rotates the taller grandchild up when a's children differ in height by more than one;
    // returns the node now in a's place.
    std::int32_t Balance(std::int32_t a) {
        Node& A = At(a);
        if (A.left == kNull || A.height < 2) return a;
        const std::int32_t b = A.left, c = A.right;
        const std::int32_t balance = At(c).height - At(b).height;
        if (balance > 1) return RotateUp(a, c, b, false);
        if (balance < -1) return RotateUp(a, b, c, true);
        return a;
    }

    // Lifts child `up` of a (its left when upIsLeft) into a's place; a keeps `other` and the
    // shorter of up's children, up takes a and its taller child.
    std::int32_t RotateUp(std::int32_t a, std::int32_t up, std::int32_t other, bool upIsLeft) {
        Node& A = At(a);
        Node& U = At(up);
        const std::int32_t f = U.left, g = U.right;
        U.left = a;
        U.parent = A.parent;
        A.parent = up;
        if (U.parent != kNull) {
            if (At(U.parent).left == a)
                At(U.parent).left = up;
            else
                At(U.parent).right = up;
        } else {
            m_root = up;
        }
        const bool fTaller = At(f).height > At(g).height;
        const std::int32_t taller = fTaller ? f : g;
        const std::int32_t shorter = fTaller ? g : f;
        U.right = taller;
        if (upIsLeft)
            A.left = shorter;
        else
            A.right = shorter;
        At(shorter).parent = a;
        A.box = Union(At(other).box, At(shorter).box);
        A.height = 1 + std::max(At(other).height, At(shorter).height);
        U.box = Union(A.box, At(taller).box);
        U.height = 1 + std::max(A.height, At(taller).height);
        return up;
    }

    std::vector<Node> m_nodes;
    std::int32_t m_root = kNull;
    std::int32_t m_free = kNull;
};

}  // namespace engine::detail
