/*
 * Checks GenerateContacts on hand-placed pairs whose results can be worked out on paper, and the
 * segment distance functions against brute-force sampling. A Spec goes through Make to become a
 * WorldShape, and the contacts of two such shapes are collected in a vector. The expected values
 * share one convention: the normal points from the second shape towards the first, and separation
 * is negative by the depth of penetration.
 */
#include <gtest/gtest.h>
#include <random>

#include "engine/physics/geometry/Contacts.h"
#include "engine/physics/geometry/Distance.h"
#include "tests/engine/physics/GeometryHelpers.h"

namespace engine::geometry {
namespace {

using namespace testing;

// Argument order matters, because the normals are relative to b. An empty result means that the
// shapes do not touch.
std::vector<ContactData> ContactsOf(const Spec& a, const Spec& b) {
    std::vector<ContactData> out;
    GenerateContacts(Make(a), Make(b), out);
    return out;
}

// The centres are 1.8 apart and the radii add up to 2, so the separation is -0.2. The upper sphere
// reaches down to y = 0.8 and the lower one up to y = 1, which puts the midpoint at 0.9.
TEST(Contacts, SpheresMeetMidwayWithNormalFromBToA) {
    const auto c = ContactsOf(SphereAt({0, 1.8f, 0}, 1), SphereAt({0, 0, 0}, 1));
    ASSERT_EQ(c.size(), 1u);
    EXPECT_EQ(c[0].normal, Vector3::up);
    EXPECT_NEAR(c[0].separation, -0.2f, 1e-5f);
    EXPECT_EQ(c[0].point, Vector3(0, 0.9f, 0));
}

// The upper box has its bottom at 0.95 - 0.5 = 0.45 and the lower one its top at 0.5: depth 0.05,
// midway height 0.475.
TEST(Contacts, BoxRestingOnBoxGivesItsFourCorners) {
    const auto c = ContactsOf(BoxAt({0.2f, 0.95f, 0}), BoxAt({0, 0, 0}, {4, 1, 4}));
    ASSERT_EQ(c.size(), 4u);
    for (const ContactData& p : c) {
        EXPECT_EQ(p.normal, Vector3::up);
        EXPECT_NEAR(p.separation, -0.05f, 1e-5f);
        EXPECT_NEAR(p.point.y, 0.475f, 1e-5f);
        EXPECT_NEAR(Mathf::Abs(p.point.x - 0.2f), 0.5f, 1e-5f);
        EXPECT_NEAR(Mathf::Abs(p.point.z), 0.5f, 1e-5f);
    }
}

TEST(Contacts, SwappingTheShapesFlipsTheNormals) {
    const Spec a = BoxAt({0.2f, 0.95f, 0}, Vector3::one, {0, 30, 0});
    const Spec b = BoxAt({0, 0, 0}, {4, 1, 4});
    const auto ab = ContactsOf(a, b);
    const auto ba = ContactsOf(b, a);
    ASSERT_FALSE(ab.empty());
    ASSERT_FALSE(ba.empty());
    EXPECT_EQ(ab[0].normal, Vector3::up);
    EXPECT_EQ(ba[0].normal, Vector3::down);
}

// Half the diagonal of a unit square is about 0.707, so the edge reaches down to 1.2 - 0.707 =
// 0.493, just under the top face at 0.5.
TEST(Contacts, BoxCornerIntoBoxFace) {
    // A box turned onto its edge, one edge dipping into the top face below it.
    const auto c = ContactsOf(BoxAt({0, 1.2f, 0}, Vector3::one, {0, 0, 45}), BoxAt({0, 0, 0}, {4, 1, 4}));
    ASSERT_EQ(c.size(), 2u);  // the two ends of the dipping edge
    for (const ContactData& p : c) {
        EXPECT_EQ(p.normal, Vector3::up);
        EXPECT_NEAR(p.point.x, 0.0f, 1e-4f);
        EXPECT_LT(p.separation, 0.0f);
    }
}

// Height includes the caps, so the inner segment ends at 2 / 2 - 0.25 = 0.75 from the centre. The
// checks by index also fix the order, with the -x end first.
TEST(Contacts, CapsuleLyingOnBoxTouchesAtBothEnds) {
    const auto c = ContactsOf(CapsuleAt({0, 0.7f, 0}, 0.25f, 2, CapsuleAxis::X), BoxAt({0, 0, 0}, {4, 1, 4}));
    ASSERT_EQ(c.size(), 2u);
    EXPECT_NEAR(c[0].point.x, -0.75f, 1e-5f);
    EXPECT_NEAR(c[1].point.x, 0.75f, 1e-5f);
    for (const ContactData& p : c) {
        EXPECT_EQ(p.normal, Vector3::up);
        EXPECT_NEAR(p.separation, -0.05f, 1e-5f);
    }
}

// The sphere's centre is itself inside the box, 0.2 from the face at x = 2. Leaving needs that
// distance plus the radius, hence -(0.2 + 0.5) = -0.7.
TEST(Contacts, SphereSunkIntoBoxLeavesThroughTheNearestFace) {
    const auto c = ContactsOf(SphereAt({1.8f, 0, 0}, 0.5f), BoxAt({0, 0, 0}, {4, 4, 4}));
    ASSERT_EQ(c.size(), 1u);
    EXPECT_EQ(c[0].normal, Vector3::right);
    EXPECT_NEAR(c[0].separation, -0.7f, 1e-5f);
}

TEST(Contacts, SphereOnMeshOnePointPerTouchedTriangle) {
    // Two upward triangles meeting along x = 0, and one far away.
    TriangleMesh mesh;
    ASSERT_TRUE(mesh.Assign({{-2, 0, -2}, {0, 0, 2}, {0, 0, -2}, {2, 0, 2}, {9, 0, 9}, {9, 0, 10}, {10, 0, 10}},
                            {0, 1, 2, 2, 1, 3, 4, 5, 6}));
    const WorldShape m = MakeMesh(ShapeFrame{}, &mesh);
    std::vector<ContactData> c;
    GenerateContacts(Make(SphereAt({-0.5f, 0.2f, -0.5f}, 0.25f)), m, c);
    ASSERT_EQ(c.size(), 1u);
    EXPECT_EQ(c[0].normal, Vector3::up);
    EXPECT_NEAR(c[0].separation, -0.05f, 1e-5f);
    // Emptied so that the next count covers the second sphere alone. That sphere sits above the
    // shared edge, 0.2 from both triangles, and so yields a point for each.
    c.clear();
    GenerateContacts(Make(SphereAt({0, 0.2f, 0.5f}, 0.25f)), m, c);
    EXPECT_EQ(c.size(), 2u);
}

TEST(Contacts, NoneWhenApart) {
    EXPECT_TRUE(ContactsOf(SphereAt({0, 3, 0}, 1), BoxAt({0, 0, 0})).empty());
    EXPECT_TRUE(ContactsOf(BoxAt({0, 3, 0}), BoxAt({0, 0, 0})).empty());
}

// The closed-form distance helpers against dense sampling of the segment.
TEST(Distances, SegmentToBoxAndTriangleAgreeWithSampling) {
    // The fixed seed repeats the same segments on each run, so a failure can be reproduced.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> u(-2.0f, 2.0f);
    const Box box = std::get<Box>(Make(BoxAt({0.1f, -0.2f, 0.3f}, {1, 0.5f, 2}, {20, 35, -10})));
    const Triangle tri{{-1, 0, 0}, {1, 0.3f, 0.2f}, {0, 0.1f, 1.2f}};
    for (int iter = 0; iter < 200; ++iter) {
        const Vector3 a(u(rng), u(rng), u(rng)), b(u(rng), u(rng), u(rng));
        float sampledBox = Mathf::Infinity, sampledTri = Mathf::Infinity;
        for (int i = 0; i <= 2000; ++i) {
            const Vector3 p = Vector3::LerpUnclamped(a, b, i / 2000.0f);
            sampledBox = Mathf::Min(sampledBox, (ClosestPointOnBox(box, p) - p).magnitude());
            sampledTri = Mathf::Min(sampledTri, (ClosestPointOnTriangle(tri, p) - p).magnitude());
        }
        Vector3 s, q;
        // The function returns a squared distance, hence the root, and writes the closest points
        // on the segment and on the box to s and q.
        const float dBox = Mathf::Sqrt(ClosestPointsSegmentBox(a, b, box, s, q));
        EXPECT_LE(dBox, sampledBox + 1e-4f);
        // Sampling can only overestimate the minimum. A segment is at most about 6.93 long, so
        // samples lie under 0.0035 apart and the error stays below 5e-3. The upper bound above
        // needs room for rounding only.
        EXPECT_GE(dBox, sampledBox - 5e-3f);
        EXPECT_NEAR((s - q).magnitude(), dBox, 1e-4f);
        const float dTri = Mathf::Sqrt(ClosestPointsSegmentTriangle(a, b, tri, s, q));
        EXPECT_LE(dTri, sampledTri + 1e-4f);
        EXPECT_GE(dTri, sampledTri - 5e-3f);
    }
}

}  // namespace
}  // namespace engine::geometry
