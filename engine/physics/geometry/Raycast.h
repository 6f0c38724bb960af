#pragma once
// Ray casts and closest points against placed shapes.
//
// A ray that starts inside a solid shape (sphere, capsule, box) does not hit it, as in the
// engine the game was tuned with; a flat box has no inside and is hit from either side. Mesh
// triangles are one-sided unless hitBackfaces: their front is the side from which the corners
// run clockwise (Cross(b - a, c - a) points out), mirrored instances keeping their outside.
#include "engine/physics/geometry/WorldShape.h"

namespace engine::geometry {

// ray.direction must be unit length; maxDistance may be infinite.
bool Raycast(const WorldShape& shape, const Ray3& ray, float maxDistance, bool hitBackfaces, RayHitInfo& hit);

bool Raycast(const Sphere& s, const Ray3& ray, float maxDistance, RayHitInfo& hit);
bool Raycast(const Capsule& c, const Ray3& ray, float maxDistance, RayHitInfo& hit);
bool Raycast(const Box& b, const Ray3& ray, float maxDistance, RayHitInfo& hit);
bool Raycast(const MeshInstance& m, const Ray3& ray, float maxDistance, bool hitBackfaces, RayHitInfo& hit);

// The point of the shape nearest to p: p itself when inside a solid shape; on the surface of a
// mesh; the centre of an empty shape.
Vector3 ClosestPoint(const WorldShape& shape, Vector3 p);

}  // namespace engine::geometry
