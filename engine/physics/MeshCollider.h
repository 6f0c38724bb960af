#pragma once
// A triangle mesh, for ray casts and overlaps (two mesh colliders never touch each other).
//
// The collider keeps its own copy of the mesh: assigning copies it, and an edit of the source
// mesh changes nothing until it is assigned again (the marching grids re-assign after each
// re-mesh). A bad mesh (index count not a multiple of 3, an index outside the vertices, a vertex
// that is not finite) is refused with an error and the previous mesh stays. Triangles are hit
// from their front (Cross(b - a, c - a) side) only, unless Physics::queriesHitBackfaces.
#include <memory>
#include <span>

#include "engine/physics/Collider.h"
#include "engine/physics/geometry/TriangleMesh.h"

namespace engine {

class MeshCollider : public Collider {
public:
    MeshCollider();
    MeshCollider(const MeshCollider& other);

    // Copies the mesh. False (with an error logged) when the data is refused.
    bool SetMesh(std::span<const Vector3> vertices, std::span<const int> triangles);
    void ClearMesh();
    const geometry::TriangleMesh& mesh() const { return *m_mesh; }

    // Stored for content; contacts and queries always use the triangles themselves.
    bool convex() const { return m_Convex; }
    void SetConvex(bool value) { m_Convex = value; }

    void VisitFields(FieldVisitor& v);
    geometry::WorldShape BuildShape(const geometry::ShapeFrame& frame) const override;

private:
    // Shared between copies until one of them assigns a new mesh (the data is immutable).
    std::shared_ptr<const geometry::TriangleMesh> m_mesh;
    bool m_Convex = false;
};

}  // namespace engine
