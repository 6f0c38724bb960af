#pragma once
// The 2 x 2 matrix: determinant, inverse, eigenvalues and the product with a 2D vector.
#include <optional>
#include <vector>

#include "Corvane/Modules/Math/Matrix.h"
#include "engine/math/Vector2.h"

namespace Corvane {

class Matrix2 : public Matrix {
public:
    Matrix2();
    explicit Matrix2(float value);
    // Four values row by row (std::invalid_argument for any other count).
    explicit Matrix2(std::vector<float> values);
    Matrix2(float m00, float m01, float m10, float m11);

    static const Matrix2& zero();
    static const Matrix2& identity();

    // m00 m11 - m01 m10 of the top-left 2 x 2 of m.
    static float Determinant(const Matrix& m);
    // Nothing when the determinant is 0.
    static std::optional<Matrix2> Inverse(const Matrix& m);
    // The real roots of l^2 - (m00 + m11) l + (m00 m11 - m01 m10), ascending.
    static std::vector<float> EigenValues(const Matrix& m);

    float Determinant() const override { return Determinant(*this); }
    std::vector<float> EigenValues() const override { return EigenValues(*this); }

    friend engine::Vector2 operator*(const Matrix2& m, engine::Vector2 v);
};

}  // namespace Corvane
