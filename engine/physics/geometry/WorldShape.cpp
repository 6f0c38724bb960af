/*
 * Turns a collider's local fields and its object's frame into a world-space variant, and measures
 * the world bounds of the result. Boxes, spheres and capsules take their directions and lengths
 * from AxesOf, which squares up a skewed frame; meshes keep the full matrix, so skew survives
 * there. Each Make function replaces a shape without any extent by EmptyShape, so later code tells
 * the two apart by the variant's type rather than by testing sizes.
 */
#include "engine/physics/geometry/WorldShape.h"

#include <algorithm>
#include <cmath>

namespace engine::geometry {

namespace {

bool Finite(float f) { return std::isfinite(f); }

Vector3 Column(const Matrix4x4& m, int i) { return {m(0, i), m(1, i), m(2, i)}; }

}  // namespace

// For columns (2,0,0), (0,0,0), (0,0,-3) and no rotation the lengths are 2, 0, 3 and the order
// becomes X, Z, Y. X gives (1,0,0), Z gives (0,0,-1), and their cross product (0,1,0) fills the
// squashed Y.
FrameAxes AxesOf(const ShapeFrame& frame) {
    FrameAxes out;
    const Vector3 fallback[3] = {frame.rotation * Vector3::right, frame.rotation * Vector3::up,
                                 frame.rotation * Vector3::forward};
    Vector3 dir[3];
    bool present[3];
    for (int i = 0; i < 3; ++i) {
        const Vector3 c = Column(frame.localToWorld, i);
        out.length[i] = c.magnitude();
        // A column too short to divide by, or not finite, borrows the rotation's direction. A tiny
        // finite length is still reported as it is; a non-finite one becomes zero.
        present[i] = out.length[i] > 1e-12f && Finite(out.length[i]);
        dir[i] = present[i] ? c / out.length[i] : fallback[i];
        if (!Finite(out.length[i])) out.length[i] = 0.0f;
    }
    // Gram-Schmidt, present axes first so that a squashed axis takes whatever direction is left
    // over; the third axis is completed by a cross product with its original sense kept.
    int order[3] = {0, 1, 2};
    // Being stable, this keeps X before Y before Z among the present axes, so a present X keeps
    // its direction and the later ones absorb any skew.
    std::stable_partition(order, order + 3, [&](int i) { return present[i]; });
    Vector3 u0 = dir[order[0]].normalized();
    if (u0 == Vector3::zero) u0 = fallback[order[0]];
    Vector3 u1 = dir[order[1]] - u0 * Vector3::Dot(dir[order[1]], u0);
    u1 = u1.normalized();
    // Zero here means the second direction ran along the first, leaving nothing to normalize.
    if (u1 == Vector3::zero) {
        u1 = fallback[order[1]] - u0 * Vector3::Dot(fallback[order[1]], u0);
        u1 = u1.normalized();
        if (u1 == Vector3::zero) {
            // The 0.9 limit picks a world axis well away from u0, so the cross product cannot
            // vanish.
            const Vector3 any = Mathf::Abs(u0.x) < 0.9f ? Vector3::right : Vector3::up;
            u1 = Vector3::Cross(u0, any).normalized();
        }
    }
    Vector3 u2 = Vector3::Cross(u0, u1);
    // A mirrored frame therefore yields a left-handed set instead of losing its mirroring.
    if (Vector3::Dot(u2, dir[order[2]]) < 0.0f) u2 = -u2;
    out.axis[order[0]] = u0;
    out.axis[order[1]] = u1;
    out.axis[order[2]] = u2;
    return out;
}

Triangle MeshInstance::WorldTriangle(int index) const {
    const Triangle t = mesh->GetTriangle(index);
    return {localToWorld.MultiplyPoint3x4(t.a), localToWorld.MultiplyPoint3x4(t.b), localToWorld.MultiplyPoint3x4(t.c)};
}

WorldShape MakeBox(const ShapeFrame& frame, Vector3 center, Vector3 size) {
    const FrameAxes axes = AxesOf(frame);
    Box box;
    box.center = frame.localToWorld.MultiplyPoint3x4(center);
    for (int i = 0; i < 3; ++i) box.axis[i] = axes.axis[i];
    box.halfExtents = Vector3(Mathf::Abs(size.x) * axes.length[0], Mathf::Abs(size.y) * axes.length[1],
                              Mathf::Abs(size.z) * axes.length[2]) *
                      0.5f;
    if (box.halfExtents.x == 0.0f && box.halfExtents.y == 0.0f && box.halfExtents.z == 0.0f)
        return EmptyShape{box.center};
    return box;
}

WorldShape MakeSphere(const ShapeFrame& frame, Vector3 center, float radius) {
    const FrameAxes axes = AxesOf(frame);
    Sphere s;
    s.center = frame.localToWorld.MultiplyPoint3x4(center);
    s.radius = Mathf::Abs(radius) * Mathf::Max({axes.length[0], axes.length[1], axes.length[2]});
    if (!(s.radius > 0.0f)) return EmptyShape{s.center};
    return s;
}

// With axis Y, radius 0.5, height 2 and scale (1,3,2), the radius is 0.5 * 2 = 1, the half height
// 3 and the half segment 2, so the tips lie 3 from the middle.
WorldShape MakeCapsule(const ShapeFrame& frame, Vector3 center, float radius, float height, CapsuleAxis axis) {
    const FrameAxes axes = AxesOf(frame);
    const int k = static_cast<int>(axis);
    const int o1 = (k + 1) % 3, o2 = (k + 2) % 3;
    Capsule c;
    const Vector3 mid = frame.localToWorld.MultiplyPoint3x4(center);
    c.radius = Mathf::Abs(radius) * Mathf::Max(axes.length[o1], axes.length[o2]);
    const float halfHeight = Mathf::Abs(height) * axes.length[k] * 0.5f;
    // A height below the diameter gives a zero segment: a and b coincide and the capsule acts as a
    // sphere.
    const float halfSegment = Mathf::Max(0.0f, halfHeight - c.radius);
    c.a = mid - axes.axis[k] * halfSegment;
    c.b = mid + axes.axis[k] * halfSegment;
    if (!(c.radius > 0.0f) && !(halfSegment > 0.0f)) return EmptyShape{mid};
    return c;
}

// Stores the bare pointer without owning it, so the caller must keep the mesh alive as long as the
// shape.
WorldShape MakeMesh(const ShapeFrame& frame, const TriangleMesh* mesh) {
    if (!mesh || mesh->Empty()) return EmptyShape{frame.localToWorld.GetPosition()};
    MeshInstance m;
    m.mesh = mesh;
    m.localToWorld = frame.localToWorld;
    const float det = frame.localToWorld.determinant();
    m.invertible = Finite(det) && Mathf::Abs(det) > 1e-18f;
    // The zero matrix is only a filler; check invertible before using worldToLocal.
    m.worldToLocal = m.invertible ? frame.localToWorld.inverse() : Matrix4x4::zero;
    m.frontSign = det < 0.0f ? -1.0f : 1.0f;
    const Aabb& local = mesh->LocalBounds();
    // The bits of i choose the corner: 5 takes max x, min y, max z.
    for (int i = 0; i < 8; ++i) {
        const Vector3 corner((i & 1) ? local.max.x : local.min.x, (i & 2) ? local.max.y : local.min.y,
                             (i & 4) ? local.max.z : local.min.z);
        m.bounds.Encapsulate(frame.localToWorld.MultiplyPoint3x4(corner));
    }
    const Vector3 e = m.bounds.Extents();
    if (e.x == 0.0f && e.y == 0.0f && e.z == 0.0f) return EmptyShape{m.bounds.Center()};
    return m;
}

WorldShape MakeMesh(const ShapeFrame& frame, std::shared_ptr<const TriangleMesh> mesh) {
    WorldShape shape = MakeMesh(frame, mesh.get());
    // An empty result has no MeshInstance, so it does not hold on to the mesh.
    if (auto* m = std::get_if<MeshInstance>(&shape)) m->keepAlive = std::move(mesh);
    return shape;
}

bool IsEmpty(const WorldShape& shape) { return std::holds_alternative<EmptyShape>(shape); }

Aabb Bounds(const WorldShape& shape) {
    struct Visitor {
        Aabb operator()(const EmptyShape&) const { return {}; }
        Aabb operator()(const Sphere& s) const {
            return Aabb::FromCenterExtents(s.center, Vector3(s.radius, s.radius, s.radius));
        }
        Aabb operator()(const Capsule& c) const {
            const Vector3 r(c.radius, c.radius, c.radius);
            return {Vector3::Min(c.a, c.b) - r, Vector3::Max(c.a, c.b) + r};
        }
        // Sums each half axis's reach along the world axes. A unit half-extent box turned 45
        // degrees about z reaches 0.707 + 0.707 = 1.414 in x.
        Aabb operator()(const Box& b) const {
            Vector3 e;
            for (int i = 0; i < 3; ++i) {
                const Vector3 a = b.axis[i] * At(b.halfExtents, i);
                e += Vector3(Mathf::Abs(a.x), Mathf::Abs(a.y), Mathf::Abs(a.z));
            }
            return Aabb::FromCenterExtents(b.center, e);
        }
        Aabb operator()(const MeshInstance& m) const { return m.bounds; }
    };
    return std::visit(Visitor{}, shape);
}

}  // namespace engine::geometry
