/*
 * Holds a triangle mesh through a shared pointer and hands it to the shape builder with the frame
 * it is given. Replacing or clearing the mesh swaps the pointer and then reports a shape change.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/assets/FieldVisitor.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// One empty mesh serves all colliders without data, so m_mesh is never null and mesh() can
// dereference it unchecked.
const std::shared_ptr<const geometry::TriangleMesh>& EmptyMesh() {
    static const std::shared_ptr<const geometry::TriangleMesh> empty = std::make_shared<geometry::TriangleMesh>();
    return empty;
}

}  // namespace

MeshCollider::MeshCollider() : m_mesh(EmptyMesh()) {}

MeshCollider::MeshCollider(const MeshCollider& other)
    : Collider(other), m_mesh(other.m_mesh), m_Convex(other.m_Convex) {}

bool MeshCollider::SetMesh(std::span<const Vector3> vertices, std::span<const int> triangles) {
    auto mesh = std::make_shared<geometry::TriangleMesh>();
    std::string error;
    // The data goes into a fresh mesh, so a refusal leaves the current one in place, and copies
    // sharing the old mesh are unaffected by success.
    if (!mesh->Assign(std::vector<Vector3>(vertices.begin(), vertices.end()),
                      std::vector<int>(triangles.begin(), triangles.end()), &error)) {
        Log::Error("[Physics] MeshCollider refused the mesh: " + error, this);
        return false;
    }
    m_mesh = std::move(mesh);
    ShapeChanged();
    return true;
}

void MeshCollider::ClearMesh() {
    m_mesh = EmptyMesh();
    ShapeChanged();
}

geometry::WorldShape MeshCollider::BuildShape(const geometry::ShapeFrame& frame) const {
    return geometry::MakeMesh(frame, m_mesh);
}

void MeshCollider::VisitFields(FieldVisitor& v) {
    Collider::VisitFields(v);
    v("m_Convex", m_Convex);
}

}  // namespace engine
