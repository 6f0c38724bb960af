/*
 * Turns a pair of overlapping shapes into contact points by picking a routine for the pair's types
 * and appending what it finds to the caller's vector. The overlap test runs first, then the
 * variant visit selects a direct routine or, for a reversed pair, runs the direct one with the
 * arguments swapped and turns the new normals round. Rounded shapes are reduced to spheres at
 * their closest points, while boxes go through a separating axis search followed by face clipping
 * or an edge pair. Since the vector may already hold contacts, routines that count or alter their
 * own results first remember its size.
 */
#include "engine/physics/geometry/Contacts.h"

#include "engine/physics/geometry/Distance.h"
#include "engine/physics/geometry/Overlap.h"

namespace engine::geometry {

namespace {

using Out = std::vector<ContactData>;

// Nothing perpendicular is computed: the fallback comes back unchanged, and only a zero one is
// replaced by up, as a zero normal would give the contact no direction.
Vector3 AnyPerpendicularUp(Vector3 fallback) { return fallback == Vector3::zero ? Vector3::up : fallback; }

// Also serves capsules and triangles, whose closest points are passed as centres, with radius 0
// for a triangle. The fallback normal matters only when the centres coincide and their difference
// has no usable direction.
void SphereSphere(Vector3 ca, float ra, Vector3 cb, float rb, Out& out, Vector3 fallbackNormal = Vector3::up) {
    const Vector3 d = ca - cb;
    const float dist = d.magnitude();
    const Vector3 n = dist > 1e-6f ? d / dist : AnyPerpendicularUp(fallbackNormal);
    const float sep = dist - ra - rb;
    if (sep > 0.0f) return;
    // Halfway between the surfaces: with both radii 1 and centres 1.5 apart, sep is -0.5 and the
    // point lies 0.75 from cb, between a's surface at 0.5 and b's at 1.
    out.push_back({cb + n * (rb + sep * 0.5f), n, sep});
}

// A sphere (as a) against a box (as b).
void SphereBox(Vector3 c, float r, const Box& b, Out& out) {
    const Vector3 q = ClosestPointOnBox(b, c);
    const Vector3 d = c - q;
    const float dist = d.magnitude();
    if (dist > 1e-6f) {
        if (dist > r) return;
        const Vector3 n = d / dist;
        out.push_back({(q + c - n * r) * 0.5f, n, dist - r});
        return;
    }
    // The centre is inside: leave through the nearest face.
    const Vector3 l = ToBoxLocal(b, c);
    // The face with the least distance left to it wins; on a tie the lower axis is kept.
    int k = 0;
    float depth = Mathf::Infinity;
    for (int i = 0; i < 3; ++i) {
        const float di = At(b.halfExtents, i) - Mathf::Abs(At(l, i));
        if (di < depth) {
            depth = di;
            k = i;
        }
    }
    const Vector3 n = b.axis[k] * (At(l, k) < 0.0f ? -1.0f : 1.0f);
    const Vector3 face = c + n * depth;
    // The sphere must travel depth to bring its centre to the face and r more to clear it. With
    // half size 2, local coordinate 1.5 and radius 1, depth is 0.5 and separation -1.5.
    out.push_back({(face + c - n * r) * 0.5f, n, -depth - r});
}

// Testing both end spheres first gives a capsule lying along a face two points, one under each
// end. The closest point of the segment is tried only when neither end touches, as when the middle
// crosses a box edge. Equal ends are tested once to avoid a duplicate contact.
void CapsuleBox(const Capsule& a, const Box& b, Out& out) {
    const std::size_t before = out.size();
    SphereBox(a.a, a.radius, b, out);
    if (!(a.a == a.b)) SphereBox(a.b, a.radius, b, out);
    if (out.size() != before) return;
    Vector3 s, q;
    if (ClosestPointsSegmentBox(a.a, a.b, b, s, q) <= a.radius * a.radius) SphereBox(s, a.radius, b, out);
}

// Clips the face of inc most opposed to n against the face of ref whose outward normal is n
// (axis k of ref, sense s). Points are reported with their normal pointing along n.
void ClipFaces(const Box& ref, int k, float s, const Box& inc, std::vector<ContactData>& pts) {
    const Vector3 n = ref.axis[k] * s;
    int incAxis = 0;
    float most = 0.0f;
    for (int i = 0; i < 3; ++i) {
        const float d = Mathf::Abs(Vector3::Dot(inc.axis[i], n));
        if (d > most) {
            most = d;
            incAxis = i;
        }
    }
    // Picks the face whose outward normal points against n: if the axis has dot 0.9 with n, the
    // sense is -1 and the face normal has dot -0.9.
    const float incSense = Vector3::Dot(inc.axis[incAxis], n) > 0.0f ? -1.0f : 1.0f;
    const int u = (incAxis + 1) % 3, v = (incAxis + 2) % 3;
    const Vector3 fc = inc.center + inc.axis[incAxis] * (incSense * At(inc.halfExtents, incAxis));
    const Vector3 du = inc.axis[u] * At(inc.halfExtents, u), dv = inc.axis[v] * At(inc.halfExtents, v);
    // The corners go round the face in order, because the clipping below treats neighbours in the
    // list as polygon edges.
    std::vector<Vector3> poly = {fc + du + dv, fc - du + dv, fc - du - dv, fc + du - dv};

    // Side planes of the reference face: |Dot(p - centre, axis)| <= half size.
    const int r1 = (k + 1) % 3, r2 = (k + 2) % 3;
    // Each pass cuts the polygon by one plane and hands the result to the next. A cut adds at most
    // one corner to a convex polygon, so four corners and four planes give at most eight.
    for (int side : {r1, r2}) {
        for (float sense : {1.0f, -1.0f}) {
            const Vector3 pn = ref.axis[side] * sense;
            const float off = Vector3::Dot(ref.center, pn) + At(ref.halfExtents, side);
            std::vector<Vector3> next;
            for (std::size_t i = 0; i < poly.size(); ++i) {
                const Vector3 p = poly[i], q = poly[(i + 1) % poly.size()];
                const float dp = Vector3::Dot(p, pn) - off, dq = Vector3::Dot(q, pn) - off;
                if (dp <= 0.0f) next.push_back(p);
                // Strict signs on both sides keep a corner lying on the plane from being added
                // twice. For dp = -1 and dq = 3 the crossing is at -1 / -4 = 0.25 of the way from
                // p to q.
                if ((dp < 0.0f && dq > 0.0f) || (dp > 0.0f && dq < 0.0f))
                    next.push_back(p + (q - p) * (dp / (dp - dq)));
            }
            poly.swap(next);
            if (poly.empty()) return;
        }
    }
    const float faceOff = Vector3::Dot(ref.center, n) + At(ref.halfExtents, k);
    for (const Vector3& p : poly) {
        const float depth = Vector3::Dot(p, n) - faceOff;  // <= 0 below the reference face
        if (depth > 0.0f) continue;
        // Moves the point half its depth back towards the reference face: at depth -0.4 it shifts
        // 0.2 along n.
        pts.push_back({p - n * (depth * 0.5f), n, depth});
    }
}

// Looks for the axis of least overlap among six face normals and up to nine edge cross products; a
// negative overlap on one of them separates the boxes and ends the search. Past that search, at
// least one contact is appended.
void BoxBox(const Box& a, const Box& b, Out& out) {
    const Vector3 t = a.center - b.center;  // from b to a
    // Half the length of the box's shadow on a unit axis. Two shadows of half length 1 with
    // centres 1.5 apart along the axis overlap by 1 + 1 - 1.5 = 0.5.
    auto project = [](const Box& x, Vector3 axis) {
        return x.halfExtents.x * Mathf::Abs(Vector3::Dot(x.axis[0], axis)) +
               x.halfExtents.y * Mathf::Abs(Vector3::Dot(x.axis[1], axis)) +
               x.halfExtents.z * Mathf::Abs(Vector3::Dot(x.axis[2], axis));
    };
    float best = Mathf::Infinity;
    int kind = -1;  // 0: face of a, 1: face of b, 2: edges
    int bi = 0, bj = 0;
    Vector3 bestAxis;
    for (int i = 0; i < 3; ++i) {
        for (int which = 0; which < 2; ++which) {
            const Vector3 axis = which == 0 ? a.axis[i] : b.axis[i];
            const float overlap = project(a, axis) + project(b, axis) - Mathf::Abs(Vector3::Dot(t, axis));
            if (overlap < 0.0f) return;
            if (overlap < best) {
                best = overlap;
                kind = which;
                bi = i;
                bestAxis = axis;
            }
        }
    }
    // Kept apart from best, which edge axes go on lowering, so that each edge is measured against
    // the best face. With a face overlap of 1, an edge needs less than 0.94999.
    const float faceBest = best;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            Vector3 axis = Vector3::Cross(a.axis[i], b.axis[j]);
            const float len = axis.magnitude();
            // Nearly parallel edges have a cross product too short to give a reliable direction.
            // Longer ones are normalised so that their overlaps compare with the face overlaps as
            // distances.
            if (len < 1e-4f) continue;
            axis = axis / len;
            const float overlap = project(a, axis) + project(b, axis) - Mathf::Abs(Vector3::Dot(t, axis));
            if (overlap < 0.0f) return;
            // Faces win ties: an edge axis must be clearly shallower to be the contact.
            if (overlap < best && overlap < faceBest * 0.95f - 1e-5f) {
                best = overlap;
                kind = 2;
                bi = i;
                bj = j;
                bestAxis = axis;
            }
        }
    }
    Vector3 n = bestAxis;
    if (Vector3::Dot(n, t) < 0.0f) n = -n;  // from b to a
    const std::size_t before = out.size();
    if (kind == 0) {
        // a's face towards b is the reference; its normal is -n.
        ClipFaces(a, bi, Vector3::Dot(a.axis[bi], n) > 0.0f ? -1.0f : 1.0f, b, out);
        // Only the direction changes, since midpoints and depths hold for either orientation.
        // Starting at before leaves earlier contacts alone.
        for (std::size_t i = before; i < out.size(); ++i) out[i].normal = n;
    } else if (kind == 1) {
        ClipFaces(b, bi, Vector3::Dot(b.axis[bi], n) > 0.0f ? 1.0f : -1.0f, a, out);
    } else if (kind == 2) {
        // The edge of a deepest towards b and the edge of b deepest towards a.
        Vector3 pa = a.center, pb = b.center;
        // The axis of the edge itself is skipped, so pa and pb end up at the middle of their
        // edges, and adding or subtracting ea and eb gives the end points.
        for (int k = 0; k < 3; ++k) {
            if (k != bi) pa += a.axis[k] * (At(a.halfExtents, k) * (Vector3::Dot(a.axis[k], n) > 0.0f ? -1.0f : 1.0f));
            if (k != bj) pb += b.axis[k] * (At(b.halfExtents, k) * (Vector3::Dot(b.axis[k], n) > 0.0f ? 1.0f : -1.0f));
        }
        const Vector3 ea = a.axis[bi] * At(a.halfExtents, bi), eb = b.axis[bj] * At(b.halfExtents, bj);
        Vector3 c1, c2;
        ClosestPointsSegmentSegment(pa - ea, pa + ea, pb - eb, pb + eb, c1, c2);
        out.push_back({(c1 + c2) * 0.5f, n, -best});
    }
    if (out.size() == before) {
        // Flat boxes can clip away every point; report the nearest pair instead.
        const Vector3 q = ClosestPointOnBox(b, a.center);
        const Vector3 p = ClosestPointOnBox(a, q);
        out.push_back({(p + q) * 0.5f, n, -best});
    }
}

// The cross product follows the winding a, b, c; a negative frontSign turns the normal round.
Vector3 TriangleNormal(const Triangle& t, float frontSign) {
    return (Vector3::Cross(t.b - t.a, t.c - t.a) * frontSign).normalized();
}

// A primitive (as a) against the triangles of a mesh (as b).
template <class Shape> void PrimitiveMesh(const Shape& shape, const MeshInstance& m, Out& out) {
    ForEachOverlappingTriangle(m, shape, [&](int, const Triangle& tri) {
        const Vector3 face = TriangleNormal(tri, m.frontSign);
        if constexpr (std::is_same_v<Shape, Sphere>) {
            // The normal runs from the triangle towards the centre, whichever side that is; the
            // face normal steps in only when the centre lies on the triangle.
            SphereSphere(shape.center, shape.radius, ClosestPointOnTriangle(tri, shape.center), 0.0f, out, face);
        } else if constexpr (std::is_same_v<Shape, Capsule>) {
            Vector3 s, q;
            ClosestPointsSegmentTriangle(shape.a, shape.b, tri, s, q);
            SphereSphere(s, shape.radius, q, 0.0f, out, face);
        } else {
            const Vector3 q = ClosestPointOnTriangle(tri, shape.center);
            const Vector3 p = ClosestPointOnBox(shape, q);
            // Turned to the side of the triangle that holds the box centre, so a box behind the
            // face gets the reversed normal.
            const Vector3 n = Vector3::Dot(shape.center - q, face) < 0.0f ? -face : face;
            out.push_back({(p + q) * 0.5f, n, -(p - q).magnitude()});
        }
        return true;
    });
}

// Swapping a and b reverses normals only; points and separations are the same both ways. from must
// be the size taken before the swapped call.
void Flip(Out& out, std::size_t from) {
    for (std::size_t i = from; i < out.size(); ++i) out[i].normal = -out[i].normal;
}

struct Visitor {
    Out& out;

    void operator()(const Sphere& a, const Sphere& b) const {
        SphereSphere(a.center, a.radius, b.center, b.radius, out);
    }
    void operator()(const Sphere& a, const Capsule& b) const {
        // The capsule acts as a sphere placed at the point of its segment nearest to the sphere's
        // centre.
        SphereSphere(a.center, a.radius, ClosestPointOnSegment(a.center, b.a, b.b), b.radius, out);
    }
    void operator()(const Sphere& a, const Box& b) const { SphereBox(a.center, a.radius, b, out); }
    void operator()(const Capsule& a, const Capsule& b) const {
        Vector3 c1, c2;
        ClosestPointsSegmentSegment(a.a, a.b, b.a, b.b, c1, c2);
        // Gives a single point, even for parallel capsules touching along a length.
        SphereSphere(c1, a.radius, c2, b.radius, out);
    }
    void operator()(const Capsule& a, const Box& b) const { CapsuleBox(a, b, out); }
    void operator()(const Box& a, const Box& b) const { BoxBox(a, b, out); }

    // Overload resolution prefers the exact non-template versions, so only the remaining pairs
    // arrive here. A new shape needs a direct version for one order of each pair, or the swapped
    // call would come back here endlessly.
    template <class A, class B> void operator()(const A& a, const B& b) const {
        if constexpr (std::is_same_v<A, EmptyShape> || std::is_same_v<B, EmptyShape> ||
                      (std::is_same_v<A, MeshInstance> && std::is_same_v<B, MeshInstance>)) {
            // Two meshes yield no contacts, even when they overlap.
            return;
        } else if constexpr (std::is_same_v<B, MeshInstance>) {
            PrimitiveMesh(a, b, out);
        } else {
            // The reversed pair of one of the overloads above.
            const std::size_t from = out.size();
            (*this)(b, a);
            Flip(out, from);
        }
    }
};

}  // namespace

// Existing entries in out are kept, so a caller reusing the vector must clear it first.
void GenerateContacts(const WorldShape& a, const WorldShape& b, Out& out) {
    if (!Overlap(a, b)) return;
    std::visit(Visitor{out}, a, b);
}

}  // namespace engine::geometry
