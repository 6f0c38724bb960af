/*
 * Lets a test state a shape in one line: a helper such as BoxAt fills a Spec, and Make turns it
 * into a WorldShape. Fields that a helper leaves alone keep their defaults.
 */
#pragma once
// Compact descriptions of placed shapes for the geometry tables.
#include <string>

#include "engine/physics/geometry/WorldShape.h"

namespace engine::geometry::testing {

enum class Kind { Box, Sphere, Capsule, Mesh, Quad };

// One struct serves all kinds, and Make reads just the fields that its kind uses. The angles in
// euler are degrees, size is the full edge length, and height runs from tip to tip, caps included.
// The center is an offset inside the shape's own frame, so scale and rotation act on it too.
struct Spec {
    Kind kind = Kind::Box;
    Vector3 position;
    Vector3 euler;
    Vector3 scale = Vector3::one;
    Vector3 center;
    Vector3 size = Vector3::one;  // box
    float radius = 0.5f;          // sphere, capsule
    float height = 2.0f;          // capsule
    CapsuleAxis axis = CapsuleAxis::Y;
};

// A unit cube (outward faces) and a unit quad in the z = 0 plane facing -z.
const TriangleMesh& CubeMesh();
const TriangleMesh& QuadMesh();

WorldShape Make(const Spec& s);

inline Spec BoxAt(Vector3 p, Vector3 size = Vector3::one, Vector3 euler = {}, Vector3 scale = Vector3::one) {
    Spec s;
    s.kind = Kind::Box;
    s.position = p;
    s.size = size;
    s.euler = euler;
    s.scale = scale;
    return s;
}
inline Spec SphereAt(Vector3 p, float r, Vector3 scale = Vector3::one) {
    Spec s;
    s.kind = Kind::Sphere;
    s.position = p;
    s.radius = r;
    s.scale = scale;
    return s;
}
inline Spec CapsuleAt(Vector3 p, float r, float h, CapsuleAxis axis, Vector3 euler = {}, Vector3 scale = Vector3::one) {
    Spec s;
    s.kind = Kind::Capsule;
    s.position = p;
    s.radius = r;
    s.height = h;
    s.axis = axis;
    s.euler = euler;
    s.scale = scale;
    return s;
}
// Pass Mesh or Quad as k; another kind gives that shape with its default dimensions.
inline Spec MeshAt(Kind k, Vector3 p, Vector3 euler = {}, Vector3 scale = Vector3::one) {
    Spec s;
    s.kind = k;
    s.position = p;
    s.euler = euler;
    s.scale = scale;
    return s;
}
// Works on a copy, so it can wrap another helper's result inside a table row.
inline Spec WithCenter(Spec s, Vector3 c) {
    s.center = c;
    return s;
}

}  // namespace engine::geometry::testing
