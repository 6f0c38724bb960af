/*
 * Supplies the closed-form algebra of 2 x 2 matrices on top of the row-by-row storage of the base
 * class. The static determinant and eigenvalue functions also accept larger matrices and read
 * their leading square. The constant matrices are function-local statics, built on first use and
 * then shared by reference.
 */
#include "Corvane/Modules/Math/Matrix2.h"

#include <stdexcept>
#include <utility>

#include "Corvane/Modules/Math/EquationSolver.h"

namespace Corvane {

Matrix2::Matrix2() : Matrix(2) {}

Matrix2::Matrix2(float value) : Matrix(2, 2, value) {}

Matrix2::Matrix2(std::vector<float> values) : Matrix(2, std::move(values)) {}

Matrix2::Matrix2(float m00, float m01, float m10, float m11) : Matrix(2, std::vector<float>{m00, m01, m10, m11}) {}

const Matrix2& Matrix2::zero() {
    static const Matrix2 value;
    return value;
}

const Matrix2& Matrix2::identity() {
    static const Matrix2 value(1.0f, 0.0f, 0.0f, 1.0f);
    return value;
}

float Matrix2::Determinant(const Matrix& m) {
    if (m.RowCount() < 2 || m.ColumnCount() < 2) throw std::invalid_argument("Determinant of a matrix below 2x2");
    return m(0, 0) * m(1, 1) - m(0, 1) * m(1, 0);
}

std::optional<Matrix2> Matrix2::Inverse(const Matrix& m) {
    const float det = m.Determinant();
    if (det == 0.0f) return std::nullopt;
    // The adjugate: diagonal swapped, off-diagonal negated. For 1, 2, 3, 4 it is 4, -2, -3, 1, and
    // dividing by -2 gives -2, 1, 1.5, -0.5.
    Matrix2 inverse(m(1, 1), -m(0, 1), -m(1, 0), m(0, 0));
    inverse.DivideInPlace(det);
    return inverse;
}

std::vector<float> Matrix2::EigenValues(const Matrix& m) {
    if (m.RowCount() < 2 || m.ColumnCount() < 2) throw std::invalid_argument("Eigenvalues of a matrix below 2x2");
    std::vector<float> solves;
    // The coefficients are minus the trace and the determinant: 2, 1, 1, 2 gives l^2 - 4l + 3, so
    // 1 and 3.
    EquationSolver::SolveSecondDegree(1.0f, -(m(0, 0) + m(1, 1)), m(0, 0) * m(1, 1) - m(0, 1) * m(1, 0), solves);
    return solves;
}

engine::Vector2 operator*(const Matrix2& m, engine::Vector2 v) {
    return {m.At(0, 0) * v.x + m.At(0, 1) * v.y, m.At(1, 0) * v.x + m.At(1, 1) * v.y};
}

}  // namespace Corvane
