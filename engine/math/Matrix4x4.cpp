/*
 * Builds, takes apart, inverts and applies 4x4 float matrices stored as sixteen floats, column
 * after column. Vectors are columns multiplied from the right, so in a * b the transform b acts
 * first, and translation sits in the last column. Inverse and determinant work on a double copy
 * and round at the end. Scale is read from column lengths, and rotation is what remains once that
 * scale is divided out.
 */
#include "engine/math/Matrix4x4.h"

#include <cmath>
#include <cstring>
#include <glm/ext/matrix_double4x4.hpp>
#include <glm/matrix.hpp>
#include <stdexcept>

#include "engine/math/detail/Basis.h"

namespace engine {

namespace {

// glm indexes the column first while Matrix4x4's call operator takes the row first, hence the
// swapped indices.
glm::dmat4 ToDouble(const Matrix4x4& a) {
    glm::dmat4 d;
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) d[c][r] = a(r, c);
    return d;
}

}  // namespace

Matrix4x4::Matrix4x4(const glm::mat4& g) {
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) m[c * 4 + r] = g[c][r];
}

glm::mat4 Matrix4x4::ToGlm() const {
    glm::mat4 g;
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) g[c][r] = m[c * 4 + r];
    return g;
}

// The flat index runs down the columns, so 12, 13 and 14 are the translation.
float& Matrix4x4::operator[](int index) {
    if (index < 0 || index >= 16) throw std::out_of_range("Invalid matrix index!");
    return m[index];
}

// The cast only shares the range check; the element is returned by value and nothing is written.
float Matrix4x4::operator[](int index) const { return const_cast<Matrix4x4&>(*this)[index]; }

Vector4 Matrix4x4::GetColumn(int index) const {
    if (index < 0 || index >= 4) throw std::out_of_range("Invalid column index!");
    return {m[index * 4], m[index * 4 + 1], m[index * 4 + 2], m[index * 4 + 3]};
}

Vector4 Matrix4x4::GetRow(int index) const {
    if (index < 0 || index >= 4) throw std::out_of_range("Invalid row index!");
    // Neighbours in a row are one column, four floats, apart: row 1 is m[1], m[5], m[9], m[13].
    return {m[index], m[4 + index], m[8 + index], m[12 + index]};
}

void Matrix4x4::SetColumn(int index, Vector4 c) {
    if (index < 0 || index >= 4) throw std::out_of_range("Invalid column index!");
    m[index * 4] = c.x;
    m[index * 4 + 1] = c.y;
    m[index * 4 + 2] = c.z;
    m[index * 4 + 3] = c.w;
}

void Matrix4x4::SetRow(int index, Vector4 r) {
    if (index < 0 || index >= 4) throw std::out_of_range("Invalid row index!");
    m[index] = r.x;
    m[4 + index] = r.y;
    m[8 + index] = r.z;
    m[12 + index] = r.w;
}

Matrix4x4 Matrix4x4::inverse() const {
    // Double precision keeps round trips of TRS matrices tight.
    glm::dmat4 d = ToDouble(*this);
    double det = glm::determinant(d);
    // A matrix without an inverse gives the zero matrix, for example Scale with a zero on one
    // axis. Only an exactly zero or non-finite determinant counts; a tiny one is still inverted.
    if (det == 0.0 || !std::isfinite(det)) return zero;
    glm::dmat4 inv = glm::inverse(d);
    Matrix4x4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) r(row, c) = static_cast<float>(inv[c][row]);
    return r;
}

Matrix4x4 Matrix4x4::transpose() const {
    Matrix4x4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) r(row, c) = (*this)(c, row);
    return r;
}

float Matrix4x4::determinant() const { return static_cast<float>(glm::determinant(ToDouble(*this))); }

// The comparison is exact, so a product that is off by one rounding step is not the identity.
bool Matrix4x4::isIdentity() const { return *this == identity; }

Vector3 Matrix4x4::lossyScale() const {
    Vector3 s{Vector3(m[0], m[1], m[2]).magnitude(), Vector3(m[4], m[5], m[6]).magnitude(),
              Vector3(m[8], m[9], m[10]).magnitude()};
    // Determinant of the upper left 3x3, expanded along its first row. Lengths cannot show a
    // mirroring, but a negative determinant does. Which axis was mirrored cannot be recovered, so
    // the sign goes on x: Scale(2, -3, 4) reads back as (-2, 3, 4).
    double det3 = static_cast<double>(m[0]) * (static_cast<double>(m[5]) * m[10] - static_cast<double>(m[9]) * m[6]) -
                  static_cast<double>(m[4]) * (static_cast<double>(m[1]) * m[10] - static_cast<double>(m[9]) * m[2]) +
                  static_cast<double>(m[8]) * (static_cast<double>(m[1]) * m[6] - static_cast<double>(m[5]) * m[2]);
    if (det3 < 0.0) s.x = -s.x;
    return s;
}

Quaternion Matrix4x4::rotation() const {
    Vector3 s = lossyScale();
    // A flattened axis has no direction to recover, and the division below would be by zero.
    if (s.x == 0.0f || s.y == 0.0f || s.z == 0.0f) return Quaternion::identity;
    detail::Basis b;
    // Despite its name this holds the scales themselves, and the loop divides by them. The sign on
    // x matters here: it turns a mirrored basis back into a proper rotation, the only kind a
    // quaternion can express.
    const float inv[3] = {s.x, s.y, s.z};
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r) b.m[r][c] = static_cast<double>((*this)(r, c)) / inv[c];
    return detail::QuaternionFromBasis(b);
}

bool Matrix4x4::ValidTRS() const {
    Vector3 c0{m[0], m[1], m[2]}, c1{m[4], m[5], m[6]}, c2{m[8], m[9], m[10]};
    float l0 = c0.magnitude(), l1 = c1.magnitude(), l2 = c2.magnitude();
    if (l0 == 0.0f || l1 == 0.0f || l2 == 0.0f) return false;
    const float tolerance = 1e-4f;
    // Dot product over lengths is the cosine of the angle between two columns, so the tolerance
    // does not depend on scale; 1e-4 allows about 0.006 degrees off square. The bottom row must be
    // exactly 0, 0, 0, 1.
    return Mathf::Abs(Vector3::Dot(c0, c1) / (l0 * l1)) < tolerance &&
           Mathf::Abs(Vector3::Dot(c0, c2) / (l0 * l2)) < tolerance &&
           Mathf::Abs(Vector3::Dot(c1, c2) / (l1 * l2)) < tolerance && m[3] == 0.0f && m[7] == 0.0f && m[11] == 0.0f &&
           m[15] == 1.0f;
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    Vector3 r{m00() * p.x + m01() * p.y + m02() * p.z + m03(), m10() * p.x + m11() * p.y + m12() * p.z + m13(),
              m20() * p.x + m21() * p.y + m22() * p.z + m23()};
    // The bottom row gives the perspective divisor. It is 1 for a matrix made by TRS, and it must
    // not be 0.
    float w = m30() * p.x + m31() * p.y + m32() * p.z + m33();
    w = 1.0f / w;
    return {r.x * w, r.y * w, r.z * w};
}

// Ignores the bottom row, so it matches MultiplyPoint only where that row is 0, 0, 0, 1.
Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
    return {m00() * p.x + m01() * p.y + m02() * p.z + m03(), m10() * p.x + m11() * p.y + m12() * p.z + m13(),
            m20() * p.x + m21() * p.y + m22() * p.z + m23()};
}

// Leaves out the translation column, as suits directions and offsets.
Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
    return {m00() * v.x + m01() * v.y + m02() * v.z, m10() * v.x + m11() * v.y + m12() * v.z,
            m20() * v.x + m21() * v.y + m22() * v.z};
}

Matrix4x4 Matrix4x4::TRS(Vector3 pos, Quaternion q, Vector3 s) {
    // Rotate(q)'s terms, each scaled once: written in one go rather than built and scaled after.
    float x2 = q.x * 2.0f, y2 = q.y * 2.0f, z2 = q.z * 2.0f;
    float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
    float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
    float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
    // Each rotation column is multiplied by one scale component, which amounts to scaling first,
    // then rotating, then translating. The rotation terms assume that q has unit length.
    return Matrix4x4(Vector4((1.0f - (yy + zz)) * s.x, (xy + wz) * s.x, (xz - wy) * s.x, 0.0f),
                     Vector4((xy - wz) * s.y, (1.0f - (xx + zz)) * s.y, (yz + wx) * s.y, 0.0f),
                     Vector4((xz + wy) * s.z, (yz - wx) * s.z, (1.0f - (xx + yy)) * s.z, 0.0f),
                     Vector4(pos.x, pos.y, pos.z, 1.0f));
}

Matrix4x4 Matrix4x4::Translate(Vector3 v) {
    Matrix4x4 r = identity;
    r.m03() = v.x;
    r.m13() = v.y;
    r.m23() = v.z;
    return r;
}

Matrix4x4 Matrix4x4::Rotate(Quaternion q) {
    // The same products as Quaternion * Vector3, so a matrix and its quaternion agree exactly.
    float x2 = q.x * 2.0f, y2 = q.y * 2.0f, z2 = q.z * 2.0f;
    float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
    float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
    float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
    // Not every element is assigned below, so this depends on a default Matrix4x4 being all zeros,
    // as do the other builders that start this way.
    Matrix4x4 r;
    // For 90 degrees about z, q.z and q.w are both about 0.7071, so zz and wz are 1: m00 becomes 0
    // and m10 becomes 1, turning the x axis onto y.
    r.m00() = 1.0f - (yy + zz);
    r.m10() = xy + wz;
    r.m20() = xz - wy;
    r.m01() = xy - wz;
    r.m11() = 1.0f - (xx + zz);
    r.m21() = yz + wx;
    r.m02() = xz + wy;
    r.m12() = yz - wx;
    r.m22() = 1.0f - (xx + yy);
    r.m33() = 1.0f;
    return r;
}

Matrix4x4 Matrix4x4::Scale(Vector3 v) {
    Matrix4x4 r;
    r.m00() = v.x;
    r.m11() = v.y;
    r.m22() = v.z;
    r.m33() = 1.0f;
    return r;
}

Matrix4x4 Matrix4x4::Perspective(float fov, float aspect, float zNear, float zFar) {
    // fov is the full vertical angle in degrees; dividing by 360 rather than 180 halves it while
    // converting to radians. A fov of 90 gives a cotangent of 1, and an aspect of 2 then makes m00
    // 0.5.
    double cotangent = 1.0 / std::tan(static_cast<double>(fov) * (3.14159265358979323846 / 360.0));
    double deltaZ = static_cast<double>(zNear) - zFar;
    Matrix4x4 r;
    r.m00() = static_cast<float>(cotangent / aspect);
    r.m11() = static_cast<float>(cotangent);
    // Depth lands on -1 at the near plane and 1 at the far one. With planes 1 and 3, m22 is -2 and
    // m23 is -3: z = -1 gives -1 over w = 1, and z = -3 gives 3 over w = 3.
    r.m22() = static_cast<float>((static_cast<double>(zFar) + zNear) / deltaZ);
    r.m23() = static_cast<float>(2.0 * zNear * zFar / deltaZ);
    // Makes w equal to -z, so the later divide shrinks things with distance along negative z.
    r.m32() = -1.0f;
    return r;
}

// Maps the box onto -1 to 1 on each axis with no perspective, as the bottom row stays that of the
// identity. For left 0 and right 10, m00 is 0.2 and m03 is -1, so x = 0 goes to -1 and x = 10 to
// 1. Opposite bounds must differ.
Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
    Matrix4x4 r = identity;
    r.m00() = 2.0f / (right - left);
    r.m11() = 2.0f / (top - bottom);
    r.m22() = -2.0f / (zFar - zNear);
    r.m03() = -(right + left) / (right - left);
    r.m13() = -(top + bottom) / (top - bottom);
    r.m23() = -(zFar + zNear) / (zFar - zNear);
    return r;
}

Matrix4x4 Matrix4x4::Frustum(float left, float right, float bottom, float top, float zNear, float zFar) {
    Matrix4x4 r;
    r.m00() = 2.0f * zNear / (right - left);
    // Shifts an off-centre window into place and is zero when left and right are symmetric. The
    // shift is multiplied by z, so it survives the divide by w = -z.
    r.m02() = (right + left) / (right - left);
    r.m11() = 2.0f * zNear / (top - bottom);
    r.m12() = (top + bottom) / (top - bottom);
    r.m22() = -(zFar + zNear) / (zFar - zNear);
    r.m23() = -(2.0f * zFar * zNear) / (zFar - zNear);
    r.m32() = -1.0f;
    return r;
}

// Places an object at from, mapping its local space outwards; a view matrix would be the inverse
// of this.
Matrix4x4 Matrix4x4::LookAt(Vector3 from, Vector3 to, Vector3 up) {
    return TRS(from, Quaternion::LookRotation(to - from, up), Vector3::one);
}

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    // Column by column, four rows at a time: each element is summed in the order
    // a(row, 0) * b(0, c) + a(row, 1) * b(1, c) + ..., so the result is the scalar loop's to the bit.
    using F4 = float __attribute__((vector_size(16)));
    F4 col[4];
    // Copying avoids the alignment and aliasing rules that a pointer cast to the vector type would
    // have to meet. It loads one column of a into each vector.
    std::memcpy(col, a.m, sizeof col);
    const auto column = [&](int c) {
        const float* bc = b.m + c * 4;
        // A result column is the sum of a's columns weighted by the four entries of b's matching
        // column.
        return col[0] * bc[0] + col[1] * bc[1] + col[2] * bc[2] + col[3] * bc[3];
    };
    // All four columns computed before any is stored, so the result is written once.
    const F4 out[4] = {column(0), column(1), column(2), column(3)};
    Matrix4x4 r;
    std::memcpy(r.m, out, sizeof out);
    return r;
}

// v.w decides how much translation applies: 1 for a point, 0 for a direction. The result is not
// divided by its w.
Vector4 operator*(const Matrix4x4& a, Vector4 v) {
    return {a(0, 0) * v.x + a(0, 1) * v.y + a(0, 2) * v.z + a(0, 3) * v.w,
            a(1, 0) * v.x + a(1, 1) * v.y + a(1, 2) * v.z + a(1, 3) * v.w,
            a(2, 0) * v.x + a(2, 1) * v.y + a(2, 2) * v.z + a(2, 3) * v.w,
            a(3, 0) * v.x + a(3, 1) * v.y + a(3, 2) * v.z + a(3, 3) * v.w};
}

// Exact comparison element by element: 0 equals -0, and a matrix holding NaN is not equal even to
// itself.
bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
    for (int i = 0; i < 16; ++i)
        if (a.m[i] != b.m[i]) return false;
    return true;
}

}  // namespace engine
