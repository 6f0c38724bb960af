#pragma once
// 4x4 float matrices, column-major (element (row, col) at m[col * 4 + row], as glm and GL store
// them). Named accessors read mRC: m03 is row 0, column 3 (the x translation).
//
// Points are column vectors: M * p. TRS(t, r, s) scales, then rotates, then translates.
// Perspective and Ortho build GL-style clip matrices (view space looks down -z, depth to [-1, 1]).
#include <glm/mat4x4.hpp>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

struct Matrix4x4 {
    float m[16] = {};  // column-major

    constexpr Matrix4x4() = default;
    // Four columns.
    constexpr Matrix4x4(Vector4 c0, Vector4 c1, Vector4 c2, Vector4 c3)
        : m{c0.x, c0.y, c0.z, c0.w, c1.x, c1.y, c1.z, c1.w, c2.x, c2.y, c2.z, c2.w, c3.x, c3.y, c3.z, c3.w} {}
    explicit Matrix4x4(const glm::mat4& g);
    glm::mat4 ToGlm() const;

    static const Matrix4x4 identity, zero;

    // Element (row, col).
    float& operator()(int row, int col) { return m[col * 4 + row]; }
    float operator()(int row, int col) const { return m[col * 4 + row]; }
    // Flat column-major index 0..15.
    float& operator[](int index);
    float operator[](int index) const;

    float& m00() { return m[0]; }
    float& m10() { return m[1]; }
    float& m20() { return m[2]; }
    float& m30() { return m[3]; }
    float& m01() { return m[4]; }
    float& m11() { return m[5]; }
    float& m21() { return m[6]; }
    float& m31() { return m[7]; }
    float& m02() { return m[8]; }
    float& m12() { return m[9]; }
    float& m22() { return m[10]; }
    float& m32() { return m[11]; }
    float& m03() { return m[12]; }
    float& m13() { return m[13]; }
    float& m23() { return m[14]; }
    float& m33() { return m[15]; }
    float m00() const { return m[0]; }
    float m10() const { return m[1]; }
    float m20() const { return m[2]; }
    float m30() const { return m[3]; }
    float m01() const { return m[4]; }
    float m11() const { return m[5]; }
    float m21() const { return m[6]; }
    float m31() const { return m[7]; }
    float m02() const { return m[8]; }
    float m12() const { return m[9]; }
    float m22() const { return m[10]; }
    float m32() const { return m[11]; }
    float m03() const { return m[12]; }
    float m13() const { return m[13]; }
    float m23() const { return m[14]; }
    float m33() const { return m[15]; }

    Vector4 GetColumn(int index) const;
    Vector4 GetRow(int index) const;
    void SetColumn(int index, Vector4 column);
    void SetRow(int index, Vector4 row);
    Vector3 GetPosition() const { return {m[12], m[13], m[14]}; }

    // The general inverse; a singular matrix gives zero.
    Matrix4x4 inverse() const;
    Matrix4x4 transpose() const;
    float determinant() const;
    bool isIdentity() const;
    // Rotation of a TRS matrix (scale divided out; negative scale folded into the rotation).
    Quaternion rotation() const;
    // Column lengths of the upper 3x3 (sign of a negative determinant on x).
    Vector3 lossyScale() const;
    // True when the upper 3x3 is a rotation times a non-zero scale.
    bool ValidTRS() const;

    // Full projective transform with the divide by w.
    Vector3 MultiplyPoint(Vector3 point) const;
    // Affine transform (rotation, scale, translation), no divide.
    Vector3 MultiplyPoint3x4(Vector3 point) const;
    // Direction: rotation and scale only.
    Vector3 MultiplyVector(Vector3 vector) const;

    void SetTRS(Vector3 pos, Quaternion q, Vector3 s) { *this = TRS(pos, q, s); }

    static Matrix4x4 TRS(Vector3 pos, Quaternion q, Vector3 s);
    static Matrix4x4 Translate(Vector3 v);
    static Matrix4x4 Rotate(Quaternion q);
    static Matrix4x4 Scale(Vector3 v);
    static Matrix4x4 Inverse(const Matrix4x4& m) { return m.inverse(); }
    static Matrix4x4 Transpose(const Matrix4x4& m) { return m.transpose(); }
    static float Determinant(const Matrix4x4& m) { return m.determinant(); }
    // fov: vertical field of view in degrees.
    static Matrix4x4 Perspective(float fov, float aspect, float zNear, float zFar);
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
    static Matrix4x4 Frustum(float left, float right, float bottom, float top, float zNear, float zFar);
    // Local-to-world matrix of an object at from whose +z faces to (up as in LookRotation).
    static Matrix4x4 LookAt(Vector3 from, Vector3 to, Vector3 up);

    friend Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
    friend Vector4 operator*(const Matrix4x4& a, Vector4 v);
    // Exact, element by element.
    friend bool operator==(const Matrix4x4& a, const Matrix4x4& b);
    friend bool operator!=(const Matrix4x4& a, const Matrix4x4& b) { return !(a == b); }
};

inline constexpr Matrix4x4 Matrix4x4::identity{Vector4(1, 0, 0, 0), Vector4(0, 1, 0, 0), Vector4(0, 0, 1, 0),
                                               Vector4(0, 0, 0, 1)};
inline constexpr Matrix4x4 Matrix4x4::zero{};

}  // namespace engine
