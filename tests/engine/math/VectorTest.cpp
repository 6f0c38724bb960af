/*
 * Checks the vector types against worked examples: normalizing, approximate equality,
 * interpolation, angles, projections, damping, conversions and indexing. A few type rules are
 * static_asserts, so breaking them stops the build before a test runs. Results that pass through
 * square roots or trigonometry are compared with ExpectNear or a tolerance. Where a component has
 * to be exact it is read out and compared alone, because == on whole float vectors is itself
 * approximate.
 */
#include <gtest/gtest.h>
#include <type_traits>

#include "tests/engine/math/TestHelpers.h"

namespace engine {
namespace {

using test::ExpectNear;

// Mixing dimensions must not quietly drop a component through a conversion.
template <class A, class B>
concept Multipliable = requires(A a, B b) {
    // Only asks whether the product compiles, which turns a forbidden operator into a bool that
    // can be asserted.
    a* b;
};
// Vector3 converts to Vector2 without a cast, so a product defined for Vector2 could otherwise
// accept two Vector3 and lose z.
static_assert(!Multipliable<Vector3, Vector3>);
static_assert(std::is_same_v<decltype(Vector3() + Vector3()), Vector3>);
static_assert(std::is_same_v<decltype(Vector2Int() + Vector2Int()), Vector2Int>);
// Compiles only while the axis constants can be used in constant expressions.
static_assert(Vector3::forward.z == 1.0f);

TEST(MathVector, NormalizedIsZeroBelowTheThreshold) {
    EXPECT_EQ(Vector3(9e-6f, 0, 0).normalized(), Vector3::zero);
    // Whole-vector == would accept 9e-6 as zero even if nothing had been done to it, so the
    // component is compared as a plain float.
    EXPECT_EQ(Vector3(9e-6f, 0, 0).normalized().x, 0.0f);
    EXPECT_EQ(Vector3(2e-5f, 0, 0).normalized().x, 1.0f);
    EXPECT_EQ(Vector2(0, 9e-6f).normalized().y, 0.0f);
    EXPECT_EQ(Vector4(0, 0, 0, 9e-6f).normalized().w, 0.0f);
    Vector3 v(3, 0, 4);
    v.Normalize();
    ExpectNear(v, {0.6f, 0.0f, 0.8f});
}

TEST(MathVector, EqualityIsApproximate) {
    // A difference of 5e-6 counts as equal and one of 2e-5 does not, so the limit lies between the
    // two.
    EXPECT_TRUE(Vector3(1, 2, 3) == Vector3(1.000005f, 2, 3));
    EXPECT_FALSE(Vector3(1, 2, 3) == Vector3(1.00002f, 2, 3));
    EXPECT_TRUE(Vector2(1, 2) != Vector2(1, 2.1f));
    EXPECT_TRUE(Vector3Int(1, 2, 3) == Vector3Int(1, 2, 3));
}

TEST(MathVector, LerpClampsUnclampedDoesNot) {
    ExpectNear(Vector3::Lerp({0, 0, 0}, {2, 4, 6}, 2.0f), {2, 4, 6});
    ExpectNear(Vector3::Lerp({0, 0, 0}, {2, 4, 6}, -1.0f), {0, 0, 0});
    ExpectNear(Vector3::LerpUnclamped({0, 0, 0}, {2, 4, 6}, 1.5f), {3, 6, 9});
    EXPECT_EQ(Vector2::Lerp({0, 0}, {1, 1}, 7.0f), Vector2(1, 1));
}

TEST(MathVector, CrossFollowsTheLeftHandedAxes) {
    ExpectNear(Vector3::Cross(Vector3::right, Vector3::up), Vector3::forward);
    ExpectNear(Vector3::Cross(Vector3::up, Vector3::forward), Vector3::right);
}

TEST(MathVector, AnglesAndProjections) {
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::right, Vector3::up), 90.0f);
    // A zero vector has no direction. The angle is defined as 0 here, where dividing by the length
    // would give NaN.
    EXPECT_EQ(Vector3::Angle(Vector3::zero, Vector3::up), 0.0f);
    // The sign comes from the axis: forward cross right is (0, 1, 0), which points along up, so
    // this turn is positive and the reverse one below is negative.
    EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::forward, Vector3::right, Vector3::up), 90.0f);
    EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::right, Vector3::forward, Vector3::up), -90.0f);
    EXPECT_FLOAT_EQ(Vector2::SignedAngle(Vector2::right, Vector2::up), 90.0f);
    // The length of the target vector cancels out: the dot is 8, divided by the squared length 4
    // gives 2, and 2 times (0, 2, 0) is (0, 4, 0).
    ExpectNear(Vector3::Project({3, 4, 5}, {0, 2, 0}), {0, 4, 0});
    ExpectNear(Vector3::Project({3, 4, 5}, Vector3::zero), Vector3::zero);
    ExpectNear(Vector3::ProjectOnPlane({3, 4, 5}, Vector3::up), {3, 0, 5});
    ExpectNear(Vector3::Reflect({1, -1, 0}, Vector3::up), {1, 1, 0});
    ExpectNear(Vector3::ClampMagnitude({0, 10, 0}, 2.0f), {0, 2, 0});
    ExpectNear(Vector3::MoveTowards({0, 0, 0}, {0, 0, 10}, 4.0f), {0, 0, 4});
    // The allowed step of 4 is longer than the distance of 1, so the move stops on the target.
    ExpectNear(Vector3::MoveTowards({0, 0, 0}, {0, 0, 1}, 4.0f), {0, 0, 1});
    EXPECT_FLOAT_EQ(Vector3::Distance({1, 1, 1}, {1, 4, 5}), 5.0f);
}

TEST(MathVector, SlerpAndRotateTowardsTurnDirectionAndLength) {
    // Angle and length are blended separately: 45 degrees is half of the turn, and 2 is halfway
    // between the lengths 1 and 3.
    ExpectNear(Vector3::Slerp(Vector3::right, Vector3::forward * 3.0f, 0.5f),
               Vector3(0.70710678f, 0, 0.70710678f) * 2.0f);
    ExpectNear(Vector3::Slerp(Vector3::right, Vector3::forward, 2.0f), Vector3::forward);
    // Opposite directions still turn (about some perpendicular axis), keeping unit length.
    Vector3 half = Vector3::Slerp(Vector3::right, Vector3::left, 0.5f);
    // The turning axis is free to choose here, so only what holds for any choice is checked: unit
    // length and a right angle to the start.
    EXPECT_NEAR(half.magnitude(), 1.0f, 1e-5f);
    EXPECT_NEAR(Vector3::Dot(half, Vector3::right), 0.0f, 1e-5f);
    // The two limits act independently. The 90 degree turn is cut to 45, and the length grows from
    // 1 towards 2 by at most 0.5, giving 1.5.
    Vector3 step = Vector3::RotateTowards(Vector3::right, Vector3::forward * 2.0f, Mathf::PI / 4.0f, 0.5f);
    ExpectNear(step, Vector3(0.70710678f, 0, 0.70710678f) * 1.5f);
    ExpectNear(Vector3::RotateTowards(Vector3::right, Vector3::forward, 10.0f, 10.0f), Vector3::forward);
}

TEST(MathVector, SmoothDampReachesTheTargetWithoutOvershoot) {
    // The same variable goes into each call, since it carries the speed from one step to the next.
    // A fresh one per step would restart the motion.
    Vector3 velocity;
    Vector3 pos{0, 0, 0};
    float previous = 0.0f;
    for (int i = 0; i < 200; ++i) {
        pos = Vector3::SmoothDamp(pos, {3, 0, 4}, velocity, 0.3f, Mathf::Infinity, 0.02f);
        float travelled = pos.magnitude();
        // The target lies 5 from the origin (3, 4, 5 triangle), so the length of pos shows
        // progress: it may not shrink and may not pass 5.
        EXPECT_GE(travelled, previous);
        EXPECT_LE(travelled, 5.0f + 1e-5f);
        previous = travelled;
    }
    ExpectNear(pos, {3, 0, 4}, 1e-3f);
    // The speed cap applies to the length of the change, not per axis.
    Vector2 v2;
    // At 1 unit per second for 0.1 seconds the point may cover 0.1 at most. A cap on each axis
    // would allow about 1.4 times that along the diagonal.
    Vector2 p2 = Vector2::SmoothDamp({0, 0}, {100, 100}, v2, 1.0f, 1.0f, 0.1f);
    EXPECT_FLOAT_EQ(p2.x, p2.y);
    EXPECT_LT(p2.magnitude(), 0.1f);
}

TEST(MathVector, ConversionsBetweenForms) {
    // Written as copy initialization, so these lines compile only while the conversions stay
    // implicit. Going up fills with 0, going down drops the last component.
    Vector3 v3 = Vector2(1, 2);
    EXPECT_EQ(v3, Vector3(1, 2, 0));
    Vector2 v2 = Vector3(1, 2, 3);
    EXPECT_EQ(v2, Vector2(1, 2));
    Vector4 v4 = Vector3(1, 2, 3);
    EXPECT_EQ(v4, Vector4(1, 2, 3, 0));
    Vector3 back = Vector4(1, 2, 3, 4);
    EXPECT_EQ(back, Vector3(1, 2, 3));
    Vector2 fromInt = Vector2Int(3, -4);
    EXPECT_EQ(fromInt, Vector2(3, -4));
    Vector3 fromInt3 = Vector3Int(3, -4, 5);
    EXPECT_EQ(fromInt3, Vector3(3, -4, 5));
    Vector3Int widened = Vector2Int(1, 2);
    EXPECT_EQ(widened, Vector3Int(1, 2, 0));
    EXPECT_EQ(static_cast<Vector2Int>(Vector3Int(4, 5, 6)), Vector2Int(4, 5));
    // Halves go to the even neighbour: 1.5 and 2.5 both become 2, and -0.5 becomes 0.
    EXPECT_EQ(Vector3Int::RoundToInt({1.5f, 2.5f, -0.5f}), Vector3Int(2, 2, 0));
    // Floor goes down and not towards zero, so -0.5 becomes -1 where a plain cast to int would
    // give 0.
    EXPECT_EQ(Vector2Int::FloorToInt({-0.5f, 1.5f}), Vector2Int(-1, 1));
    EXPECT_EQ(Vector3(glm::vec3(1, 2, 3)), Vector3(1, 2, 3));
    EXPECT_EQ(Vector3(1, 2, 3).ToGlm(), glm::vec3(1, 2, 3));
    EXPECT_EQ(Vector2Int(3, 4).magnitude(), 5.0f);
}

TEST(MathVector, IndexingChecksTheRange) {
    Vector3 v(1, 2, 3);
    // Writing through the index must change the vector itself, which is then read back by name.
    v[1] = 5;
    EXPECT_EQ(v.y, 5.0f);
    EXPECT_THROW(v[3], std::out_of_range);
    EXPECT_THROW(Vector2Int()[-1], std::out_of_range);
}

}  // namespace
}  // namespace engine
