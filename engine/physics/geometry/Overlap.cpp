/*
 * Decides whether two placed shapes share a point. A pair of variants first goes through a bounds
 * check, then PairVisitor picks the exact test by type at compile time, swapping the arguments
 * where needed; meshes are reduced to a search for one overlapping triangle. Capsule and sphere
 * tests compare squared distances with squared radii, while box pairs and box-triangle pairs look
 * for a separating axis. The comparisons are arranged so that contact without penetration counts
 * as overlap.
 */
#include "engine/physics/geometry/Overlap.h"

#include "engine/physics/geometry/Distance.h"

namespace engine::geometry {

namespace {

// Projection radius of a box onto a unit or non-unit axis.
float ProjectBox(const Box& b, Vector3 axis) {
    // The result scales with the length of axis, so it may only be compared with projections onto
    // that same unnormalised axis. Half extents (1, 2, 3) in an unrotated box give 4 on the axis
    // (0, 2, 0).
    return b.halfExtents.x * Mathf::Abs(Vector3::Dot(b.axis[0], axis)) +
           b.halfExtents.y * Mathf::Abs(Vector3::Dot(b.axis[1], axis)) +
           b.halfExtents.z * Mathf::Abs(Vector3::Dot(b.axis[2], axis));
}

// One triangle settles the answer, so the callback returns false to end the walk at the first hit.
// shape is only a reference and must outlive the call.
template <class T> struct MeshVersus {
    const T& shape;
    bool operator()(const MeshInstance& m) const {
        bool hit = false;
        ForEachOverlappingTriangle(m, shape, [&](int, const Triangle&) {
            hit = true;
            return false;
        });
        return hit;
    }
};

// The primitive overloads take their arguments in this order.
template <class T> constexpr int Rank() {
    if constexpr (std::is_same_v<T, Sphere>)
        return 0;
    else if constexpr (std::is_same_v<T, Capsule>)
        return 1;
    else
        return 2;
}

// The branches are ordered: empty shapes go first so that they never reach a mesh or primitive
// test. Being if constexpr, only the chosen call is compiled, which spares overloads for the
// reversed orders. A (Box, Sphere) pair has ranks 2 and 0, so it is swapped to call the (Sphere,
// Box) overload.
struct PairVisitor {
    template <class A, class B> bool operator()(const A& a, const B& b) const {
        if constexpr (std::is_same_v<A, EmptyShape> || std::is_same_v<B, EmptyShape>) {
            return false;
        } else if constexpr (std::is_same_v<A, MeshInstance> && std::is_same_v<B, MeshInstance>) {
            return false;
        } else if constexpr (std::is_same_v<A, MeshInstance>) {
            return MeshVersus<B>{b}(a);
        } else if constexpr (std::is_same_v<B, MeshInstance>) {
            return MeshVersus<A>{a}(b);
        } else if constexpr (Rank<A>() <= Rank<B>()) {
            return Overlap(a, b);  // an exact overload, never the variant one
        } else {
            return Overlap(b, a);
        }
    }
};

}  // namespace

// An affine map keeps the box inside the hull of its eight mapped corners, so bounding those
// corners misses nothing, though rotation can make the result larger than needed. The bits of i
// choose the corner: 5 takes max.x, min.y and max.z.
Aabb LocalQueryBounds(const MeshInstance& mesh, const Aabb& world) {
    Aabb local;
    for (int i = 0; i < 8; ++i) {
        const Vector3 corner((i & 1) ? world.max.x : world.min.x, (i & 2) ? world.max.y : world.min.y,
                             (i & 4) ? world.max.z : world.min.z);
        local.Encapsulate(mesh.worldToLocal.MultiplyPoint3x4(corner));
    }
    // Rounding in the inverse must not drop a triangle that touches the query exactly.
    const Vector3 pad = (local.max - local.min) * 1e-5f + Vector3(1e-6f, 1e-6f, 1e-6f);
    // The relative part of pad follows the size of the query, and the constant part still widens a
    // query of zero size.
    local.min -= pad;
    local.max += pad;
    return local;
}

bool Overlap(const WorldShape& a, const WorldShape& b) {
    if (!Bounds(a).Overlaps(Bounds(b))) return false;
    return std::visit(PairVisitor{}, a, b);
}

bool OverlapWithinBounds(const WorldShape& a, const WorldShape& b) { return std::visit(PairVisitor{}, a, b); }

// Calls the visitor directly with the sphere as second argument, so no variant has to be built
// around it.
bool Overlap(const WorldShape& a, const Sphere& b) {
    return std::visit([&b](const auto& shape) { return PairVisitor{}(shape, b); }, a);
}

bool Overlap(const Capsule& a, const Capsule& b) {
    Vector3 c1, c2;
    const float d2 = ClosestPointsSegmentSegment(a.a, a.b, b.a, b.b, c1, c2);
    const float r = a.radius + b.radius;
    return d2 <= r * r;
}

bool Overlap(const Capsule& a, const Box& b) {
    Vector3 s, q;
    // A segment that enters the box has distance 0, which passes even for a radius of 0.
    return ClosestPointsSegmentBox(a.a, a.b, b, s, q) <= a.radius * a.radius;
}

bool Overlap(const Box& a, const Box& b) {
    // Separating axes: the 3 + 3 face normals and the 9 edge cross products. Near-parallel edge
    // pairs give near-zero axes, which only ever fail to separate, so they need no special case.
    const Vector3 t = b.center - a.center;
    for (int i = 0; i < 3; ++i) {
        // The axis is a unit normal of a, so a's own radius is just its half extent. Two aligned
        // boxes with half extent 1 and centres 2 apart give 2 > 1 + 1, which is false: touching
        // does not separate them.
        if (Mathf::Abs(Vector3::Dot(t, a.axis[i])) > At(a.halfExtents, i) + ProjectBox(b, a.axis[i])) return false;
        if (Mathf::Abs(Vector3::Dot(t, b.axis[i])) > ProjectBox(a, b.axis[i]) + At(b.halfExtents, i)) return false;
    }
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            const Vector3 axis = Vector3::Cross(a.axis[i], b.axis[j]);
            if (axis.sqrMagnitude() < 1e-10f) continue;
            // Both sides grow with the length of axis, so the tolerance is scaled by it too. It
            // leans towards overlap when rounding blurs a contact.
            if (Mathf::Abs(Vector3::Dot(t, axis)) >
                ProjectBox(a, axis) + ProjectBox(b, axis) + 1e-6f * axis.magnitude())
                return false;
        }
    }
    return true;
}

bool Overlap(const Triangle& t, const Sphere& s) {
    const Vector3 q = ClosestPointOnTriangle(t, s.center);
    return (q - s.center).sqrMagnitude() <= s.radius * s.radius;
}

bool Overlap(const Triangle& t, const Capsule& c) {
    Vector3 p, q;
    return ClosestPointsSegmentTriangle(c.a, c.b, t, p, q) <= c.radius * c.radius;
}

bool Overlap(const Triangle& tri, const Box& b) {
    // Separating axes in box space: the box's faces, the triangle's normal and the 9 edge cross
    // products.
    const Vector3 v[3] = {ToBoxLocal(b, tri.a), ToBoxLocal(b, tri.b), ToBoxLocal(b, tri.c)};
    const Vector3 h = b.halfExtents;
    // In box space the box spans -h to h on each axis, so the triangle's lowest and highest corner
    // coordinates are enough for the face tests.
    for (int i = 0; i < 3; ++i) {
        const float lo = Mathf::Min({At(v[0], i), At(v[1], i), At(v[2], i)});
        const float hi = Mathf::Max({At(v[0], i), At(v[1], i), At(v[2], i)});
        if (lo > At(h, i) || hi < -At(h, i)) return false;
    }
    const Vector3 e[3] = {v[1] - v[0], v[2] - v[1], v[0] - v[2]};
    auto separates = [&](Vector3 axis) {
        const float scale = axis.magnitude();
        // A triangle without area has no usable normal, and an edge parallel to a box axis gives
        // no cross product. Such an axis proves nothing, so the other axes decide.
        if (scale < 1e-10f) return false;
        const float p0 = Vector3::Dot(v[0], axis), p1 = Vector3::Dot(v[1], axis), p2 = Vector3::Dot(v[2], axis);
        const float r = h.x * Mathf::Abs(axis.x) + h.y * Mathf::Abs(axis.y) + h.z * Mathf::Abs(axis.z);
        return Mathf::Min({p0, p1, p2}) > r + 1e-6f * scale || Mathf::Max({p0, p1, p2}) < -r - 1e-6f * scale;
    };
    if (separates(Vector3::Cross(e[0], e[1]))) return false;
    const Vector3 boxAxes[3] = {Vector3::right, Vector3::up, Vector3::forward};
    for (const Vector3& edge : e)
        for (const Vector3& axis : boxAxes)
            if (separates(Vector3::Cross(edge, axis))) return false;
    return true;
}

}  // namespace engine::geometry
