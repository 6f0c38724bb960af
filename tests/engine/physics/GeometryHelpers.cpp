/*
 * Turns a Spec into the WorldShape that the geometry functions take. Make builds a frame from
 * position, rotation and scale, then picks the builder by kind; the two mesh kinds point at shared
 * meshes that are built on first use.
 */
#include "tests/engine/physics/GeometryHelpers.h"

#include <vector>

namespace engine::geometry::testing {

namespace {

TriangleMesh BuildCube() {
    std::vector<Vector3> v;
    std::vector<int> t;
    const Vector3 normals[6] = {Vector3::right, Vector3::left,    Vector3::up,
                                Vector3::down,  Vector3::forward, Vector3::back};
    for (const Vector3& n : normals) {
        // The helper axis must not be parallel to n, or the cross product below would be zero.
        // Faces along y therefore use right, and the others use up.
        const Vector3 u = Mathf::Abs(n.y) > 0.5f ? Vector3::right : Vector3::up;
        const Vector3 w = Vector3::Cross(n, u);
        const Vector3 c = n * 0.5f;
        // Each face gets four vertices of its own, so its indices start at the current vertex
        // count.
        const int base = static_cast<int>(v.size());
        v.push_back(c - u * 0.5f - w * 0.5f);
        v.push_back(c + u * 0.5f - w * 0.5f);
        v.push_back(c + u * 0.5f + w * 0.5f);
        v.push_back(c - u * 0.5f + w * 0.5f);
        // Keep the outward side the front: Cross(b - a, c - a) along n.
        const bool flip = Vector3::Dot(Vector3::Cross(v[base + 1] - v[base], v[base + 2] - v[base]), n) < 0.0f;
        for (int tri : {0, 1, 2, 0, 2, 3}) t.push_back(base + tri);
        if (flip) {
            std::swap(t[t.size() - 1], t[t.size() - 2]);
            std::swap(t[t.size() - 4], t[t.size() - 5]);
        }
    }
    TriangleMesh m;
    m.Assign(v, t);
    return m;
}

TriangleMesh BuildQuad() {
    // Seen from -z the corners run clockwise: front faces -z.
    TriangleMesh m;
    m.Assign({{-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}}, {0, 1, 2, 0, 2, 3});
    return m;
}

}  // namespace

const TriangleMesh& CubeMesh() {
    // A function-local static is built once and lives until the program ends, so the address
    // handed to MakeMesh stays valid for shapes made from it.
    static const TriangleMesh cube = BuildCube();
    return cube;
}

const TriangleMesh& QuadMesh() {
    static const TriangleMesh quad = BuildQuad();
    return quad;
}

// Mesh kinds take only the frame: center, size, radius and height have no effect on them.
WorldShape Make(const Spec& s) {
    const ShapeFrame frame = ShapeFrame::FromTRS(s.position, Quaternion::Euler(s.euler), s.scale);
    switch (s.kind) {
        case Kind::Box: return MakeBox(frame, s.center, s.size);
        case Kind::Sphere: return MakeSphere(frame, s.center, s.radius);
        case Kind::Capsule: return MakeCapsule(frame, s.center, s.radius, s.height, s.axis);
        case Kind::Mesh: return MakeMesh(frame, &CubeMesh());
        case Kind::Quad: return MakeMesh(frame, &QuadMesh());
    }
    // Reached only if kind holds a value outside the enum.
    return EmptyShape{};
}

}  // namespace engine::geometry::testing
