#include <gtest/gtest.h>

#include "tests/engine/math/TestHelpers.h"

namespace engine {
namespace {

using test::ExpectNear;
using test::ExpectSameRotation;

TEST(MathQuaternion, SingleAxisTurnsFollowTheLeftHandedConvention) {
    ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::forward, Vector3::right);
    ExpectNear(Quaternion::Euler(90, 0, 0) * Vector3::forward, Vector3::down);
    ExpectNear(Quaternion::Euler(0, 0, 90) * Vector3::right, Vector3::up);
    ExpectNear(Quaternion::AngleAxis(90, Vector3::up) * Vector3::forward, Vector3::right);
}

TEST(MathQuaternion, EulerAppliesZThenXThenY) {
    // Hand-worked: z 90 takes right to up; x 90 takes up to forward; y 90 takes forward to right.
    ExpectNear(Quaternion::Euler(90, 90, 90) * Vector3::right, Vector3::right);
    // z 90 takes up to left; x 90 leaves left; y 90 takes left to forward.
    ExpectNear(Quaternion::Euler(90, 90, 90) * Vector3::up, Vector3::forward);
    // forward: z leaves it, x 90 takes it to down, y leaves down.
    ExpectNear(Quaternion::Euler(90, 90, 90) * Vector3::forward, Vector3::down);
    // Non-right angles: Euler(30, 40, 50) == Y(40) * X(30) * Z(50).
    Quaternion composed = Quaternion::AngleAxis(40, Vector3::up) * Quaternion::AngleAxis(30, Vector3::right) *
                          Quaternion::AngleAxis(50, Vector3::forward);
    ExpectSameRotation(Quaternion::Euler(30, 40, 50), composed);
}

}  // namespace
}  // namespace engine
