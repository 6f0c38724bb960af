#pragma once
// Conversions between rotation matrices (in double) and quaternions, shared by Quaternion and
// Matrix4x4.
#include "engine/math/Quaternion.h"

namespace engine::detail {

// Row-major 3x3, m[row][col]; columns are the images of the x, y and z axes.
struct Basis {
    double m[3][3];
};

// The rotation of an orthonormal basis (determinant +1), normalised.
Quaternion QuaternionFromBasis(const Basis& b);
Basis BasisFromQuaternion(Quaternion q);

}  // namespace engine::detail
