#pragma once
// One collider's shape placed in the world, built from its fields and its object's frame.
//
// Scale rules (the same for every shape):
// - The frame's matrix columns give the world size and direction of each local axis, so lossy,
//   negative (mirrored) and zero scale all come out of one path; skewed frames are squared up.
// - A box scales each half size by its axis; a sphere scales its radius by the largest axis; a
//   capsule scales its height by its own axis and its radius by the larger of the other two.
// - Negative sizes and radii count as their magnitude.
// - A shape with no extent in any direction (all-zero scale, or a zero radius sphere) is empty:
//   it stays valid and touches, overlaps and hits nothing. A shape flat along some axes (a zero
//   size or scale on one axis) is still a real, flat shape.
#include <memory>
#include <variant>

#include "engine/physics/geometry/Shapes.h"
#include "engine/physics/geometry/TriangleMesh.h"

namespace engine::geometry {

// A mesh placed by a matrix. `keepAlive`, when set, owns the mesh, so a collider that swaps its
// mesh never leaves a placed copy pointing at freed triangles.
struct MeshInstance {
    const TriangleMesh* mesh = nullptr;
    std::shared_ptr<const TriangleMesh> keepAlive;
    Matrix4x4 localToWorld = Matrix4x4::identity;
    Matrix4x4 worldToLocal = Matrix4x4::identity;
    bool invertible = true;  // false when some axis is scaled to zero
    float frontSign = 1.0f;  // -1 when mirrored: world winding is reversed
    Aabb bounds;             // world bounds

    Triangle WorldTriangle(int index) const;
};

// A shape squashed to nothing; it only keeps where it is, for ClosestPoint.
struct EmptyShape {
    Vector3 center;
};

using WorldShape = std::variant<EmptyShape, Sphere, Capsule, Box, MeshInstance>;

enum class CapsuleAxis { X = 0, Y = 1, Z = 2 };

WorldShape MakeBox(const ShapeFrame& frame, Vector3 center, Vector3 size);
WorldShape MakeSphere(const ShapeFrame& frame, Vector3 center, float radius);
WorldShape MakeCapsule(const ShapeFrame& frame, Vector3 center, float radius, float height, CapsuleAxis axis);
WorldShape MakeMesh(const ShapeFrame& frame, const TriangleMesh* mesh);
WorldShape MakeMesh(const ShapeFrame& frame, std::shared_ptr<const TriangleMesh> mesh);

bool IsEmpty(const WorldShape& shape);
// World axis-aligned bounds (empty bounds for an empty shape).
Aabb Bounds(const WorldShape& shape);

// World directions and lengths of the frame's local axes, squared up into an orthonormal set.
struct FrameAxes {
    Vector3 axis[3];
    float length[3];
};
FrameAxes AxesOf(const ShapeFrame& frame);

}  // namespace engine::geometry
