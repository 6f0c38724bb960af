/*
 * Provides a four-float value type whose w takes part in length, dot product, equality and
 * interpolation exactly like the other components. Nothing here treats w as a homogeneous divisor;
 * that is left to the caller. Static functions return new values, while Set, Normalize, the
 * one-argument Scale and the compound operators modify the object.
 */
#pragma once
// 4D vectors (shader values, colours as vectors, homogeneous points).
//
// Equality is approximate (difference shorter than 1e-5); `normalized` of a vector shorter than
// 1e-5 is zero; Lerp clamps t. Converts implicitly to and from Vector2 and Vector3 (missing
// components 0, extra ones dropped).
#include <glm/vec4.hpp>

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// A plain value with no invariant between its components, so each may be written directly.
struct Vector4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    // Used by both normalized and operator==, so a change affects both.
    static constexpr float kEpsilon = 0.00001f;

    constexpr Vector4() = default;
    constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    constexpr Vector4(float x_, float y_, float z_) : x(x_), y(y_), z(z_), w(0.0f) {}
    constexpr Vector4(float x_, float y_) : x(x_), y(y_), z(0.0f), w(0.0f) {}
    // Leaves w at 0, as suits a direction. A point that a matrix should translate needs the
    // four-float constructor with w = 1.
    constexpr Vector4(Vector3 v) : x(v.x), y(v.y), z(v.z), w(0.0f) {}
    constexpr Vector4(Vector2 v) : x(v.x), y(v.y), z(0.0f), w(0.0f) {}
    explicit constexpr Vector4(const glm::vec4& v) : x(v.x), y(v.y), z(v.z), w(v.w) {}

    // Drops w without dividing by it: (2, 4, 6, 2) becomes (2, 4, 6), not (1, 2, 3).
    constexpr operator Vector3() const { return {x, y, z}; }
    constexpr operator Vector2() const { return {x, y}; }
    glm::vec4 ToGlm() const { return {x, y, z, w}; }

    static const Vector4 zero, one, positiveInfinity, negativeInfinity;

    // Accepts 0 to 3 for x, y, z and w, and throws std::out_of_range for anything else.
    float& operator[](int index);
    float operator[](int index) const;
    void Set(float newX, float newY, float newZ, float newW) {
        x = newX;
        y = newY;
        z = newZ;
        w = newW;
    }

    float sqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    float magnitude() const { return Mathf::Sqrt(x * x + y * y + z * z + w * w); }
    // The length includes w, so (1, 1, 1, 1) has length 2 and becomes 0.5 in each component. The
    // guard avoids dividing by a zero length.
    Vector4 normalized() const {
        float mag = magnitude();
        return mag > kEpsilon ? Vector4(x / mag, y / mag, z / mag, w / mag) : Vector4();
    }
    void Normalize() { *this = normalized(); }

    static float Dot(Vector4 a, Vector4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    static float Distance(Vector4 a, Vector4 b) {
        return Vector4(a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w).magnitude();
    }
    static float SqrMagnitude(Vector4 v) { return v.sqrMagnitude(); }
    static Vector4 Lerp(Vector4 a, Vector4 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    // Does not limit t, so values outside 0 to 1 run past the end points: from 1 to 3 with t = 2
    // gives 5.
    static Vector4 LerpUnclamped(Vector4 a, Vector4 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
    }
    static Vector4 MoveTowards(Vector4 current, Vector4 target, float maxDistanceDelta);
    static Vector4 Project(Vector4 a, Vector4 b);
    static Vector4 Scale(Vector4 a, Vector4 b) { return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w}; }
    // Changes this vector in place; the two-argument overload returns the product.
    void Scale(Vector4 s) {
        x *= s.x;
        y *= s.y;
        z *= s.z;
        w *= s.w;
    }
    // Picks per component, so the result can mix values from both inputs.
    static Vector4 Min(Vector4 a, Vector4 b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z), Mathf::Min(a.w, b.w)};
    }
    static Vector4 Max(Vector4 a, Vector4 b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z), Mathf::Max(a.w, b.w)};
    }

    constexpr Vector4 operator-() const { return {-x, -y, -z, -w}; }
    Vector4& operator+=(Vector4 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        w += o.w;
        return *this;
    }
    Vector4& operator-=(Vector4 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        w -= o.w;
        return *this;
    }
    // Takes the factor by value, so passing one of this vector's own components scales all four by
    // its original value.
    Vector4& operator*=(float d) {
        x *= d;
        y *= d;
        z *= d;
        w *= d;
        return *this;
    }
    // No check for zero, so the caller must supply a non-zero divisor.
    Vector4& operator/=(float d) {
        x /= d;
        y /= d;
        z /= d;
        w /= d;
        return *this;
    }

    // Adding a Vector4 and a Vector3 does not compile: each type converts to the other, so this
    // operator and Vector3's match equally well. Convert one side explicitly.
    friend constexpr Vector4 operator+(Vector4 a, Vector4 b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }
    friend constexpr Vector4 operator-(Vector4 a, Vector4 b) { return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}; }
    friend constexpr Vector4 operator*(Vector4 a, float d) { return {a.x * d, a.y * d, a.z * d, a.w * d}; }
    friend constexpr Vector4 operator*(float d, Vector4 a) { return {a.x * d, a.y * d, a.z * d, a.w * d}; }
    friend constexpr Vector4 operator/(Vector4 a, float d) { return {a.x / d, a.y / d, a.z / d, a.w / d}; }
    // Compares the squared difference with the squared tolerance. A differing w is enough to make
    // vectors unequal: (1, 2, 3, 0) and (1, 2, 3, 1) differ by 1. NaN differences compare unequal,
    // which includes infinity against infinity.
    friend bool operator==(Vector4 a, Vector4 b) {
        float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z, dw = a.w - b.w;
        return dx * dx + dy * dy + dz * dz + dw * dw < kEpsilon * kEpsilon;
    }
    friend bool operator!=(Vector4 a, Vector4 b) { return !(a == b); }
};

// Defined after the struct because a constexpr object needs its complete type; inline allows
// inclusion in many source files.
inline constexpr Vector4 Vector4::zero{0.0f, 0.0f, 0.0f, 0.0f};
inline constexpr Vector4 Vector4::one{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Vector4 Vector4::positiveInfinity{Mathf::Infinity, Mathf::Infinity, Mathf::Infinity, Mathf::Infinity};
inline constexpr Vector4 Vector4::negativeInfinity{Mathf::NegativeInfinity, Mathf::NegativeInfinity,
                                                   Mathf::NegativeInfinity, Mathf::NegativeInfinity};

}  // namespace engine
