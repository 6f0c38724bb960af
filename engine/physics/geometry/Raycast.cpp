/*
 * Casts rays against placed shapes and finds the shape point nearest to a given point, dispatching
 * on the variant's type. Each primitive cast rejects a start inside the solid, solves for the
 * entry distance, checks it against maxDistance and only then writes the hit through Fill. A mesh
 * cast goes through the mesh's tree in local space, or over its world triangles when the matrix
 * has no inverse. On a miss, hit is left untouched in every path. Distances are world distances
 * only because the ray direction is unit length.
 */
#include "engine/physics/geometry/Raycast.h"

#include <cmath>

#include "engine/physics/geometry/Distance.h"

namespace engine::geometry {

namespace {

// Smallest t >= 0 where the ray reaches the sphere, assuming the origin is outside it.
bool RaySphereT(Vector3 center, float radius, const Ray3& ray, float& t) {
    // With a unit direction, the hit solves t*t + 2*b*t + c = 0. From (-3,0,0) along +x towards a
    // unit sphere at the origin, b = -3 and c = 8, so disc = 1 and t = 3 - 1 = 2.
    const Vector3 m = ray.origin - center;
    const float b = Vector3::Dot(m, ray.direction);
    const float c = Vector3::Dot(m, m) - radius * radius;
    // Outside the sphere and heading away from its centre, both roots would be negative.
    if (c > 0.0f && b > 0.0f) return false;
    const float disc = b * b - c;
    if (disc < 0.0f) return false;
    t = -b - Mathf::Sqrt(disc);
    // For a start on the surface the root can come out negative, so the hit is placed at the
    // origin of the ray.
    if (t < 0.0f) t = 0.0f;
    return true;
}

void Fill(RayHitInfo& hit, const Ray3& ray, float t, Vector3 normal) {
    hit.distance = t;
    hit.point = ray.origin + ray.direction * t;
    hit.normal = normal;
    hit.triangleIndex = -1;
}

}  // namespace

bool Raycast(const Sphere& s, const Ray3& ray, float maxDistance, RayHitInfo& hit) {
    if ((ray.origin - s.center).sqrMagnitude() < s.radius * s.radius) return false;
    float t;
    if (!RaySphereT(s.center, s.radius, ray, t) || t > maxDistance) return false;
    const Vector3 p = ray.origin + ray.direction * t;
    Fill(hit, ray, t, ((p - s.center) / s.radius).normalized());
    return true;
}

bool Raycast(const Capsule& c, const Ray3& ray, float maxDistance, RayHitInfo& hit) {
    // Testing against the nearest axis point covers caps and side at once. It also guarantees that
    // the origin is outside both cap spheres, as RaySphereT requires.
    const Vector3 onAxis = ClosestPointOnSegment(ray.origin, c.a, c.b);
    if ((ray.origin - onAxis).sqrMagnitude() < c.radius * c.radius) return false;
    float best = Mathf::Infinity;
    Vector3 normal;
    for (Vector3 cap : {c.a, c.b}) {
        float t;
        // Whole spheres are tested, including the halves buried in the capsule. A ray from outside
        // must cross the real surface before reaching a buried half, so taking the smallest t
        // discards those.
        if (RaySphereT(cap, c.radius, ray, t) && t < best) {
            best = t;
            normal = (ray.origin + ray.direction * t - cap).normalized();
        }
    }
    const Vector3 axis = c.b - c.a;
    const float len = axis.magnitude();
    if (len > 0.0f) {
        // The side: |perpendicular part of (m + t d)|^2 = r^2 with the foot inside the segment.
        const Vector3 u = axis / len;
        const Vector3 m = ray.origin - c.a;
        // Removing the part along u turns the side into a circle problem in the plane across the
        // axis. A ray parallel to the axis leaves qa at 0 and can hit only the caps.
        const Vector3 dp = ray.direction - u * Vector3::Dot(ray.direction, u);
        const Vector3 mp = m - u * Vector3::Dot(m, u);
        const float qa = Vector3::Dot(dp, dp);
        const float qb = Vector3::Dot(mp, dp);
        const float qc = Vector3::Dot(mp, mp) - c.radius * c.radius;
        const float disc = qb * qb - qa * qc;
        // From inside the infinite cylinder (beyond an end) only the caps can be reached.
        if (qa > 0.0f && qc >= 0.0f && disc >= 0.0f) {
            // For a capsule from (0,0,0) to (0,4,0) with radius 1 and a ray from (-3,2,0) along
            // +x, qa = 1, qb = -3 and qc = 8, so t = 2 and s = 2, which lies on the side.
            const float t = (-qb - Mathf::Sqrt(disc)) / qa;
            const float s = Vector3::Dot(m + ray.direction * t, u);
            if (t >= 0.0f && s >= 0.0f && s <= len && t < best) {
                best = t;
                normal = (mp + dp * t).normalized();
            }
        }
    }
    // The explicit test for infinity is needed because maxDistance may itself be infinite, and
    // then a miss would pass the comparison.
    if (best == Mathf::Infinity || !(best <= maxDistance)) return false;
    Fill(hit, ray, best, normal);
    return true;
}

bool Raycast(const Box& b, const Ray3& ray, float maxDistance, RayHitInfo& hit) {
    const Vector3 o = ToBoxLocal(b, ray.origin);
    // The direction is rotated but not shifted by the centre. The axes are orthonormal, so its
    // length and the meaning of t are kept.
    const Vector3 d(Vector3::Dot(ray.direction, b.axis[0]), Vector3::Dot(ray.direction, b.axis[1]),
                    Vector3::Dot(ray.direction, b.axis[2]));
    float tmin = Mathf::NegativeInfinity, tmax = Mathf::Infinity;
    int face = -1;
    float faceSign = 1.0f;
    for (int i = 0; i < 3; ++i) {
        const float h = At(b.halfExtents, i);
        // A ray parallel to a slab never crosses its planes: it is either between them for its
        // whole length or misses the box.
        if (Mathf::Abs(At(d, i)) < 1e-12f) {
            if (At(o, i) < -h || At(o, i) > h) return false;
            continue;
        }
        float t1 = (-h - At(o, i)) / At(d, i);
        float t2 = (h - At(o, i)) / At(d, i);
        // Moving up an axis enters through its -h face (and the order decides it for flat boxes).
        const float sign = At(d, i) > 0.0f ? -1.0f : 1.0f;
        if (t1 > t2) std::swap(t1, t2);
        // The last slab entered is where the ray meets the box. The strict comparison gives a ray
        // through an edge the face of the lower axis index.
        if (t1 > tmin) {
            tmin = t1;
            face = i;
            faceSign = sign;
        }
        if (t2 < tmax) tmax = t2;
        if (tmin > tmax) return false;
    }
    // tmin < 0: every slab was entered before the origin, so the ray starts inside.
    if (face < 0 || tmin < 0.0f || tmin > maxDistance) return false;
    Fill(hit, ray, tmin, b.axis[face] * faceSign);
    return true;
}

bool Raycast(const MeshInstance& m, const Ray3& ray, float maxDistance, bool hitBackfaces, RayHitInfo& hit) {
    float t = 0.0f;
    int tri = -1;
    if (m.invertible) {
        const Vector3 o = m.worldToLocal.MultiplyPoint3x4(ray.origin);
        const Vector3 d = m.worldToLocal.MultiplyVector(ray.direction);
        // The local direction is not unit length, but the parameter t means the same point in
        // both spaces, so it is the world distance.
        if (!m.mesh->Raycast(o, d, maxDistance, hitBackfaces, t, tri)) return false;
    } else {
        // Without an inverse there is no local ray, so every world triangle is tested in index
        // order. Together with the comparison below this keeps the lowest index on ties, and
        // accepts a first hit at exactly maxDistance.
        float best = maxDistance;
        for (int i = 0; i < m.mesh->TriangleCount(); ++i) {
            const Triangle w = m.WorldTriangle(i);
            const Vector3 e1 = w.b - w.a, e2 = w.c - w.a;
            const Vector3 p = Vector3::Cross(ray.direction, e2);
            const float det = Vector3::Dot(e1, p);
            // Facing is judged on world triangles here, so frontSign has to correct it for
            // mirrored instances; the local path needs no correction.
            if (det == 0.0f || (!hitBackfaces && det * m.frontSign <= 0.0f)) continue;
            const float inv = 1.0f / det;
            const Vector3 s = ray.origin - w.a;
            const float u = Vector3::Dot(s, p) * inv;
            if (u < 0.0f || u > 1.0f) continue;
            const Vector3 q = Vector3::Cross(s, e1);
            const float v = Vector3::Dot(ray.direction, q) * inv;
            if (v < 0.0f || u + v > 1.0f) continue;
            const float ht = Vector3::Dot(e2, q) * inv;
            if (ht >= 0.0f && (ht < best || (tri < 0 && ht == best))) {
                best = ht;
                tri = i;
            }
        }
        if (tri < 0) return false;
        t = best;
    }
    const Triangle w = m.WorldTriangle(tri);
    // The normal points out of the front side even when hitBackfaces let the ray hit the back; it
    // is not turned towards the ray.
    const Vector3 n = (Vector3::Cross(w.b - w.a, w.c - w.a) * m.frontSign).normalized();
    Fill(hit, ray, t, n);
    // Must follow Fill, which resets the index to -1.
    hit.triangleIndex = tri;
    return true;
}

bool Raycast(const WorldShape& shape, const Ray3& ray, float maxDistance, bool hitBackfaces, RayHitInfo& hit) {
    struct Visitor {
        const Ray3& ray;
        float maxDistance;
        bool hitBackfaces;
        RayHitInfo& hit;
        bool operator()(const EmptyShape&) const { return false; }
        bool operator()(const MeshInstance& m) const { return Raycast(m, ray, maxDistance, hitBackfaces, hit); }
        bool operator()(const Sphere& s) const { return Raycast(s, ray, maxDistance, hit); }
        bool operator()(const Capsule& c) const { return Raycast(c, ray, maxDistance, hit); }
        bool operator()(const Box& b) const { return Raycast(b, ray, maxDistance, hit); }
    };
    return std::visit(Visitor{ray, maxDistance, hitBackfaces, hit}, shape);
}

Vector3 ClosestPoint(const WorldShape& shape, Vector3 p) {
    struct Visitor {
        Vector3 p;
        Vector3 operator()(const EmptyShape& e) const { return e.center; }
        Vector3 operator()(const Sphere& s) const {
            const Vector3 d = p - s.center;
            // Returning here also covers p at the centre, so the division below never meets a zero
            // length.
            if (d.sqrMagnitude() <= s.radius * s.radius) return p;
            return s.center + d * (s.radius / d.magnitude());
        }
        Vector3 operator()(const Capsule& c) const {
            const Vector3 q = ClosestPointOnSegment(p, c.a, c.b);
            const Vector3 d = p - q;
            if (d.sqrMagnitude() <= c.radius * c.radius) return p;
            return q + d * (c.radius / d.magnitude());
        }
        Vector3 operator()(const Box& b) const { return ClosestPointOnBox(b, p); }
        Vector3 operator()(const MeshInstance& m) const {
            // A mesh without triangles answers with p itself. Otherwise every triangle is examined
            // without the tree, so the cost grows with the triangle count.
            Vector3 best = p;
            float bestD = Mathf::Infinity;
            for (int i = 0; i < m.mesh->TriangleCount(); ++i) {
                const Vector3 q = ClosestPointOnTriangle(m.WorldTriangle(i), p);
                const float d = (q - p).sqrMagnitude();
                if (d < bestD) {
                    bestD = d;
                    best = q;
                }
            }
            return best;
        }
    };
    return std::visit(Visitor{p}, shape);
}

}  // namespace engine::geometry
