#pragma once
// A triangle mesh in its own (local) space with a bounding-volume tree over its triangles.
//
// Mesh colliders copy their mesh into one of these when it is assigned, so a later edit of the
// source mesh changes nothing until it is assigned again.
#include <functional>
#include <string>
#include <vector>

#include "engine/physics/geometry/Shapes.h"

namespace engine::geometry {

class TriangleMesh {
public:
    TriangleMesh() = default;

    // Checks the input first: a triangle list must come in threes and name existing vertices,
    // and vertices must be finite. On failure returns false, says why in error and leaves this
    // mesh unchanged.
    bool Assign(std::vector<Vector3> vertices, std::vector<int> triangles, std::string* error = nullptr);

    bool Empty() const { return m_triangles.empty(); }
    int TriangleCount() const { return static_cast<int>(m_triangles.size() / 3); }
    const std::vector<Vector3>& Vertices() const { return m_vertices; }
    const std::vector<int>& Triangles() const { return m_triangles; }
    Triangle GetTriangle(int index) const;
    const Aabb& LocalBounds() const { return m_nodes.empty() ? m_empty : m_nodes[0].bounds; }

    // Nearest front-facing hit (or any-facing with hitBackfaces) of a local ray origin + t dir,
    // 0 <= t <= maxT, where dir need not be unit length. Facing is judged in local space, which
    // keeps the outside of a mirrored instance its outside.
    bool Raycast(Vector3 origin, Vector3 dir, float maxT, bool hitBackfaces, float& t, int& triangle) const;

    // Calls visit(triangleIndex) for every triangle whose bounds overlap box (ascending order
    // is not promised; callers that need an order sort).
    void Query(const Aabb& box, const std::function<void(int)>& visit) const;

private:
    struct Node {
        Aabb bounds;
        int left = -1;  // children; -1 for a leaf
        int right = -1;
        int first = 0;  // leaf: range in m_order
        int count = 0;
    };
    int Build(int first, int count, std::vector<Aabb>& triBounds);

    std::vector<Vector3> m_vertices;
    std::vector<int> m_triangles;
    std::vector<int> m_order;  // triangle indices, grouped by leaf
    std::vector<Node> m_nodes;
    Aabb m_empty;
};

}  // namespace engine::geometry
