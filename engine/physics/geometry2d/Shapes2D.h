#pragma once
// Placed 2D shapes (the xy plane) and their tests: oriented boxes and edge chains.
//
// An edge chain is a polyline with a radius (0: the bare lines); it has no inside. Touching
// counts as overlapping. Contacts are reports, not resolutions: one point per pair, midway
// between the closest points (or the centre of the shared bounds when the shapes cross), with
// the normal from b towards a.
#include <variant>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"

namespace engine::geometry2d {

struct Aabb2 {
    Vector2 min{Mathf::Infinity, Mathf::Infinity};
    Vector2 max{Mathf::NegativeInfinity, Mathf::NegativeInfinity};

    void Encapsulate(Vector2 p) {
        min = Vector2::Min(min, p);
        max = Vector2::Max(max, p);
    }
    bool Overlaps(const Aabb2& o) const {
        return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y;
    }
    bool Contains(Vector2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

struct Box2 {
    Vector2 center;
    Vector2 axis[2] = {Vector2(1, 0), Vector2(0, 1)};
    Vector2 half;
};

struct EdgeChain {
    std::vector<Vector2> points;  // at least two
    float radius = 0.0f;
};

struct Empty2 {};

using Shape2D = std::variant<Empty2, Box2, EdgeChain>;

// From an object's local-to-world matrix (its xy part).
Shape2D MakeBox2(const Matrix4x4& localToWorld, Vector2 offset, Vector2 size);
Shape2D MakeEdges(const Matrix4x4& localToWorld, Vector2 offset, const std::vector<Vector2>& points, float radius);

Aabb2 Bounds(const Shape2D& s);
bool Overlap(const Shape2D& a, const Shape2D& b);
bool Contains(const Shape2D& s, Vector2 p);

struct Contact2D {
    Vector2 point;
    Vector2 normal;
};
// Only meaningful when Overlap(a, b).
Contact2D ContactOf(const Shape2D& a, const Shape2D& b);

// Distance between two segments (0 when they cross).
float SegmentDistance(Vector2 a0, Vector2 a1, Vector2 b0, Vector2 b1, Vector2* onA = nullptr, Vector2* onB = nullptr);

}  // namespace engine::geometry2d
