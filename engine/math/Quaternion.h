#pragma once
// Rotations as unit quaternions (x, y, z, w).
//
// Conventions:
// - Left-handed world, +x right, +y up, +z forward. A positive angle about an axis turns the
//   other axes clockwise when looking along the axis: Euler(0, 90, 0) * forward == right,
//   Euler(90, 0, 0) * forward == down, Euler(0, 0, 90) * right == up.
// - Euler(x, y, z) is in degrees and applies z first, then x, then y (as child-to-parent
//   rotations: Euler(x, y, z) == AngleAxis(y, up) * AngleAxis(x, right) * AngleAxis(z, forward)).
// - eulerAngles() reads back each angle in [0, 360); at +-90 degrees pitch (gimbal lock) the roll
//   is reported as 0 and the whole yaw-roll pair goes into y.
// - LookRotation with a zero forward gives identity; with up parallel to forward it turns the
//   forward axis onto forward the shortest way.
// - Lerp and Slerp clamp t to [0, 1] and take the short way; the Unclamped forms do not clamp.
// - Equality is approximate: Dot(a, b) > 0.999999 (q and -q are different values, same rotation).
#include <glm/gtc/quaternion.hpp>

#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"

namespace engine {

struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    static constexpr float kEpsilon = 0.000001f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    explicit Quaternion(const glm::quat& q) : x(q.x), y(q.y), z(q.z), w(q.w) {}
    glm::quat ToGlm() const { return glm::quat(w, x, y, z); }  // glm's constructor takes w first

    static const Quaternion identity;

    float& operator[](int index);
    float operator[](int index) const;
    void Set(float newX, float newY, float newZ, float newW) {
        x = newX;
        y = newY;
        z = newZ;
        w = newW;
    }

    // Degrees, each in [0, 360).
    Vector3 eulerAngles() const;
    void SetEulerAngles(Vector3 euler) { *this = Euler(euler); }
    Quaternion normalized() const { return Normalize(*this); }
    void Normalize() { *this = Normalize(*this); }

    static Quaternion Euler(float x, float y, float z);
    static Quaternion Euler(Vector3 euler) { return Euler(euler.x, euler.y, euler.z); }
    // angle in degrees; a zero axis gives identity.
    static Quaternion AngleAxis(float angle, Vector3 axis);
    // angle in degrees in [0, 360]; identity gives angle 0 and axis right.
    void ToAngleAxis(float& angle, Vector3& axis) const;
    static Quaternion LookRotation(Vector3 forward, Vector3 upwards = Vector3::up);
    void SetLookRotation(Vector3 view, Vector3 up = Vector3::up) { *this = LookRotation(view, up); }
    static Quaternion FromToRotation(Vector3 fromDirection, Vector3 toDirection);
    void SetFromToRotation(Vector3 fromDirection, Vector3 toDirection) {
        *this = FromToRotation(fromDirection, toDirection);
    }
    static Quaternion Inverse(Quaternion q);
    static float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    // Angle in degrees between two rotations (0 for equal ones).
    static float Angle(Quaternion a, Quaternion b);
    static Quaternion Slerp(Quaternion a, Quaternion b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
    // Normalised linear interpolation (short way).
    static Quaternion Lerp(Quaternion a, Quaternion b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static Quaternion LerpUnclamped(Quaternion a, Quaternion b, float t);
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta);
    // A (nearly) zero quaternion gives identity.
    static Quaternion Normalize(Quaternion q);

    // Composition: (a * b) * v == a * (b * v).
    friend Quaternion operator*(Quaternion a, Quaternion b) {
        return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
                a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
    }
    friend Vector3 operator*(Quaternion q, Vector3 v);
    friend bool operator==(Quaternion a, Quaternion b) { return Dot(a, b) > 1.0f - kEpsilon; }
    friend bool operator!=(Quaternion a, Quaternion b) { return !(a == b); }
};

inline constexpr Quaternion Quaternion::identity{0.0f, 0.0f, 0.0f, 1.0f};

}  // namespace engine
