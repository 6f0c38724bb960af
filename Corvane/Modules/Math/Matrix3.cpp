/*
 * Implements 3 x 3 algebra, conversion between rotation matrices and Euler angles, projective
 * mapping of 2D points, and two text forms. Arithmetic is delegated to the general matrix
 * operators, whose plain results are copied back into the 3 x 3 type. Angle extraction yields two
 * equivalent solutions in radians; the degree versions convert those, and the MaxPitch versions
 * choose one of the pair. Angle triples travel in a Vector3 with theta in x, psi in y and phi in
 * z.
 */
#include "Corvane/Modules/Math/Matrix3.h"

#include <cmath>
#include <numbers>
#include <stdexcept>
#include <utility>

#include "Corvane/Modules/Math/MathErrors.h"
#include "engine/compat/Culture.h"
#include "engine/compat/StringFormat.h"

namespace Corvane {

namespace {

constexpr float kDegToRad = 0.017453292f;
constexpr float kRadToDeg = 57.29578f;
constexpr float kHalfPi = 1.5707964f;

// Runs while the base class is being constructed, so a matrix that is too small throws before any
// storage is set up. Larger matrices lose their extra rows and columns.
std::vector<float> TopLeft3x3(const Matrix& m) {
    if (m.RowCount() < 3 || m.ColumnCount() < 3) throw std::invalid_argument("Matrix3 from a matrix below 3x3");
    std::vector<float> values(9);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) values[static_cast<std::size_t>(i * 3 + j)] = m(i, j);
    return values;
}

}  // namespace

Matrix3::Matrix3() : Matrix(3) {}

Matrix3::Matrix3(float value) : Matrix(3, 3, value) {}

Matrix3::Matrix3(std::vector<float> values) : Matrix(3, std::move(values)) {}

// The base takes nested rows of other sizes too, so the size can only be checked after they are
// stored.
Matrix3::Matrix3(std::initializer_list<std::initializer_list<float>> rows) : Matrix(rows) { CheckSquare(3); }

Matrix3::Matrix3(const Matrix& m) : Matrix(3, TopLeft3x3(m)) {}

const Matrix3& Matrix3::zero() {
    static const Matrix3 value;
    return value;
}

const Matrix3& Matrix3::identity() {
    static const Matrix3 value{{1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}};
    return value;
}

float Matrix3::Determinant(const Matrix& m) {
    if (m.RowCount() < 3 || m.ColumnCount() < 3) throw std::invalid_argument("Determinant of a matrix below 3x3");
    return m(0, 0) * m(1, 1) * m(2, 2) + m(0, 1) * m(1, 2) * m(2, 0) + m(0, 2) * m(1, 0) * m(2, 1) -
           m(0, 2) * m(1, 1) * m(2, 0) - m(0, 1) * m(1, 0) * m(2, 2) - m(0, 0) * m(1, 2) * m(2, 1);
}

std::optional<Matrix3> Matrix3::Inverse(const Matrix& m) {
    const float det = Determinant(m);
    if (det == 0.0f) return std::nullopt;
    const float a = m(0, 0), b = m(0, 1), c = m(0, 2);
    const float d = m(1, 0), e = m(1, 1), f = m(1, 2);
    const float g = m(2, 0), h = m(2, 1), i = m(2, 2);
    // These are the cofactors already transposed: row 0, column 1 holds c * h - b * i, the
    // cofactor of d. Writing them in the untransposed order would give the transpose of the
    // inverse.
    Matrix3 inverse{{e * i - f * h, c * h - b * i, b * f - c * e},
                    {f * g - d * i, a * i - c * g, c * d - a * f},
                    {d * h - e * g, b * g - a * h, a * e - b * d}};
    inverse.DivideInPlace(det);
    return inverse;
}

Matrix3 Matrix3::CreateFromEulerAnglesRad(float theta, float psi, float phi) {
    const float ct = std::cos(theta), st = std::sin(theta);
    const float cp = std::cos(psi), sp = std::sin(psi);
    const float cf = std::cos(phi), sf = std::sin(phi);
    // The product Rz(phi) Ry(theta) Rx(psi) multiplied out. The entry -st depends on theta alone,
    // which is why GetEulerAnglesRad starts from the bottom-left element.
    return Matrix3{{ct * cf, cf * st * sp - cp * sf, cf * cp * st + sf * sp},
                   {ct * sf, cf * cp + sf * st * sp, cp * st * sf - cf * sp},
                   {-st, ct * sp, ct * cp}};
}

Matrix3 Matrix3::CreateFromEulerAnglesDeg(float theta, float psi, float phi) {
    return CreateFromEulerAnglesRad(theta * kDegToRad, psi * kDegToRad, phi * kDegToRad);
}

std::array<engine::Vector3, 2> Matrix3::GetEulerAnglesRad() const {
    // cos a is 0 exactly when |m20| is 1, but the float cosine of asin(1) is 4e-8, so the pole is
    // recognised by the sine (rounding can also carry it just past 1).
    if (!(std::fabs(At(2, 0)) < 1.0f)) throw NotImplementedError("Nope");
    // Here |m20| is below 1, as a NaN also fails the comparison above, so the arcsine is defined
    // and its cosine is used as a divisor.
    const float a = std::asin(At(2, 0));
    const float cosA = std::cos(a);
    const float theta1 = -a;
    // Both angles have the sine -m20 but cosines of opposite sign. For m20 = -0.5, a is -0.524,
    // theta1 is 0.524 and theta2 is 2.618.
    const float theta2 = static_cast<float>(static_cast<double>(a) + std::numbers::pi);
    const float cos2 = std::cos(theta2);
    // m21 and m22 are sin psi and cos psi, both multiplied by cos theta. Dividing by the cosine
    // restores their signs, which atan2 needs to find the quadrant; the negative cos2 below turns
    // psi and phi by half a turn.
    const float psi1 = std::atan2(At(2, 1) / cosA, At(2, 2) / cosA);
    const float phi1 = std::atan2(At(1, 0) / cosA, At(0, 0) / cosA);
    const float psi2 = std::atan2(At(2, 1) / cos2, At(2, 2) / cos2);
    const float phi2 = std::atan2(At(1, 0) / cos2, At(0, 0) / cos2);
    return {engine::Vector3(theta1, psi1, phi1), engine::Vector3(theta2, psi2, phi2)};
}

std::array<engine::Vector3, 2> Matrix3::GetEulerAnglesDeg() const {
    auto angles = GetEulerAnglesRad();
    for (auto& v : angles) v = engine::Vector3(v.x * kRadToDeg, v.y * kRadToDeg, v.z * kRadToDeg);
    return angles;
}

engine::Vector3 Matrix3::GetEulerAnglesRadMaxPitch() const {
    auto angles = GetEulerAnglesRad();
    // The two psi values lie half a turn apart, so when the first is beyond a quarter turn the
    // second is within it, up to rounding.
    return std::fabs(angles[0].y) <= kHalfPi ? angles[0] : angles[1];
}

engine::Vector3 Matrix3::GetEulerAnglesDegMaxPitch() const {
    auto angles = GetEulerAnglesDeg();
    return std::fabs(angles[0].y) <= 90.0f ? angles[0] : angles[1];
}

engine::Vector2 Matrix3::TransformPoint(engine::Vector2 point, float z) const {
    // z is the third homogeneous coordinate. With a bottom row of 0, 0, 1 and z = 2, the divide
    // halves the contribution of x and y while the translation column comes through unscaled.
    const engine::Vector3 v = *this * engine::Vector3(point.x, point.y, z);
    return {v.x / v.z, v.y / v.z};
}

std::vector<engine::Vector2> Matrix3::TransformPoints(const std::vector<engine::Vector2>& points, float z) const {
    std::vector<engine::Vector2> result;
    result.reserve(points.size());
    for (const auto& p : points) result.push_back(TransformPoint(p, z));
    return result;
}

engine::Vector3 operator*(const Matrix3& m, engine::Vector3 v) {
    return {m.At(0, 0) * v.x + m.At(0, 1) * v.y + m.At(0, 2) * v.z,
            m.At(1, 0) * v.x + m.At(1, 1) * v.y + m.At(1, 2) * v.z,
            m.At(2, 0) * v.x + m.At(2, 1) * v.y + m.At(2, 2) * v.z};
}

Matrix3 operator+(const Matrix3& m1, const Matrix3& m2) {
    // The casts select the operator of the base class; without them the expression would call this
    // same function and recurse without end. The other arithmetic operators below rely on the same
    // cast.
    return Matrix3(static_cast<const Matrix&>(m1) + static_cast<const Matrix&>(m2));
}

Matrix3 operator-(const Matrix3& m1, const Matrix3& m2) {
    return Matrix3(static_cast<const Matrix&>(m1) - static_cast<const Matrix&>(m2));
}

Matrix3 operator*(const Matrix3& m1, const Matrix3& m2) {
    return Matrix3(static_cast<const Matrix&>(m1) * static_cast<const Matrix&>(m2));
}

Matrix3 operator*(const Matrix3& m, float f) { return Matrix3(static_cast<const Matrix&>(m) * f); }

Matrix3 operator/(const Matrix3& m, float f) { return Matrix3(static_cast<const Matrix&>(m) / f); }

std::string Matrix3::ToString() const {
    const auto& v = m_MatrixValues;
    // The invariant culture keeps the decimal separator a point, so the commas can only be
    // separators between values.
    return engine::StringFormat(engine::Culture::Invariant(),
                                "{0:0.##},{1:0.##},{2:0.##}\n{3:0.##},{4:0.##},{5:0.##}\n{6:0.##},{7:0.##},{8:0.##}",
                                v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8]);
}

std::string Matrix3::GetInstanciationString() const {
    const auto& v = m_MatrixValues;
    // Doubled braces in the format produce literal braces, while single ones enclose a value's
    // index and its format.
    return engine::StringFormat(engine::Culture::Invariant(),
                                "new Matrix3(new float[,] {{ {{ {0:0.#######}f, {1:0.#######}f, {2:0.#######}f }}, "
                                "{{ {3:0.#######}f, {4:0.#######}f, {5:0.#######}f }}, {{ {6:0.#######}f, "
                                "{7:0.#######}f, {8:0.#######}f }} }})",
                                v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8]);
}

}  // namespace Corvane
