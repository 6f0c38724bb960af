/*
 * Computes nearest points between segments, boxes and triangles in closed form, with the pair
 * queries returning squared distances so that a caller can compare them with a squared radius and
 * skip the root. The segment-triangle query is assembled from the others: the crossing test first,
 * then the point query for both segment ends, then the segment pair query for the three edges. The
 * segment-box query works in box space and converts its two points back at the end. Nothing is
 * kept between calls; results leave through return values and reference parameters.
 */
#include "engine/physics/geometry/Distance.h"

#include <array>
#include <utility>

namespace engine::geometry {

namespace {

float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }

}  // namespace

float ClosestPointsSegmentSegment(Vector3 p1, Vector3 q1, Vector3 p2, Vector3 q2, Vector3& c1, Vector3& c2) {
    // The usual clamped solution of the two-parameter least-squares problem; the degenerate
    // (point) cases are handled first so nothing divides by zero.
    const Vector3 d1 = q1 - p1;
    const Vector3 d2 = q2 - p2;
    const Vector3 r = p1 - p2;
    const float a = Vector3::Dot(d1, d1);
    const float e = Vector3::Dot(d2, d2);
    const float f = Vector3::Dot(d2, r);
    float s = 0.0f;
    float t = 0.0f;
    if (a <= 1e-12f && e <= 1e-12f) {
        c1 = p1;
        c2 = p2;
        return Vector3::Dot(c1 - c2, c1 - c2);
    }
    // With the first segment a point, s stays 0 and t is p1 projected onto the second one.
    if (a <= 1e-12f) {
        t = Clamp01(f / e);
    } else {
        const float c = Vector3::Dot(d1, r);
        if (e <= 1e-12f) {
            s = Clamp01(-c / a);
        } else {
            const float b = Vector3::Dot(d1, d2);
            const float denom = a * e - b * b;
            // Parallel segments have no unique s, so 0 is taken and the steps below correct it.
            // For (0,0,0)-(2,0,0) against (3,1,0)-(5,1,0), a = e = b = 4 and c = f = -6: denom is
            // 0, t becomes -1.5 and is clamped to 0, then s = Clamp01(6 / 4) = 1, which gives the
            // squared distance 2.
            s = denom > 1e-12f * a * e ? Clamp01((b * f - c * e) / denom) : 0.0f;
            t = (b * s + f) / e;
            // Clamping t moves the point on the second segment, so s must be solved again for that
            // end; keeping the old s would give a pair that is not the closest.
            if (t < 0.0f) {
                t = 0.0f;
                s = Clamp01(-c / a);
            } else if (t > 1.0f) {
                t = 1.0f;
                s = Clamp01((b - c) / a);
            }
        }
    }
    c1 = p1 + d1 * s;
    c2 = p2 + d2 * t;
    return Vector3::Dot(c1 - c2, c1 - c2);
}

Vector3 ClosestPointOnTriangle(const Triangle& tri, Vector3 p) {
    // Voronoi regions of the vertices, then the edges, then the face.
    const Vector3 a = tri.a, b = tri.b, c = tri.c;
    const Vector3 ab = b - a, ac = c - a, ap = p - a;
    // The six dot products d1 to d6 measure p along ab and ac from each corner in turn. They
    // decide every region below, so the order of the tests matters: later ones assume the earlier
    // regions were ruled out.
    const float d1 = Vector3::Dot(ab, ap), d2 = Vector3::Dot(ac, ap);
    if (d1 <= 0.0f && d2 <= 0.0f) return a;
    const Vector3 bp = p - b;
    const float d3 = Vector3::Dot(ab, bp), d4 = Vector3::Dot(ac, bp);
    if (d3 >= 0.0f && d4 <= d3) return b;
    const float vc = d1 * d4 - d3 * d2;
    if (vc <= 0.0f && d1 >= 0.0f && d3 <= 0.0f) {
        // d1 - d3 equals the squared length of ab, so the quotient is the position along the edge;
        // a zero-length edge answers with its corner.
        const float den = d1 - d3;
        return den > 0.0f ? a + ab * (d1 / den) : a;
    }
    const Vector3 cp = p - c;
    const float d5 = Vector3::Dot(ab, cp), d6 = Vector3::Dot(ac, cp);
    if (d6 >= 0.0f && d5 <= d6) return c;
    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0.0f && d2 >= 0.0f && d6 <= 0.0f) {
        const float den = d2 - d6;
        return den > 0.0f ? a + ac * (d2 / den) : a;
    }
    const float va = d3 * d6 - d5 * d4;
    if (va <= 0.0f && (d4 - d3) >= 0.0f && (d5 - d6) >= 0.0f) {
        const float den = (d4 - d3) + (d5 - d6);
        return den > 0.0f ? b + (c - b) * ((d4 - d3) / den) : b;
    }
    // va, vb and vc are the unscaled barycentric weights of a, b and c, and their sum is the
    // squared length of Cross(ab, ac). The negated comparison also sends NaN to the edge fallback.
    const float sum = va + vb + vc;
    if (!(sum > 0.0f)) {
        // Zero area: the nearest of the three edges.
        Vector3 best = ClosestPointOnSegment(p, a, b);
        for (Vector3 q : {ClosestPointOnSegment(p, b, c), ClosestPointOnSegment(p, c, a)})
            if ((q - p).sqrMagnitude() < (best - p).sqrMagnitude()) best = q;
        return best;
    }
    const float denom = 1.0f / sum;
    return a + ab * (vb * denom) + ac * (vc * denom);
}

float ClosestPointsSegmentBox(Vector3 a, Vector3 b, const Box& box, Vector3& onSegment, Vector3& onBox) {
    // In box space the squared distance from p(t) = p0 + t d to the box is a convex, piecewise
    // quadratic function of t whose pieces change where p(t) crosses a face plane. Minimising
    // each piece in closed form gives the exact answer without iterating.
    const Vector3 p0 = ToBoxLocal(box, a);
    const Vector3 d = ToBoxLocal(box, b) - p0;
    const float h[3] = {box.halfExtents.x, box.halfExtents.y, box.halfExtents.z};
    // Room for both ends of the segment plus two face planes on each of three axes.
    std::array<float, 8> cuts{};
    int n = 0;
    cuts[n++] = 0.0f;
    for (int i = 0; i < 3; ++i) {
        // An axis without motion crosses no plane, and dividing by its zero would give infinity or
        // NaN.
        if (At(d, i) == 0.0f) continue;
        for (float bound : {-h[i], h[i]}) {
            const float t = (bound - At(p0, i)) / At(d, i);
            if (t > 0.0f && t < 1.0f) cuts[n++] = t;
        }
    }
    cuts[n++] = 1.0f;
    for (int i = 1; i < n; ++i)  // at most eight values
        for (int j = i; j > 0 && cuts[j - 1] > cuts[j]; --j) std::swap(cuts[j - 1], cuts[j]);

    auto sqDist = [&](float t) {
        float sum = 0.0f;
        for (int i = 0; i < 3; ++i) {
            const float v = At(p0, i) + At(d, i) * t;
            const float excess = v < -h[i] ? v + h[i] : (v > h[i] ? v - h[i] : 0.0f);
            sum += excess * excess;
        }
        return sum;
    };

    float bestT = 0.0f;
    float best = sqDist(0.0f);
    for (int k = 0; k + 1 < n; ++k) {
        const float lo = cuts[k], hi = cuts[k + 1];
        // No face plane is crossed within a piece, so its midpoint tells which axes are outside
        // and on which side for the whole piece. Repeated cuts only make pieces of zero length.
        const float mid = (lo + hi) * 0.5f;
        float num = 0.0f, den = 0.0f;
        for (int i = 0; i < 3; ++i) {
            const float v = At(p0, i) + At(d, i) * mid;
            if (v < -h[i] || v > h[i]) {
                const float bound = v < -h[i] ? -h[i] : h[i];
                num -= At(d, i) * (At(p0, i) - bound);
                den += At(d, i) * At(d, i);
            }
        }
        // A zero den means the distance is constant over the piece, so any t in it serves. With
        // half extents 1 and a segment from x = 3 to x = -3 through the centre, the first piece
        // has num = 12 and den = 36, so t = 1/3, the entry at x = 1.
        float t = den > 0.0f ? num / den : mid;
        t = Mathf::Clamp(t, lo, hi);
        for (float candidate : {t, hi}) {
            const float v = sqDist(candidate);
            if (v < best) {
                best = v;
                bestT = candidate;
            }
        }
    }
    const Vector3 local = p0 + d * bestT;
    onSegment = FromBoxLocal(box, local);
    const Vector3 clamped(Mathf::Clamp(local.x, -h[0], h[0]), Mathf::Clamp(local.y, -h[1], h[1]),
                          Mathf::Clamp(local.z, -h[2], h[2]));
    onBox = FromBoxLocal(box, clamped);
    return best;
}

bool SegmentIntersectsTriangle(Vector3 a, Vector3 b, const Triangle& tri, float& t) {
    const Vector3 dir = b - a;
    const Vector3 e1 = tri.b - tri.a;
    const Vector3 e2 = tri.c - tri.a;
    const Vector3 p = Vector3::Cross(dir, e2);
    const float det = Vector3::Dot(e1, p);
    // Rejects a segment parallel to the plane as well as a triangle without area, before the
    // division. t is not written on this path.
    if (Mathf::Abs(det) < 1e-12f) return false;
    const float inv = 1.0f / det;
    const Vector3 s = a - tri.a;
    const float u = Vector3::Dot(s, p) * inv;
    if (u < 0.0f || u > 1.0f) return false;
    const Vector3 q = Vector3::Cross(s, e1);
    const float v = Vector3::Dot(dir, q) * inv;
    if (v < 0.0f || u + v > 1.0f) return false;
    // dir is not normalised, so t is a fraction of the segment. It is written even when it falls
    // outside [0, 1] and the result is false.
    t = Vector3::Dot(e2, q) * inv;
    return t >= 0.0f && t <= 1.0f;
}

float ClosestPointsSegmentTriangle(Vector3 a, Vector3 b, const Triangle& tri, Vector3& onSegment, Vector3& onTriangle) {
    float t = 0.0f;
    // A segment lying in the triangle's plane is not reported as crossing; the end and edge tests
    // below find its zero distance instead.
    if (SegmentIntersectsTriangle(a, b, tri, t)) {
        onSegment = onTriangle = a + (b - a) * t;
        return 0.0f;
    }
    // Apart, the closest pair has an end of the segment or an edge of the triangle in it.
    onSegment = a;
    onTriangle = ClosestPointOnTriangle(tri, a);
    float best = (onTriangle - a).sqrMagnitude();
    const Vector3 qb = ClosestPointOnTriangle(tri, b);
    if ((qb - b).sqrMagnitude() < best) {
        best = (qb - b).sqrMagnitude();
        onSegment = b;
        onTriangle = qb;
    }
    const Vector3 edges[3][2] = {{tri.a, tri.b}, {tri.b, tri.c}, {tri.c, tri.a}};
    for (const auto& e : edges) {
        Vector3 c1, c2;
        const float d = ClosestPointsSegmentSegment(a, b, e[0], e[1], c1, c2);
        if (d < best) {
            best = d;
            onSegment = c1;
            onTriangle = c2;
        }
    }
    return best;
}

}  // namespace engine::geometry
