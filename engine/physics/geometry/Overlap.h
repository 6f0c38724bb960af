#pragma once
// Whether two shapes share a point. Touching counts as overlapping.
//
// Every pair of primitives is exact (boxes by separating axes, capsules through segment
// distances). Meshes test their triangles against the other shape; two meshes never overlap,
// as concave meshes cannot be tested against each other cheaply and nothing needs it.
#include "engine/physics/geometry/Distance.h"
#include "engine/physics/geometry/WorldShape.h"

namespace engine::geometry {

bool Overlap(const WorldShape& a, const WorldShape& b);
// The same for shapes whose bounds are known to overlap (a broadphase found them): the exact
// test only.
bool OverlapWithinBounds(const WorldShape& a, const WorldShape& b);
// A shape against a sphere, bounds known to overlap.
bool Overlap(const WorldShape& a, const Sphere& b);

// The sphere ones are inline: sphere queries test little else.
inline bool Overlap(const Sphere& a, const Sphere& b) {
    const float r = a.radius + b.radius;
    return (a.center - b.center).sqrMagnitude() <= r * r;
}
inline bool Overlap(const Sphere& a, const Capsule& b) {
    const Vector3 q = ClosestPointOnSegment(a.center, b.a, b.b);
    const float r = a.radius + b.radius;
    return (a.center - q).sqrMagnitude() <= r * r;
}
inline bool Overlap(const Sphere& a, const Box& b) {
    const Vector3 q = ClosestPointOnBox(b, a.center);
    return (a.center - q).sqrMagnitude() <= a.radius * a.radius;
}
bool Overlap(const Capsule& a, const Capsule& b);
bool Overlap(const Capsule& a, const Box& b);
bool Overlap(const Box& a, const Box& b);
bool Overlap(const Triangle& t, const Sphere& s);
bool Overlap(const Triangle& t, const Capsule& c);
bool Overlap(const Triangle& t, const Box& b);

// Visits, in ascending index order, the triangles of a mesh that overlap the primitive; stops
// when visit returns false.
template <class Shape, class Visit>
void ForEachOverlappingTriangle(const MeshInstance& mesh, const Shape& shape, Visit&& visit);

// Local bounds of a world box of a mesh instance (for the mesh's tree).
Aabb LocalQueryBounds(const MeshInstance& mesh, const Aabb& world);

}  // namespace engine::geometry

#include "engine/physics/geometry/Overlap.inl"
