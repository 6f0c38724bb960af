/*
 * Tests raycasts and closest points on bare shapes, without a scene or world. Most checks are
 * table rows that pair a shape description with a query and its expected answer; Make turns the
 * description into a shape when the row runs. Each ray row becomes a test of its own, while the
 * closest-point rows share one loop. A separate test builds a large mesh to check that the nearest
 * of many triangles is the one reported.
 */
#include <cmath>
#include <gtest/gtest.h>

#include "engine/physics/geometry/Raycast.h"
#include "tests/engine/physics/GeometryHelpers.h"

namespace engine::geometry {
namespace {

using namespace testing;

// Rows fill the fields by position, so a new field belongs at the end with a default, as backfaces
// has. On rows that expect a miss the distance and normal are not read.
struct RayCase {
    const char* name;
    friend void PrintTo(const RayCase& c, std::ostream* os) { *os << c.name; }
    Spec shape;
    Vector3 origin;
    Vector3 direction;
    float maxDistance;
    bool hit;
    float distance;  // when hit
    Vector3 normal;  // when hit
    bool backfaces = false;
};

const float kInf = Mathf::Infinity;
const CapsuleAxis X = CapsuleAxis::X, Y = CapsuleAxis::Y, Z = CapsuleAxis::Z;
// About 0.707: both half the diagonal of a unit square and each component of a normal turned by 45
// degrees.
const float kDiag = std::sqrt(0.5f);

const RayCase kRays[] = {
    {"sphere front", SphereAt({0, 0, 0}, 1), {0, 0, -5}, {0, 0, 1}, kInf, true, 4, {0, 0, -1}},
    {"sphere beyond max distance", SphereAt({0, 0, 0}, 1), {0, 0, -5}, {0, 0, 1}, 3.9f, false, 0, {}},
    {"sphere exactly at max distance", SphereAt({0, 0, 0}, 1), {0, 0, -5}, {0, 0, 1}, 4, true, 4, {0, 0, -1}},
    {"sphere from inside is not hit", SphereAt({0, 0, 0}, 1), {0, 0.5f, 0}, {0, 1, 0}, kInf, false, 0, {}},
    {"sphere behind the origin", SphereAt({0, 0, 0}, 1), {0, 0, 5}, {0, 0, 1}, kInf, false, 0, {}},
    {"sphere grazed off-centre", SphereAt({0, 0, 0}, 1), {0.6f, 0, -5}, {0, 0, 1}, kInf, true, 4.2f, {0.6f, 0, -0.8f}},
    {"box down onto top", BoxAt({0, 0, 0}, {4, 1, 4}), {1, 5, 1}, {0, -1, 0}, kInf, true, 4.5f, {0, 1, 0}},
    {"box from inside is not hit", BoxAt({0, 0, 0}, {4, 1, 4}), {1, 0.1f, 1}, {0, -1, 0}, kInf, false, 0, {}},
    {"box rotated 45 hit on its edge face",
     BoxAt({0, 0, 0}, Vector3::one, {0, 45, 0}),
     {0.1f, 0, -5},
     {0, 0, 1},
     kInf,
     true,
     5.0f - kDiag + 0.1f,
     {kDiag, 0, -kDiag}},
    {"box missed beside", BoxAt({0, 0, 0}), {0.6f, 0, -5}, {0, 0, 1}, kInf, false, 0, {}},
    {"box scaled non-uniformly",
     BoxAt({0, 0, 0}, Vector3::one, {}, {1, 1, 6}),
     {0, 0, -5},
     {0, 0, 1},
     kInf,
     true,
     2,
     {0, 0, -1}},
    {"flat box hit from above",
     BoxAt({0, 0, 0}, Vector3::one, {}, {2, 0, 2}),
     {0, 3, 0},
     {0, -1, 0},
     kInf,
     true,
     3,
     {0, 1, 0}},
    {"flat box hit from below",
     BoxAt({0, 0, 0}, Vector3::one, {}, {2, 0, 2}),
     {0, -3, 0},
     {0, 1, 0},
     kInf,
     true,
     3,
     {0, -1, 0}},
    {"zero-scale box", BoxAt({0, 0, 0}, Vector3::one, {}, {0, 0, 0}), {0, 3, 0}, {0, -1, 0}, kInf, false, 0, {}},
    {"capsule side", CapsuleAt({0, 0, 0}, 0.5f, 4, X), {1, 5, 0}, {0, -1, 0}, kInf, true, 4.5f, {0, 1, 0}},
    {"capsule cap end", CapsuleAt({0, 0, 0}, 0.5f, 4, X), {-6, 0, 0}, {1, 0, 0}, kInf, true, 4, {-1, 0, 0}},
    {"capsule cap, off axis",
     CapsuleAt({0, 0, 0}, 0.5f, 4, Z),
     {0, 0.3f, 6},
     {0, 0, -1},
     kInf,
     true,
     4.1f,
     {0, 0.6f, 0.8f}},
    {"capsule from inside is not hit", CapsuleAt({0, 0, 0}, 0.5f, 4, X), {1.4f, 0, 0}, {0, 1, 0}, kInf, false, 0, {}},
    {"capsule from inside the cylinder beyond the end",
     CapsuleAt({0, 0, 0}, 0.5f, 4, X),
     {-3, 0.2f, 0},
     {-1, 0, 0},
     kInf,
     false,
     0,
     {}},
    {"capsule missed", CapsuleAt({0, 0, 0}, 0.5f, 4, Y), {0.6f, 0, -5}, {0, 0, 1}, kInf, false, 0, {}},
    {"quad front face", MeshAt(Kind::Quad, {0, 0, 0}), {0.2f, 0.1f, -3}, {0, 0, 1}, kInf, true, 3, {0, 0, -1}},
    {"quad back face ignored", MeshAt(Kind::Quad, {0, 0, 0}), {0.2f, 0.1f, 3}, {0, 0, -1}, kInf, false, 0, {}},
    {"quad back face when asked",
     MeshAt(Kind::Quad, {0, 0, 0}),
     {0.2f, 0.1f, 3},
     {0, 0, -1},
     kInf,
     true,
     3,
     {0, 0, -1},
     true},
    {"quad mirrored in z faces +z",
     MeshAt(Kind::Quad, {0, 0, 0}, {}, {1, 1, -1}),
     {0.2f, 0.1f, 3},
     {0, 0, -1},
     kInf,
     true,
     3,
     {0, 0, 1}},
    {"quad mirrored in z not from -z",
     MeshAt(Kind::Quad, {0, 0, 0}, {}, {1, 1, -1}),
     {0.2f, 0.1f, -3},
     {0, 0, 1},
     kInf,
     false,
     0,
     {}},
    {"quad mirrored in x keeps -z front",
     MeshAt(Kind::Quad, {0, 0, 0}, {}, {-1, 1, 1}),
     {0.2f, 0.1f, -3},
     {0, 0, 1},
     kInf,
     true,
     3,
     {0, 0, -1}},
    {"cube mesh rotated, scaled",
     MeshAt(Kind::Mesh, {0, 1, 0}, {0, 30, 0}, {2, 4, 2}),
     {0.3f, 10, 0.2f},
     {0, -1, 0},
     kInf,
     true,
     7,
     {0, 1, 0}},
    {"cube mesh from inside sees only back faces",
     MeshAt(Kind::Mesh, {0, 0, 0}),
     {0, 0, 0},
     {0, 1, 0},
     kInf,
     false,
     0,
     {}},
    {"cube mesh squashed flat",
     MeshAt(Kind::Mesh, {0, 0, 0}, {}, {1, 0, 1}),
     {0.1f, 2, 0.1f},
     {0, -1, 0},
     kInf,
     true,
     2,
     {0, 1, 0}},
    {"zero-scale mesh", MeshAt(Kind::Mesh, {0, 0, 0}, {}, {0, 0, 0}), {0, 2, 0}, {0, -1, 0}, kInf, false, 0, {}},
};

class ShapeRay : public ::testing::TestWithParam<RayCase> {};

TEST_P(ShapeRay, HitsWhereExpected) {
    const RayCase& c = GetParam();
    RayHitInfo hit;
    // The direction is normalized so that distances come out in world units, whatever length a row
    // gives it.
    const bool got = Raycast(Make(c.shape), {c.origin, c.direction.normalized()}, c.maxDistance, c.backfaces, hit);
    ASSERT_EQ(got, c.hit) << c.name;
    if (!got) return;
    EXPECT_NEAR(hit.distance, c.distance, 1e-4f) << c.name;
    // The point is compared with the one the table implies and not with hit.distance, so the two
    // results are checked independently.
    EXPECT_NEAR((hit.point - (c.origin + c.direction.normalized() * c.distance)).magnitude(), 0.0f, 1e-4f) << c.name;
    EXPECT_NEAR((hit.normal - c.normal.normalized()).magnitude(), 0.0f, 1e-4f) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Table, ShapeRay, ::testing::ValuesIn(kRays), [](const auto& p) {
    std::string n = p.param.name;
    // Test names may hold only letters, digits and underscores, so "capsule cap, off axis" becomes
    // "capsule_cap__off_axis". Two row names that differ only in punctuation would clash. The cast
    // matters because isalnum is undefined for negative values.
    for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n;
});

TEST(MeshRaycast, ReportsTheNearestTriangleAmongMany) {
    // A 20 x 20 grid of quads in y = 0, some raised, so the tree has to order its candidates.
    std::vector<Vector3> v;
    std::vector<int> t;
    for (int z = 0; z < 20; ++z) {
        for (int x = 0; x < 20; ++x) {
            // One quad, spanning x 7 to 8 and z 11 to 12, is lifted to y 1. It has no side walls,
            // so a ray can pass beneath it.
            const float y = (x == 7 && z == 11) ? 1.0f : 0.0f;
            // Each quad brings its own four vertices, so lifting one does not slant its
            // neighbours.
            const int base = static_cast<int>(v.size());
            v.push_back({float(x), y, float(z)});
            v.push_back({float(x), y, float(z + 1)});
            v.push_back({float(x + 1), y, float(z + 1)});
            v.push_back({float(x + 1), y, float(z)});
            for (int i : {0, 1, 2, 0, 2, 3}) t.push_back(base + i);
        }
    }
    TriangleMesh mesh;
    ASSERT_TRUE(mesh.Assign(v, t));
    // The shape is given the mesh by address, so the mesh is declared first and outlives it.
    const WorldShape shape = MakeMesh(ShapeFrame{}, &mesh);
    RayHitInfo hit;
    ASSERT_TRUE(Raycast(shape, {{7.5f, 5, 11.25f}, {0, -1, 0}}, kInf, false, hit));
    EXPECT_FLOAT_EQ(hit.distance, 4.0f);
    // Every quad adds two triangles in a row, so half the index is the quad's number: 11 * 20 + 7
    // = 227.
    EXPECT_EQ(hit.triangleIndex / 2, 11 * 20 + 7);
    ASSERT_TRUE(Raycast(shape, {{3.5f, 5, 2.5f}, {0, -1, 0}}, kInf, false, hit));
    EXPECT_FLOAT_EQ(hit.distance, 5.0f);
    // This ray falls on the quad's diagonal and may report either triangle; the integer division
    // gives quad 43 for both.
    EXPECT_EQ(hit.triangleIndex / 2, 2 * 20 + 3);
    // A slanted ray over the raised quad still finds the first surface along it.
    ASSERT_TRUE(Raycast(shape, {{5.5f, 3, 11.5f}, Vector3(1, -1, 0).normalized()}, kInf, false, hit));
    // Falling one unit for each unit of x, the ray is at y 1 when x is 7.5, over the raised quad.
    // Had it missed that, it would have gone on to y 0 at x 8.5.
    EXPECT_NEAR(hit.point.y, 1.0f, 1e-4f);
}

struct ClosestCase {
    const char* name;
    Spec shape;
    Vector3 point;
    Vector3 expected;
};

// Rows worth tracing: the box of side 2 turned 45 degrees has an edge at the square root of 2 on
// the x axis, and the capsule of height 3 ends at z 1.5. In the empty shape the centre offset of
// (1, 1, 1) is scaled to nothing, which leaves the position (3, 0, 0).
const ClosestCase kClosest[] = {
    {"sphere outside", SphereAt({1, 0, 0}, 1), {4, 0, 0}, {2, 0, 0}},
    {"sphere inside gives the point", SphereAt({1, 0, 0}, 1), {1.2f, 0.1f, 0}, {1.2f, 0.1f, 0}},
    {"box rotated", BoxAt({0, 0, 0}, {2, 2, 2}, {0, 45, 0}), {5, 0, 0}, {std::sqrt(2.0f), 0, 0}},
    {"box inside gives the point", BoxAt({0, 0, 0}, {2, 2, 2}), {0.5f, -0.5f, 0.2f}, {0.5f, -0.5f, 0.2f}},
    {"box corner", BoxAt({0, 0, 0}, {2, 2, 2}), {3, 3, -3}, {1, 1, -1}},
    {"capsule side", CapsuleAt({0, 0, 0}, 0.5f, 3, Z), {0, 2, 0.5f}, {0, 0.5f, 0.5f}},
    {"capsule cap", CapsuleAt({0, 0, 0}, 0.5f, 3, Z), {0, 0, 5}, {0, 0, 1.5f}},
    {"empty shape gives its centre",
     WithCenter(BoxAt({3, 0, 0}, Vector3::one, {}, {0, 0, 0}), {1, 1, 1}),
     {9, 9, 9},
     {3, 0, 0}},
    {"mesh surface", MeshAt(Kind::Mesh, {0, 0, 0}, {}, {2, 2, 2}), {0.2f, 0.3f, 5}, {0.2f, 0.3f, 1}},
};

TEST(ClosestPointTable, OnEachShape) {
    for (const ClosestCase& c : kClosest) {
        const Vector3 p = ClosestPoint(Make(c.shape), c.point);
        // A failed row does not stop the loop, so the message carries the row's name and the point
        // found.
        EXPECT_NEAR((p - c.expected).magnitude(), 0.0f, 1e-4f)
            << c.name << ": got " << p.x << ", " << p.y << ", " << p.z;
    }
}

}  // namespace
}  // namespace engine::geometry
