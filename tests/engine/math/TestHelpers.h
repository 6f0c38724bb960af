/*
 * Tolerant comparisons for the math tests, one for vectors and one for rotations, which report
 * through the usual gtest expectations.
 */
#pragma once
#include <gtest/gtest.h>

#include "engine/math/Math.h"

namespace engine::test {

inline void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Same rotation (q and -q are equal rotations).
inline void ExpectSameRotation(Quaternion actual, Quaternion expected, float tolerance = 1e-5f) {
    // For unit quaternions the dot is the cosine of half the angle between them. The tolerance
    // therefore applies to that cosine and not to the angle: 1e-5 lets through about half a
    // degree.
    EXPECT_NEAR(std::fabs(Quaternion::Dot(actual, expected)), 1.0f, tolerance)
        << "actual (" << actual.x << ", " << actual.y << ", " << actual.z << ", " << actual.w << ") expected ("
        << expected.x << ", " << expected.y << ", " << expected.z << ", " << expected.w << ")";
}

}  // namespace engine::test
