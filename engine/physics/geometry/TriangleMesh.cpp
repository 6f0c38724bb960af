/*
 * Stores an indexed triangle mesh and a binary tree of bounding boxes over it, so that ray casts
 * and box queries can skip most triangles of a large mesh. Assign checks the input, takes it over
 * and calls Build, which recursively splits m_order into ranges owned by the leaves. m_triangles
 * itself is never reordered, so the indices reported by Raycast and Query are those of the
 * assigned list. Both walk the tree from node 0 with a local stack and change no member.
 */
#include "engine/physics/geometry/TriangleMesh.h"

#include <algorithm>
#include <cmath>

namespace engine::geometry {

namespace {

constexpr int kLeafSize = 4;

bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

// All checks run before any member changes, so a rejected mesh leaves the former one in place. On
// success error is not written.
bool TriangleMesh::Assign(std::vector<Vector3> vertices, std::vector<int> triangles, std::string* error) {
    auto fail = [&](std::string why) {
        if (error) *error = std::move(why);
        return false;
    };
    if (triangles.size() % 3 != 0)
        return fail("triangle list has " + std::to_string(triangles.size()) + " indices, not a multiple of 3");
    for (std::size_t i = 0; i < triangles.size(); ++i)
        if (triangles[i] < 0 || static_cast<std::size_t>(triangles[i]) >= vertices.size())
            return fail("triangle index " + std::to_string(triangles[i]) + " at " + std::to_string(i) +
                        " is outside the " + std::to_string(vertices.size()) + " vertices");
    // Vertices that no triangle uses are checked too. A NaN would also break the ordering that
    // Build needs for its split.
    for (std::size_t i = 0; i < vertices.size(); ++i)
        if (!Finite(vertices[i])) return fail("vertex " + std::to_string(i) + " is not finite");

    m_vertices = std::move(vertices);
    m_triangles = std::move(triangles);
    m_nodes.clear();
    const int count = TriangleCount();
    m_order.resize(count);
    // Indexed by triangle number, not by position in m_order, so it stays valid while Build
    // permutes the order.
    std::vector<Aabb> triBounds(count);
    for (int i = 0; i < count; ++i) {
        m_order[i] = i;
        const Triangle t = GetTriangle(i);
        Aabb& b = triBounds[i];
        b.Encapsulate(t.a);
        b.Encapsulate(t.b);
        b.Encapsulate(t.c);
    }
    if (count > 0) {
        // This is only an estimate: 100 triangles reserve 52 nodes, but halving down to leaves of
        // 3 or 4 makes 32 leaves and 63 nodes.
        m_nodes.reserve(2 * count / kLeafSize + 2);
        Build(0, count, triBounds);
    }
    return true;
}

Triangle TriangleMesh::GetTriangle(int index) const {
    const int i = index * 3;
    return {m_vertices[m_triangles[i]], m_vertices[m_triangles[i + 1]], m_vertices[m_triangles[i + 2]]};
}

// Builds the subtree for positions first to first + count - 1 of m_order and returns its node
// index. The node is appended before its children, which makes the root node 0. It is addressed by
// index throughout, since the recursive calls may reallocate m_nodes and would invalidate a
// reference.
int TriangleMesh::Build(int first, int count, std::vector<Aabb>& triBounds) {
    const int index = static_cast<int>(m_nodes.size());
    m_nodes.push_back({});
    Aabb bounds;
    for (int i = first; i < first + count; ++i) bounds.Encapsulate(triBounds[m_order[i]]);
    m_nodes[index].bounds = bounds;
    // A leaf sets only its range; the walks recognise it by a negative left.
    if (count <= kLeafSize) {
        m_nodes[index].first = first;
        m_nodes[index].count = count;
        return index;
    }
    // Median split along the longest axis of the triangle centres: balanced, and stable input
    // order gives the same tree every time.
    Aabb centres;
    for (int i = first; i < first + count; ++i) centres.Encapsulate(triBounds[m_order[i]].Center());
    const Vector3 size = centres.max - centres.min;
    const int axis = size.x >= size.y && size.x >= size.z ? 0 : (size.y >= size.z ? 1 : 2);
    const int half = count / 2;
    auto begin = m_order.begin() + first;
    // Only the split is needed, not a full sort. Comparing triangle numbers on equal centres
    // settles which triangles go to which half, and splitting by count ends the recursion even
    // when all centres coincide.
    std::nth_element(begin, begin + half, begin + count, [&](int a, int b) {
        const float ca = At(triBounds[a].Center(), axis);
        const float cb = At(triBounds[b].Center(), axis);
        return ca < cb || (ca == cb && a < b);
    });
    const int left = Build(first, half, triBounds);
    const int right = Build(first + half, count - half, triBounds);
    m_nodes[index].left = left;
    m_nodes[index].right = right;
    return index;
}

bool TriangleMesh::Raycast(Vector3 origin, Vector3 dir, float maxT, bool hitBackfaces, float& t, int& triangle) const {
    if (m_nodes.empty()) return false;
    // A zero component becomes an infinity, which RayTouches copes with. dir need not be unit
    // length; t is measured in multiples of it.
    const Vector3 invDir(1.0f / dir.x, 1.0f / dir.y, 1.0f / dir.z);
    float best = maxT;
    int bestTri = -1;
    // Each level halves the triangle count and adds at most one waiting entry, so even the largest
    // int count, at some thirty levels, stays well below 64.
    int stack[64];
    int top = 0;
    stack[top++] = 0;
    while (top > 0) {
        const Node& node = m_nodes[stack[--top]];
        // best shrinks with each hit, so boxes that start beyond it are skipped. A box starting
        // exactly at best is still opened, which the tie rule below relies on.
        if (!node.bounds.RayTouches(origin, invDir, best)) continue;
        if (node.left < 0) {
            for (int i = node.first; i < node.first + node.count; ++i) {
                const int tri = m_order[i];
                const Triangle tr = GetTriangle(tri);
                const Vector3 e1 = tr.b - tr.a, e2 = tr.c - tr.a;
                const Vector3 p = Vector3::Cross(dir, e2);
                const float det = Vector3::Dot(e1, p);
                // det = -Dot(dir, Cross(e1, e2)): positive when the ray meets the front side.
                if (!hitBackfaces && det <= 0.0f) continue;
                // Needed when hitBackfaces skips the facing test: an edge-on or zero-area triangle
                // would divide by zero.
                if (det == 0.0f || !std::isfinite(det)) continue;
                const float inv = 1.0f / det;
                const Vector3 s = origin - tr.a;
                const float u = Vector3::Dot(s, p) * inv;
                if (u < 0.0f || u > 1.0f) continue;
                const Vector3 q = Vector3::Cross(s, e1);
                const float v = Vector3::Dot(dir, q) * inv;
                if (v < 0.0f || u + v > 1.0f) continue;
                const float hitT = Vector3::Dot(e2, q) * inv;
                // Equal distances keep the lower triangle index, whatever the tree order.
                if (hitT >= 0.0f &&
                    (hitT < best || (hitT == best && bestTri >= 0 && tri < bestTri) || (hitT == best && bestTri < 0))) {
                    best = hitT;
                    bestTri = tri;
                }
            }
        } else if (top + 2 <= 64) {
            stack[top++] = node.left;
            stack[top++] = node.right;
        }
    }
    // A miss leaves t and triangle as the caller set them.
    if (bestTri < 0) return false;
    t = best;
    triangle = bestTri;
    return true;
}

// Reports candidates, not exact overlaps: each triangle of a touched leaf is visited once, even if
// its own bounds miss the box. They arrive in tree order, not by ascending index, and visit cannot
// stop the walk.
void TriangleMesh::Query(const Aabb& box, const std::function<void(int)>& visit) const {
    if (m_nodes.empty()) return;
    int stack[64];
    int top = 0;
    stack[top++] = 0;
    while (top > 0) {
        const Node& node = m_nodes[stack[--top]];
        if (!node.bounds.Overlaps(box)) continue;
        if (node.left < 0) {
            for (int i = node.first; i < node.first + node.count; ++i) visit(m_order[i]);
        } else if (top + 2 <= 64) {
            stack[top++] = node.left;
            stack[top++] = node.right;
        }
    }
}

}  // namespace engine::geometry
