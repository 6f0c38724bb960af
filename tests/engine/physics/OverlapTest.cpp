/*
 * Tests the yes-or-no Overlap query through a table of shape pairs, then the steps that feed it:
 * how frames become boxes with axes and extents, and how triangle lists are checked. Each table
 * row becomes a separate test, which builds both shapes with Make and asks Overlap in both orders.
 * The frame tests look inside the resulting Box, since a wrong axis or extent could still give the
 * right answer for some pairs.
 */
#include <gtest/gtest.h>

#include "engine/physics/geometry/Overlap.h"
#include "tests/engine/physics/GeometryHelpers.h"

namespace engine::geometry {
namespace {

using namespace testing;

// One row of the table. The name labels failures and is also turned into the test's name, so it
// must be unique.
struct PairCase {
    const char* name;
    // GoogleTest finds this function by argument-dependent lookup and prints the name in place of
    // the struct's raw bytes.
    friend void PrintTo(const PairCase& c, std::ostream* os) { *os << c.name; }
    Spec a;
    Spec b;
    bool overlap;
};

const CapsuleAxis X = CapsuleAxis::X, Y = CapsuleAxis::Y, Z = CapsuleAxis::Z;

// Many rows come in pairs that straddle a limit. A sphere at (1.2, 1.2) is 0.283 from the box
// corner (1, 1), so radius 0.25 misses and 0.3 touches. A unit box turned by 45 degrees reaches
// 0.707, so with another box's 0.5 the limit is 1.207, between 1.15 and 1.25. Exact contact counts
// as overlap. A shape scaled to zero on all axes touches nothing, while one flattened on a single
// axis still does. Meshes are surfaces without an inside, and two meshes never overlap.
const PairCase kPairs[] = {
    {"spheres touching", SphereAt({0, 0, 0}, 1), SphereAt({2, 0, 0}, 1), true},
    {"spheres apart", SphereAt({0, 0, 0}, 1), SphereAt({2.01f, 0, 0}, 1), false},
    {"sphere radius follows largest scale", SphereAt({0, 0, 0}, 0.5f, {1, 3, 1}), SphereAt({0, 1.55f, 0}, 0.1f), true},
    {"sphere near box corner, outside", SphereAt({1.2f, 1.2f, 0}, 0.25f), BoxAt({0, 0, 0}, {2, 2, 2}), false},
    {"sphere near box corner, touching", SphereAt({1.2f, 1.2f, 0}, 0.3f), BoxAt({0, 0, 0}, {2, 2, 2}), true},
    {"sphere inside box", SphereAt({0.1f, 0, 0}, 0.1f), BoxAt({0, 0, 0}, {2, 2, 2}), true},
    {"sphere beside rotated box, bounds overlap", SphereAt({1.05f, 0, 1.05f}, 0.3f),
     BoxAt({0, 0, 0}, {2, 2, 2}, {0, 45, 0}), false},
    {"sphere against rotated box corner", SphereAt({1.5f, 0, 0}, 0.1f), BoxAt({0, 0, 0}, {2, 2, 2}, {0, 45, 0}), true},
    {"box centre mirrored by negative scale", SphereAt({-2, 0, 0}, 0.2f),
     WithCenter(BoxAt({0, 0, 0}, Vector3::one, {}, {-1, 1, 1}), {2, 0, 0}), true},
    {"mirrored box is not at its unmirrored place", SphereAt({2, 0, 0}, 0.2f),
     WithCenter(BoxAt({0, 0, 0}, Vector3::one, {}, {-1, 1, 1}), {2, 0, 0}), false},
    {"zero-scale box touches nothing", SphereAt({0, 0, 0}, 1), BoxAt({0, 0, 0}, Vector3::one, {}, {0, 0, 0}), false},
    {"zero-scale sphere touches nothing", BoxAt({0, 0, 0}, {4, 4, 4}), SphereAt({0, 0, 0}, 1, {0, 0, 0}), false},
    {"zero-scale capsule touches nothing", BoxAt({0, 0, 0}, {4, 4, 4}), CapsuleAt({0, 0, 0}, 0.5f, 2, Y, {}, {0, 0, 0}),
     false},
    {"box flat in y still touches", SphereAt({0, 0.2f, 0}, 0.25f), BoxAt({0, 0, 0}, Vector3::one, {}, {1, 0, 1}), true},
    {"box flat in y, sphere above", SphereAt({0, 0.3f, 0}, 0.25f), BoxAt({0, 0, 0}, Vector3::one, {}, {1, 0, 1}),
     false},
    {"box non-uniform scale", SphereAt({2.4f, 0, 0}, 0.1f), BoxAt({0, 0, 0}, Vector3::one, {}, {5, 1, 1}), true},
    {"boxes face to face", BoxAt({0, 0, 0}), BoxAt({1, 0, 0}), true},
    {"boxes apart", BoxAt({0, 0, 0}), BoxAt({1.01f, 0, 0}), false},
    {"boxes rotated 45 overlapping", BoxAt({0, 0, 0}), BoxAt({1.15f, 0, 0}, Vector3::one, {0, 45, 0}), true},
    {"boxes rotated 45 apart", BoxAt({0, 0, 0}), BoxAt({1.25f, 0, 0}, Vector3::one, {0, 45, 0}), false},
    {"boxes edge to edge apart (edge axis separates)", BoxAt({0, 0, 0}, Vector3::one, {45, 0, 0}),
     BoxAt({1.3f, 1.3f, 0}, Vector3::one, {0, 0, 45}), false},
    {"boxes edge to edge crossing", BoxAt({0, 0, 0}, Vector3::one, {45, 0, 0}),
     BoxAt({0.9f, 0.9f, 0}, Vector3::one, {0, 0, 45}), true},
    {"box flat against flat box", BoxAt({0, 0, 0}, {1, 0, 1}), BoxAt({0.5f, 0, 0.5f}, {1, 0, 1}), true},
    {"capsules parallel touching", CapsuleAt({0, 0, 0}, 0.5f, 2, Y), CapsuleAt({1, 0.5f, 0}, 0.5f, 2, Y), true},
    {"capsules parallel apart", CapsuleAt({0, 0, 0}, 0.5f, 2, Y), CapsuleAt({1.1f, 0, 0}, 0.5f, 2, Y), false},
    {"capsules crossing x and z", CapsuleAt({0, 0, 0}, 0.2f, 4, X), CapsuleAt({0, 0.35f, 0}, 0.2f, 4, Z), true},
    {"capsules x and z apart", CapsuleAt({0, 0, 0}, 0.2f, 4, X), CapsuleAt({0, 0.45f, 0}, 0.2f, 4, Z), false},
    {"capsule cap reaches sphere", CapsuleAt({0, 0, 0}, 0.5f, 2, Y), SphereAt({0, 1.45f, 0}, 0.5f), true},
    {"capsule cap short of sphere", CapsuleAt({0, 0, 0}, 0.5f, 2, Y), SphereAt({0, 2.05f, 0}, 0.5f), false},
    {"capsule height shorter than diameter is a sphere", CapsuleAt({0, 0, 0}, 0.5f, 0.2f, Y),
     SphereAt({0, 0.95f, 0}, 0.5f), true},
    {"capsule x lying on box", CapsuleAt({0, 0.75f, 0}, 0.25f, 3, X), BoxAt({0, 0, 0}), true},
    {"capsule x above box", CapsuleAt({0, 0.8f, 0}, 0.25f, 3, X), BoxAt({0, 0, 0}), false},
    {"capsule z end past box face", CapsuleAt({0, 0, 1.9f}, 0.25f, 3, Z), BoxAt({0, 0, 0}), true},
    {"capsule z end short of box face", CapsuleAt({0, 0, 2.05f}, 0.25f, 3, Z), BoxAt({0, 0, 0}), false},
    {"capsule along box edge", CapsuleAt({0.6f, 0.6f, 0}, 0.2f, 3, Z), BoxAt({0, 0, 0}), true},
    {"capsule beside box corner", CapsuleAt({0.7f, 0.7f, 0}, 0.2f, 3, Z, {}, {1, 1, 1}),
     BoxAt({0, 0, 0}, {1, 1, 1}, {0, 0, 0}, {0.7f, 0.7f, 1}), false},
    {"capsule radius scales by the other axes", CapsuleAt({0, 0, 0}, 0.5f, 2, Y, {}, {3, 1, 1}),
     SphereAt({1.45f, 0, 0}, 0.1f), true},
    {"capsule height scales by its axis", CapsuleAt({0, 0, 0}, 0.5f, 2, Y, {}, {1, 2, 1}),
     SphereAt({0, 2.05f, 0}, 0.1f), true},
    {"capsule rotated onto x", CapsuleAt({0, 0, 0}, 0.25f, 4, Y, {0, 0, 90}), SphereAt({1.9f, 0, 0}, 0.1f), true},
    {"capsule flattened to a segment still touches", CapsuleAt({0, 0, 0}, 0.5f, 2, Y, {}, {0, 1, 0}),
     BoxAt({0, 0.9f, 0}, {0.1f, 0.1f, 0.1f}), true},
    {"cube mesh vs sphere near face", MeshAt(Kind::Mesh, {0, 0, 0}), SphereAt({0.7f, 0, 0}, 0.25f), true},
    {"cube mesh vs sphere apart", MeshAt(Kind::Mesh, {0, 0, 0}), SphereAt({0.8f, 0, 0}, 0.25f), false},
    {"cube mesh surface only: sphere well inside", MeshAt(Kind::Mesh, {0, 0, 0}, {}, {4, 4, 4}),
     SphereAt({0, 0, 0}, 0.5f), false},
    {"scaled, rotated mesh vs capsule", MeshAt(Kind::Mesh, {0, 0, 0}, {0, 45, 0}, {2, 1, 2}),
     CapsuleAt({1.5f, 0, 0}, 0.2f, 2, Y), true},
    {"mesh vs box edge on", MeshAt(Kind::Mesh, {0, 0, 0}, {0, 45, 0}), BoxAt({1.2f, 0, 0}), true},
    {"mesh vs box apart", MeshAt(Kind::Mesh, {0, 0, 0}, {0, 45, 0}), BoxAt({1.25f, 0, 0}), false},
    {"mirrored mesh", MeshAt(Kind::Mesh, {1, 0, 0}, {}, {-1, 1, 1}), SphereAt({1.6f, 0, 0}, 0.15f), true},
    {"zero-scale mesh", MeshAt(Kind::Mesh, {0, 0, 0}, {}, {0, 0, 0}), BoxAt({0, 0, 0}, {3, 3, 3}), false},
    {"mesh squashed flat", MeshAt(Kind::Mesh, {0, 0, 0}, {}, {1, 0, 1}), SphereAt({0, 0.1f, 0}, 0.15f), true},
    {"two meshes never overlap", MeshAt(Kind::Mesh, {0, 0, 0}), MeshAt(Kind::Mesh, {0.5f, 0, 0}), false},
};

class PairOverlap : public ::testing::TestWithParam<PairCase> {};

// Overlap has to be symmetric, so a pair that is handled in only one order fails on the reversed
// line.
TEST_P(PairOverlap, MatchesExpectationInBothOrders) {
    const PairCase& c = GetParam();
    const WorldShape a = Make(c.a);
    const WorldShape b = Make(c.b);
    EXPECT_EQ(Overlap(a, b), c.overlap) << c.name;
    EXPECT_EQ(Overlap(b, a), c.overlap) << c.name << " (reversed)";
}

// GoogleTest does not accept spaces or punctuation in a parameter name, so these become
// underscores: "sphere inside box" turns into "sphere_inside_box". Names that differ only in
// punctuation would collide.
INSTANTIATE_TEST_SUITE_P(Table, PairOverlap, ::testing::ValuesIn(kPairs), [](const auto& p) {
    std::string n = p.param.name;
    for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n;
});

TEST(WorldShapes, FollowParentScaleAndMirroring) {
    // A child of a mirrored, non-uniformly scaled parent: the matrix carries everything.
    const Matrix4x4 parent = Matrix4x4::TRS({10, 0, 0}, Quaternion::Euler(0, 90, 0), {-2, 1, 3});
    const Matrix4x4 child = Matrix4x4::TRS({1, 0, 0}, Quaternion::identity, Vector3::one);
    // The child has no rotation of its own, so its world rotation equals the parent's 90 degrees
    // about y.
    const ShapeFrame frame{parent * child, Quaternion::Euler(0, 90, 0)};
    // std::get throws if the builder returned another kind of shape, which would also fail the
    // test.
    const auto box = std::get<Box>(MakeBox(frame, Vector3::zero, Vector3::one));
    EXPECT_EQ(box.center, parent.MultiplyPoint3x4({1, 0, 0}));
    // Extents are half the size times the absolute scale: 0.5 * |-2| = 1, 0.5 * 1 = 0.5 and 0.5 *
    // 3 = 1.5. The mirroring must not make one negative.
    EXPECT_FLOAT_EQ(box.halfExtents.x, 1.0f);
    EXPECT_FLOAT_EQ(box.halfExtents.y, 0.5f);
    EXPECT_FLOAT_EQ(box.halfExtents.z, 1.5f);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(box.axis[i].magnitude(), 1.0f, 1e-5f);
        // Taking the next index modulo 3 compares axes 0-1, 1-2 and 2-0, which covers each pair
        // once.
        EXPECT_NEAR(Vector3::Dot(box.axis[i], box.axis[(i + 1) % 3]), 0.0f, 1e-5f);
    }
}

// The matrix columns here are about (2.6, 0.5) and (-1.5, 0.87) in the xy plane. Their dot product
// is about -3.5, so they are far from perpendicular, and normalising them alone would not give
// valid box axes.
TEST(WorldShapes, SkewedFrameIsSquaredUp) {
    // Rotated child under a non-uniformly scaled parent gives a skewed matrix.
    const Matrix4x4 m = Matrix4x4::Scale({3, 1, 1}) * Matrix4x4::Rotate(Quaternion::Euler(0, 0, 30));
    const FrameAxes axes = AxesOf({m, Quaternion::Euler(0, 0, 30)});
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(axes.axis[i].magnitude(), 1.0f, 1e-5f);
        EXPECT_NEAR(Vector3::Dot(axes.axis[i], axes.axis[(i + 1) % 3]), 0.0f, 1e-5f);
    }
}

// With a y scale of 0 the matrix column for y has no length and so no direction. The axis has to
// come from the rotation stored beside the matrix, while the extent becomes zero.
TEST(WorldShapes, SquashedAxisKeepsTheRotationsDirection) {
    const ShapeFrame frame = ShapeFrame::FromTRS(Vector3::zero, Quaternion::Euler(0, 0, 90), {1, 0, 1});
    const auto box = std::get<Box>(MakeBox(frame, Vector3::zero, Vector3::one));
    EXPECT_EQ(box.axis[1], (Quaternion::Euler(0, 0, 90) * Vector3::up));
    EXPECT_EQ(box.halfExtents.y, 0.0f);
}

TEST(TriangleMeshInput, BadListsAreRejectedAndKeepThePreviousMesh) {
    TriangleMesh mesh;
    // A valid triangle goes in first, so that the final count can show whether a failed call
    // emptied the mesh.
    ASSERT_TRUE(mesh.Assign({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}}, {0, 1, 2}));
    std::string error;
    // Both indices are valid here; only their number is wrong.
    EXPECT_FALSE(mesh.Assign({{0, 0, 0}, {0, 1, 0}}, {0, 1}, &error));
    EXPECT_NE(error.find("multiple of 3"), std::string::npos) << error;
    // Three vertices allow the indices 0 to 2, so 3 is the first one out of range.
    EXPECT_FALSE(mesh.Assign({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}}, {0, 1, 3}, &error));
    EXPECT_NE(error.find("outside"), std::string::npos) << error;
    EXPECT_FALSE(mesh.Assign({{0, 0, 0}, {0, Mathf::Infinity, 0}, {1, 0, 0}}, {0, 1, 2}, &error));
    EXPECT_NE(error.find("not finite"), std::string::npos) << error;
    EXPECT_EQ(mesh.TriangleCount(), 1);
}

}  // namespace
}  // namespace engine::geometry
