/*
 * Gives float and integer vectors public components and value-style arithmetic. Integer vectors
 * convert to float ones implicitly, while the way back goes through FloorToInt, CeilToInt or
 * RoundToInt, so the caller picks the rounding. The types depend on each other, which fixes the
 * order here: a forward declaration, Vector2, Vector2Int, then the converting constructor. The
 * static constants are declared inside each type and defined after it, once the type is complete.
 */
#pragma once
// 2D vectors: Vector2 (float) and Vector2Int.
//
// Equality of Vector2 is approximate (difference shorter than 1e-5); `normalized` of a vector
// shorter than 1e-5 is zero; Lerp clamps t. Constants read `Vector2::zero`, `Vector2::up`, ...
#include <glm/vec2.hpp>

#include "engine/math/Mathf.h"

namespace engine {

// Enough for the constructor declaration in Vector2, which takes a reference; its body needs the
// full type and stands at the end.
struct Vector2Int;

struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    // Length limit shared by normalized() and operator==; changing it alters both.
    static constexpr float kEpsilon = 0.00001f;
    // Limit for the product of two lengths in Angle, far below kEpsilon so that short vectors
    // still have an angle.
    static constexpr float kEpsilonNormalSqrt = 1e-15f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    explicit constexpr Vector2(const glm::vec2& v) : x(v.x), y(v.y) {}
    constexpr Vector2(const Vector2Int& v);  // implicit, as integer vectors widen freely

    glm::vec2 ToGlm() const { return {x, y}; }

    static const Vector2 zero, one, up, down, left, right, positiveInfinity, negativeInfinity;

    // Index 0 is x and 1 is y; other values throw std::out_of_range. The reference allows writing
    // through it.
    float& operator[](int index);
    float operator[](int index) const;
    void Set(float newX, float newY) {
        x = newX;
        y = newY;
    }

    float sqrMagnitude() const { return x * x + y * y; }
    float magnitude() const { return Mathf::Sqrt(x * x + y * y); }
    Vector2 normalized() const {
        float mag = magnitude();
        // The limit also prevents division by zero. A NaN length fails the comparison and gives
        // the zero vector too.
        return mag > kEpsilon ? Vector2(x / mag, y / mag) : Vector2();
    }
    // A vector at or below the length limit becomes zero, so its direction is lost.
    void Normalize() { *this = normalized(); }

    static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return Vector2(a.x - b.x, a.y - b.y).magnitude(); }
    static float SqrMagnitude(Vector2 v) { return v.sqrMagnitude(); }
    static Vector2 Lerp(Vector2 a, Vector2 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    // t outside 0 to 1 extrapolates: from 0 to 10, t = 1.5 gives 15.
    static Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    // A non-negative step stops at the target instead of passing it; a negative one moves away
    // from it.
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta);
    static Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    // Changes this vector in place, unlike the static overload, which returns the product.
    void Scale(Vector2 s) {
        x *= s.x;
        y *= s.y;
    }
    static Vector2 Min(Vector2 a, Vector2 b) { return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)}; }
    static Vector2 Max(Vector2 a, Vector2 b) { return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)}; }
    // Unsigned angle in degrees, 0 when either vector is (nearly) zero.
    static float Angle(Vector2 from, Vector2 to);
    // Angle in degrees, positive counter-clockwise (from x towards y).
    static float SignedAngle(Vector2 from, Vector2 to);
    static Vector2 ClampMagnitude(Vector2 v, float maxLength);
    static Vector2 Reflect(Vector2 inDirection, Vector2 inNormal);
    // A quarter turn counter-clockwise with the length kept: (1, 0) becomes (0, 1).
    static Vector2 Perpendicular(Vector2 v) { return {-v.y, v.x}; }
    // currentVelocity is read and updated, so the caller keeps one variable per motion and passes
    // it again on each step.
    static Vector2 SmoothDamp(Vector2 current, Vector2 target, Vector2& currentVelocity, float smoothTime,
                              float maxSpeed, float deltaTime);

    constexpr Vector2 operator-() const { return {-x, -y}; }
    Vector2& operator+=(Vector2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vector2& operator-=(Vector2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    Vector2& operator*=(float d) {
        x *= d;
        y *= d;
        return *this;
    }
    // There is no check for zero; floating-point division then yields infinities or NaN.
    Vector2& operator/=(float d) {
        x /= d;
        y /= d;
        return *this;
    }

    friend constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
    // Component-wise, as the engine's Vector2 defines it.
    friend constexpr Vector2 operator*(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    friend constexpr Vector2 operator/(Vector2 a, Vector2 b) { return {a.x / b.x, a.y / b.y}; }
    friend constexpr Vector2 operator*(Vector2 a, float d) { return {a.x * d, a.y * d}; }
    friend constexpr Vector2 operator*(float d, Vector2 a) { return {a.x * d, a.y * d}; }
    friend constexpr Vector2 operator/(Vector2 a, float d) { return {a.x / d, a.y / d}; }
    // Compares squared lengths, which saves a root. The relation is not transitive: points at 0,
    // 0.8e-5 and 1.6e-5 on one axis match their neighbours, but the outer two differ. A vector
    // with an infinite or NaN component does not equal even itself, because the difference is NaN.
    friend bool operator==(Vector2 a, Vector2 b) {
        float dx = a.x - b.x, dy = a.y - b.y;
        return dx * dx + dy * dy < Vector2::kEpsilon * Vector2::kEpsilon;
    }
    friend bool operator!=(Vector2 a, Vector2 b) { return !(a == b); }
};

inline constexpr Vector2 Vector2::zero{0.0f, 0.0f};
inline constexpr Vector2 Vector2::one{1.0f, 1.0f};
inline constexpr Vector2 Vector2::up{0.0f, 1.0f};
inline constexpr Vector2 Vector2::down{0.0f, -1.0f};
inline constexpr Vector2 Vector2::left{-1.0f, 0.0f};
inline constexpr Vector2 Vector2::right{1.0f, 0.0f};
inline constexpr Vector2 Vector2::positiveInfinity{Mathf::Infinity, Mathf::Infinity};
inline constexpr Vector2 Vector2::negativeInfinity{Mathf::NegativeInfinity, Mathf::NegativeInfinity};

// Arithmetic stays in int and equality is exact, so values suit grid cells and lookups by key.
struct Vector2Int {
    int x = 0;
    int y = 0;

    constexpr Vector2Int() = default;
    constexpr Vector2Int(int x_, int y_) : x(x_), y(y_) {}
    explicit constexpr Vector2Int(const glm::ivec2& v) : x(v.x), y(v.y) {}
    glm::ivec2 ToGlm() const { return {x, y}; }

    static const Vector2Int zero, one, up, down, left, right;

    int& operator[](int index);
    int operator[](int index) const;
    void Set(int newX, int newY) {
        x = newX;
        y = newY;
    }

    // The sum is formed in int, so it must fit: components within -32767 to 32767 are certain to,
    // while (32768, 32768) gives 2^31 and overflows.
    int sqrMagnitude() const { return x * x + y * y; }
    // The int sum has the same range limit as sqrMagnitude; double then holds it exactly before
    // the root is taken.
    float magnitude() const { return static_cast<float>(std::sqrt(static_cast<double>(x * x + y * y))); }
    static float Distance(Vector2Int a, Vector2Int b) { return Vector2Int(a.x - b.x, a.y - b.y).magnitude(); }
    static Vector2Int Min(Vector2Int a, Vector2Int b) { return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)}; }
    static Vector2Int Max(Vector2Int a, Vector2Int b) { return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)}; }
    static Vector2Int Scale(Vector2Int a, Vector2Int b) { return {a.x * b.x, a.y * b.y}; }
    void Clamp(Vector2Int min, Vector2Int max) {
        // The lower bound is applied last, so it wins if the bounds cross: min 5 and max 3 give 5.
        x = Mathf::Max(min.x, Mathf::Min(max.x, x));
        y = Mathf::Max(min.y, Mathf::Min(max.y, y));
    }
    static Vector2Int FloorToInt(Vector2 v) { return {Mathf::FloorToInt(v.x), Mathf::FloorToInt(v.y)}; }
    static Vector2Int CeilToInt(Vector2 v) { return {Mathf::CeilToInt(v.x), Mathf::CeilToInt(v.y)}; }
    static Vector2Int RoundToInt(Vector2 v) { return {Mathf::RoundToInt(v.x), Mathf::RoundToInt(v.y)}; }

    constexpr Vector2Int operator-() const { return {-x, -y}; }
    Vector2Int& operator+=(Vector2Int o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vector2Int& operator-=(Vector2Int o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    // A float factor is converted to int before the call, so multiplying by 1.5f leaves the vector
    // unchanged.
    Vector2Int& operator*=(int d) {
        x *= d;
        y *= d;
        return *this;
    }

    friend constexpr bool operator==(Vector2Int, Vector2Int) = default;

    friend constexpr Vector2Int operator+(Vector2Int a, Vector2Int b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vector2Int operator-(Vector2Int a, Vector2Int b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vector2Int operator*(Vector2Int a, Vector2Int b) { return {a.x * b.x, a.y * b.y}; }
    // A float factor is truncated here as well: (3, 3) * 1.5f gives (3, 3). Convert to Vector2
    // first to scale by a fraction.
    friend constexpr Vector2Int operator*(Vector2Int a, int d) { return {a.x * d, a.y * d}; }
    friend constexpr Vector2Int operator*(int d, Vector2Int a) { return {a.x * d, a.y * d}; }
    // Integer division truncating towards zero.
    friend constexpr Vector2Int operator/(Vector2Int a, int d) { return {a.x / d, a.y / d}; }
};

inline constexpr Vector2Int Vector2Int::zero{0, 0};
inline constexpr Vector2Int Vector2Int::one{1, 1};
inline constexpr Vector2Int Vector2Int::up{0, 1};
inline constexpr Vector2Int Vector2Int::down{0, -1};
inline constexpr Vector2Int Vector2Int::left{-1, 0};
inline constexpr Vector2Int Vector2Int::right{1, 0};

// Floats hold integers exactly only up to 2^24 in size; beyond that a component may round, as
// 16777217 does to 16777216.
constexpr Vector2::Vector2(const Vector2Int& v) : x(static_cast<float>(v.x)), y(static_cast<float>(v.y)) {}

}  // namespace engine
