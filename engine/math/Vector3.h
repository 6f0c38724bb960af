/*
 * Gives the engine its three-component value types, one in float and one in int, with the
 * arithmetic that works on them. Static functions and binary operators take copies and return a
 * new value, while Set, Normalize, the one-argument Scale, Clamp and the compound operators change
 * the object itself. A Vector3Int becomes a Vector3 implicitly; the way back goes by name through
 * FloorToInt, CeilToInt or RoundToInt, so the rounding is visible at the call. The two structs
 * refer to each other, which fixes the order of the definitions below.
 */
#pragma once
// 3D vectors: Vector3 (float) and Vector3Int. World axes: +x right, +y up, +z forward
// (left-handed); Cross(right, up) == forward.
//
// Equality of Vector3 is approximate (difference shorter than 1e-5); `normalized` of a vector
// shorter than 1e-5 is zero; Lerp and Slerp clamp t. Vector2 and Vector3 convert implicitly both
// ways (z dropped or 0), so mixing them in one operator is ambiguous, as in the engine this
// mirrors.
#include <glm/vec3.hpp>

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"

namespace engine {

// Vector3 needs only the name here, because its converting constructor takes a reference and has
// its body after Vector3Int is complete.
struct Vector3Int;

struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    // Shared by normalized and operator==, so changing it moves both the shortest length that can
    // be normalised and the tolerance of equality.
    static constexpr float kEpsilon = 0.00001f;
    static constexpr float kEpsilonNormalSqrt = 1e-15f;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    constexpr Vector3(float x_, float y_) : x(x_), y(y_), z(0.0f) {}
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0.0f) {}
    constexpr Vector3(const Vector3Int& v);
    // Explicit, so a glm value enters engine code only where the conversion is written out; ToGlm
    // is the way back.
    explicit constexpr Vector3(const glm::vec3& v) : x(v.x), y(v.y), z(v.z) {}

    constexpr operator Vector2() const { return {x, y}; }
    glm::vec3 ToGlm() const { return {x, y, z}; }

    // Only declared here, since a class cannot hold constexpr objects of its own type while it is
    // incomplete; the values follow the struct.
    static const Vector3 zero, one, up, down, left, right, forward, back, positiveInfinity, negativeInfinity;

    float& operator[](int index);
    float operator[](int index) const;
    void Set(float newX, float newY, float newZ) {
        x = newX;
        y = newY;
        z = newZ;
    }

    // Avoids the square root, which is enough for comparing lengths as long as the other side is
    // squared too: test against 25 for a length of 5.
    float sqrMagnitude() const { return x * x + y * y + z * z; }
    float magnitude() const { return Mathf::Sqrt(x * x + y * y + z * z); }
    // Divides by the length, so (3, 0, 4) with length 5 gives (0.6, 0, 0.8). The guard keeps a
    // zero vector from dividing by zero, and a NaN length also fails the comparison and yields
    // zero. Callers that need a unit vector must handle the zero result.
    Vector3 normalized() const {
        float mag = magnitude();
        return mag > kEpsilon ? Vector3(x / mag, y / mag, z / mag) : Vector3();
    }
    // A vector too short to normalise is overwritten with zero, so its old direction is lost.
    void Normalize() { *this = normalized(); }

    static float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Operand order sets the sign: Cross(b, a) is -Cross(a, b). Cross(up, forward) gives (1*1 -
    // 0*0, 0, 0), which is right. Parallel inputs give zero, so the result needs a check before it
    // serves as an axis.
    static Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(Vector3 a, Vector3 b) { return Vector3(a.x - b.x, a.y - b.y, a.z - b.z).magnitude(); }
    static float Magnitude(Vector3 v) { return v.magnitude(); }
    static float SqrMagnitude(Vector3 v) { return v.sqrMagnitude(); }
    static Vector3 Normalize(Vector3 v) { return v.normalized(); }
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    // Starts at a and adds a share of the difference. A t outside 0 to 1 extrapolates: from 2 to 6
    // with t = 1.5 gives 2 + 4 * 1.5 = 8.
    static Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    // Interpolates direction by angle and length linearly.
    static Vector3 Slerp(Vector3 a, Vector3 b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static Vector3 SlerpUnclamped(Vector3 a, Vector3 b, float t);
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta);
    // Turns current towards target by at most maxRadiansDelta and changes its length by at most
    // maxMagnitudeDelta.
    static Vector3 RotateTowards(Vector3 current, Vector3 target, float maxRadiansDelta, float maxMagnitudeDelta);
    // Multiplies component by component and returns the product; the one-argument overload below
    // changes its own object instead.
    static Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    void Scale(Vector3 s) {
        x *= s.x;
        y *= s.y;
        z *= s.z;
    }
    // Works on each component separately, so the result may equal neither input: (1, 5, 0) and (3,
    // 2, 0) give (1, 2, 0).
    static Vector3 Min(Vector3 a, Vector3 b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
    }
    static Vector3 Max(Vector3 a, Vector3 b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
    }
    // Unsigned angle in degrees, 0 when either vector is (nearly) zero.
    static float Angle(Vector3 from, Vector3 to);
    // Angle in degrees, signed by the side of axis that Cross(from, to) lies on.
    static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis);
    static Vector3 ClampMagnitude(Vector3 v, float maxLength);
    static Vector3 Project(Vector3 v, Vector3 onNormal);
    static Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal);
    static Vector3 Reflect(Vector3 inDirection, Vector3 inNormal);
    // Normalises normal and makes tangent normalised and orthogonal to it.
    static void OrthoNormalize(Vector3& normal, Vector3& tangent);
    static Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& currentVelocity, float smoothTime,
                              float maxSpeed, float deltaTime);

    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    Vector3& operator+=(Vector3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    Vector3& operator-=(Vector3 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    // The factor is a copy, which matters when it comes from the vector itself: v *= v.x on (2, 3,
    // 4) gives (4, 6, 8), where a reference would see x change after the first line.
    Vector3& operator*=(float d) {
        x *= d;
        y *= d;
        z *= d;
        return *this;
    }
    // The divisor is not checked, so callers must rule out zero themselves.
    Vector3& operator/=(float d) {
        x /= d;
        y /= d;
        z /= d;
        return *this;
    }

    // Friends defined inside the struct are found when an operand is a Vector3, and the other
    // operand may then convert: Vector3 + Vector3Int adds as floats.
    friend constexpr Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend constexpr Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend constexpr Vector3 operator*(Vector3 a, float d) { return {a.x * d, a.y * d, a.z * d}; }
    friend constexpr Vector3 operator*(float d, Vector3 a) { return {a.x * d, a.y * d, a.z * d}; }
    friend constexpr Vector3 operator/(Vector3 a, float d) { return {a.x / d, a.y / d, a.z / d}; }
    // Compares squared length with squared tolerance to avoid a square root: a difference of 5e-6
    // gives 2.5e-11, below 1e-10, so the two are equal. The relation is not transitive, which
    // makes it unfit for hashing or ordered keys. Infinite components subtract to NaN, so
    // positiveInfinity does not compare equal to itself.
    friend bool operator==(Vector3 a, Vector3 b) {
        float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
        return dx * dx + dy * dy + dz * dz < Vector3::kEpsilon * Vector3::kEpsilon;
    }
    friend bool operator!=(Vector3 a, Vector3 b) { return !(a == b); }
};

// Inline lets every source file include these definitions without duplicate symbols, and constexpr
// makes them usable in constant expressions.
inline constexpr Vector3 Vector3::zero{0.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::one{1.0f, 1.0f, 1.0f};
inline constexpr Vector3 Vector3::up{0.0f, 1.0f, 0.0f};
inline constexpr Vector3 Vector3::down{0.0f, -1.0f, 0.0f};
inline constexpr Vector3 Vector3::left{-1.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::right{1.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::forward{0.0f, 0.0f, 1.0f};
inline constexpr Vector3 Vector3::back{0.0f, 0.0f, -1.0f};
inline constexpr Vector3 Vector3::positiveInfinity{Mathf::Infinity, Mathf::Infinity, Mathf::Infinity};
inline constexpr Vector3 Vector3::negativeInfinity{Mathf::NegativeInfinity, Mathf::NegativeInfinity,
                                                   Mathf::NegativeInfinity};

// Integer counterpart of Vector3, with exact equality and arithmetic that stays in int.
struct Vector3Int {
    int x = 0;
    int y = 0;
    int z = 0;

    constexpr Vector3Int() = default;
    constexpr Vector3Int(int x_, int y_, int z_) : x(x_), y(y_), z(z_) {}
    constexpr Vector3Int(int x_, int y_) : x(x_), y(y_), z(0) {}
    constexpr Vector3Int(Vector2Int v) : x(v.x), y(v.y), z(0) {}  // implicit; the reverse is explicit
    explicit constexpr Vector3Int(const glm::ivec3& v) : x(v.x), y(v.y), z(v.z) {}
    glm::ivec3 ToGlm() const { return {x, y, z}; }

    // Explicit because it drops z.
    explicit constexpr operator Vector2Int() const { return {x, y}; }

    static const Vector3Int zero, one, up, down, left, right, forward, back;

    int& operator[](int index);
    int operator[](int index) const;
    void Set(int newX, int newY, int newZ) {
        x = newX;
        y = newY;
        z = newZ;
    }

    // Summed in int, so the total must fit: a single component can reach 46340, whose square is
    // 2147395600.
    int sqrMagnitude() const { return x * x + y * y + z * z; }
    // The root is taken in double, which holds every 32-bit sum exactly, and only the result is
    // narrowed to float. The sum itself is still formed in int, with the same range as
    // sqrMagnitude.
    float magnitude() const { return static_cast<float>(std::sqrt(static_cast<double>(x * x + y * y + z * z))); }
    static float Distance(Vector3Int a, Vector3Int b) {
        return Vector3Int(a.x - b.x, a.y - b.y, a.z - b.z).magnitude();
    }
    static Vector3Int Min(Vector3Int a, Vector3Int b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
    }
    static Vector3Int Max(Vector3Int a, Vector3Int b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
    }
    static Vector3Int Scale(Vector3Int a, Vector3Int b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    // The upper bound applies first and the lower bound last, so min wins if the two are crossed.
    // With bounds 0 and 10, 12 becomes 10; with min 5 and max 3, every value becomes 5.
    void Clamp(Vector3Int min, Vector3Int max) {
        x = Mathf::Max(min.x, Mathf::Min(max.x, x));
        y = Mathf::Max(min.y, Mathf::Min(max.y, y));
        z = Mathf::Max(min.z, Mathf::Min(max.z, z));
    }
    // Floors towards negative infinity, unlike a plain cast: -0.5 becomes -1, not 0.
    static Vector3Int FloorToInt(Vector3 v) {
        return {Mathf::FloorToInt(v.x), Mathf::FloorToInt(v.y), Mathf::FloorToInt(v.z)};
    }
    static Vector3Int CeilToInt(Vector3 v) {
        return {Mathf::CeilToInt(v.x), Mathf::CeilToInt(v.y), Mathf::CeilToInt(v.z)};
    }
    // Mathf::RoundToInt decides how a value halfway between two integers rounds.
    static Vector3Int RoundToInt(Vector3 v) {
        return {Mathf::RoundToInt(v.x), Mathf::RoundToInt(v.y), Mathf::RoundToInt(v.z)};
    }

    constexpr Vector3Int operator-() const { return {-x, -y, -z}; }
    Vector3Int& operator+=(Vector3Int o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    Vector3Int& operator-=(Vector3Int o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    Vector3Int& operator*=(int d) {
        x *= d;
        y *= d;
        z *= d;
        return *this;
    }

    // Compares the members exactly, and the compiler derives != from it. Comparing with a Vector3
    // converts this side and uses the approximate operator instead.
    friend constexpr bool operator==(Vector3Int, Vector3Int) = default;

    friend constexpr Vector3Int operator+(Vector3Int a, Vector3Int b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend constexpr Vector3Int operator-(Vector3Int a, Vector3Int b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    // Component-wise product, the same as Scale; Vector3 offers this only through Scale.
    friend constexpr Vector3Int operator*(Vector3Int a, Vector3Int b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    // The factor is an int, so a float argument is truncated first: v * 2.5f multiplies by 2.
    // Convert to Vector3 for fractional scaling.
    friend constexpr Vector3Int operator*(Vector3Int a, int d) { return {a.x * d, a.y * d, a.z * d}; }
    friend constexpr Vector3Int operator*(int d, Vector3Int a) { return {a.x * d, a.y * d, a.z * d}; }
    // Integer division truncating towards zero.
    friend constexpr Vector3Int operator/(Vector3Int a, int d) { return {a.x / d, a.y / d, a.z / d}; }
};

inline constexpr Vector3Int Vector3Int::zero{0, 0, 0};
inline constexpr Vector3Int Vector3Int::one{1, 1, 1};
inline constexpr Vector3Int Vector3Int::up{0, 1, 0};
inline constexpr Vector3Int Vector3Int::down{0, -1, 0};
inline constexpr Vector3Int Vector3Int::left{-1, 0, 0};
inline constexpr Vector3Int Vector3Int::right{1, 0, 0};
inline constexpr Vector3Int Vector3Int::forward{0, 0, 1};
inline constexpr Vector3Int Vector3Int::back{0, 0, -1};

// Placed last because it reads Vector3Int's members. Float holds integers exactly only up to
// 16777216 in magnitude; beyond that the nearest float is used, so 16777217 becomes 16777216.
constexpr Vector3::Vector3(const Vector3Int& v)
    : x(static_cast<float>(v.x)), y(static_cast<float>(v.y)), z(static_cast<float>(v.z)) {}

}  // namespace engine
