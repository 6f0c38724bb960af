/*
 * Implements the longer Vector3 operations and the checked indexing of both 3D types.
 * SlerpUnclamped and RotateTowards split each vector into length and unit direction, turn the
 * direction about a perpendicular axis, and scale it back; two local helpers supply the turn and a
 * substitute axis when the cross product vanishes. Most other functions are direct formulas with a
 * guard for near-zero input. OrthoNormalize and SmoothDamp also write to their reference
 * arguments.
 */
#include "engine/math/Vector3.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace engine {

namespace {

// Some unit vector perpendicular to the unit vector n.
Vector3 AnyPerpendicular(Vector3 n) {
    // The cross product vanishes when n lies along the x axis. Below a squared length of 1e-6 the
    // y axis is used instead, and n cannot be close to both.
    Vector3 c = Vector3::Cross(n, Vector3::right);
    if (c.sqrMagnitude() < 1e-6f) c = Vector3::Cross(n, Vector3::up);
    return c.normalized();
}

// Turns the unit vector from about the unit axis (perpendicular to it) by angle radians.
Vector3 TurnAbout(Vector3 from, Vector3 axis, double angle) {
    double c = std::cos(angle), s = std::sin(angle);
    // Since axis is perpendicular to from, side is a unit vector at right angles to both, and
    // cosine and sine weights suffice. Turning (1, 0, 0) about (0, 0, 1) by a quarter turn gives
    // (0, 1, 0).
    Vector3 side = Vector3::Cross(axis, from);
    return {static_cast<float>(from.x * c + side.x * s), static_cast<float>(from.y * c + side.y * s),
            static_cast<float>(from.z * c + side.z * s)};
}

}  // namespace

float& Vector3::operator[](int index) {
    switch (index) {
        case 0: return x;
        case 1: return y;
        case 2: return z;
        default: throw std::out_of_range("Invalid Vector3 index!");
    }
}

// Shares the range check of the writable overload and returns a copy of the element.
float Vector3::operator[](int index) const { return const_cast<Vector3&>(*this)[index]; }

// Direction and length are interpolated separately. From (1, 0, 0) to (0, 3, 0) at t = 0.5 the
// direction turns 45 degrees and the length is 2, giving about (1.41, 1.41, 0).
Vector3 Vector3::SlerpUnclamped(Vector3 a, Vector3 b, float t) {
    float lenA = a.magnitude(), lenB = b.magnitude();
    // A vector this short has no usable direction, and dividing by its length could divide by
    // zero.
    if (lenA < kEpsilon || lenB < kEpsilon) return LerpUnclamped(a, b, t);
    Vector3 da = a / lenA, db = b / lenB;
    double angle = std::acos(static_cast<double>(Mathf::Clamp(Dot(da, db), -1.0f, 1.0f)));
    float len = lenA + (lenB - lenA) * t;
    // Nearly equal directions give no reliable axis, but a straight blend is accurate at so small
    // an angle.
    if (angle < 1e-6) return LerpUnclamped(da, db, t).normalized() * len;
    Vector3 axis = Cross(da, db);
    // Small angles have already returned, so a vanishing cross product means opposite directions.
    // Any perpendicular axis then gives a valid half turn.
    axis = axis.sqrMagnitude() < 1e-12f ? AnyPerpendicular(da) : axis.normalized();
    return TurnAbout(da, axis, angle * static_cast<double>(t)) * len;
}

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
    float tx = target.x - current.x, ty = target.y - current.y, tz = target.z - current.z;
    float sqDist = tx * tx + ty * ty + tz * tz;
    // The sign test keeps a negative delta from passing the squared comparison, so it moves away
    // from the target. Equal points return before the division.
    if (sqDist == 0.0f || (maxDistanceDelta >= 0.0f && sqDist <= maxDistanceDelta * maxDistanceDelta)) return target;
    float dist = Mathf::Sqrt(sqDist);
    return {current.x + tx / dist * maxDistanceDelta, current.y + ty / dist * maxDistanceDelta,
            current.z + tz / dist * maxDistanceDelta};
}

// Turns by at most maxRadiansDelta and changes the length by maxMagnitudeDelta, each independently
// of the other.
Vector3 Vector3::RotateTowards(Vector3 current, Vector3 target, float maxRadiansDelta, float maxMagnitudeDelta) {
    float lenA = current.magnitude(), lenB = target.magnitude();
    // Without a direction there is nothing to turn, so only the magnitude limit applies, as a
    // straight move.
    if (lenA < kEpsilon || lenB < kEpsilon) return MoveTowards(current, target, maxMagnitudeDelta);
    Vector3 da = current / lenA, db = target / lenB;
    double angle = std::acos(static_cast<double>(Mathf::Clamp(Dot(da, db), -1.0f, 1.0f)));
    float len = Mathf::MoveTowards(lenA, lenB, maxMagnitudeDelta);
    double step = std::min(angle, static_cast<double>(maxRadiansDelta));
    // Returning db lands exactly on the target direction and covers parallel vectors, whose angle
    // is 0. A negative maxRadiansDelta does not stop here and turns away from the target.
    if (step >= angle) return db * len;
    Vector3 axis = Cross(da, db);
    axis = axis.sqrMagnitude() < 1e-12f ? AnyPerpendicular(da) : axis.normalized();
    return TurnAbout(da, axis, step) * len;
}

float Vector3::Angle(Vector3 from, Vector3 to) {
    float denominator = Mathf::Sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denominator < kEpsilonNormalSqrt) return 0.0f;
    // Keeps rounding errors out of the arc cosine, whose domain ends at -1 and 1.
    float dot = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return Mathf::Acos(dot) * Mathf::Rad2Deg;
}

float Vector3::SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
    float unsignedAngle = Angle(from, to);
    Vector3 c = Cross(from, to);
    // The axis only decides the sign, so its length does not matter. From x to y is +90 degrees
    // about (0, 0, 1) and -90 about (0, 0, -1).
    float sign = Mathf::Sign(axis.x * c.x + axis.y * c.y + axis.z * c.z);
    return unsignedAngle * sign;
}

Vector3 Vector3::ClampMagnitude(Vector3 v, float maxLength) {
    float sqrMag = v.sqrMagnitude();
    if (sqrMag > maxLength * maxLength) {
        float mag = Mathf::Sqrt(sqrMag);
        return {v.x / mag * maxLength, v.y / mag * maxLength, v.z / mag * maxLength};
    }
    return v;
}

// Dividing by the squared length means onNormal need not be a unit vector: (2, 3, 0) onto (4, 0,
// 0) has dot 8 over 16 and gives (2, 0, 0).
Vector3 Vector3::Project(Vector3 v, Vector3 onNormal) {
    float sqrMag = Dot(onNormal, onNormal);
    if (sqrMag < Mathf::Epsilon) return zero;
    float dot = Dot(v, onNormal);
    return {onNormal.x * dot / sqrMag, onNormal.y * dot / sqrMag, onNormal.z * dot / sqrMag};
}

Vector3 Vector3::ProjectOnPlane(Vector3 v, Vector3 planeNormal) {
    float sqrMag = Dot(planeNormal, planeNormal);
    // Project returns zero for such a normal, so returning v unchanged keeps the two results
    // adding up to v.
    if (sqrMag < Mathf::Epsilon) return v;
    float dot = Dot(v, planeNormal);
    return {v.x - planeNormal.x * dot / sqrMag, v.y - planeNormal.y * dot / sqrMag, v.z - planeNormal.z * dot / sqrMag};
}

// Unlike the projections, this does not divide by the squared length, so inNormal must be a unit
// vector.
Vector3 Vector3::Reflect(Vector3 inDirection, Vector3 inNormal) {
    float factor = -2.0f * Dot(inNormal, inDirection);
    return {factor * inNormal.x + inDirection.x, factor * inNormal.y + inDirection.y,
            factor * inNormal.z + inDirection.z};
}

void Vector3::OrthoNormalize(Vector3& normal, Vector3& tangent) {
    // The normal must be settled first, because both the projection and the fallback tangent are
    // built from it.
    normal = normal.normalized();
    if (normal == zero) normal = forward;
    tangent = ProjectOnPlane(tangent, normal).normalized();
    // Reached when the tangent was zero or parallel to the normal, leaving nothing in the plane to
    // normalise.
    if (tangent == zero) tangent = AnyPerpendicular(normal);
}

// Works as a damped spring towards target. currentVelocity must persist between calls, or each
// step starts with the wrong speed.
Vector3 Vector3::SmoothDamp(Vector3 current, Vector3 target, Vector3& currentVelocity, float smoothTime, float maxSpeed,
                            float deltaTime) {
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    // Stands in for e^-x and falls towards 0 as deltaTime grows, so long steps settle instead of
    // growing.
    float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float changeX = current.x - target.x;
    float changeY = current.y - target.y;
    float changeZ = current.z - target.z;
    Vector3 originalTo = target;
    // The speed cap limits the length of the change, not each axis.
    float maxChange = maxSpeed * smoothTime;
    float maxChangeSq = maxChange * maxChange;
    float sqDist = changeX * changeX + changeY * changeY + changeZ * changeZ;
    if (sqDist > maxChangeSq) {
        float mag = Mathf::Sqrt(sqDist);
        changeX = changeX / mag * maxChange;
        changeY = changeY / mag * maxChange;
        changeZ = changeZ / mag * maxChange;
    }
    // The step aims at this nearer point when the change was capped, while originalTo still holds
    // the real goal.
    target.x = current.x - changeX;
    target.y = current.y - changeY;
    target.z = current.z - changeZ;
    float tempX = (currentVelocity.x + omega * changeX) * deltaTime;
    float tempY = (currentVelocity.y + omega * changeY) * deltaTime;
    float tempZ = (currentVelocity.z + omega * changeZ) * deltaTime;
    currentVelocity.x = (currentVelocity.x - omega * tempX) * exp;
    currentVelocity.y = (currentVelocity.y - omega * tempY) * exp;
    currentVelocity.z = (currentVelocity.z - omega * tempZ) * exp;
    float outX = target.x + (changeX + tempX) * exp;
    float outY = target.y + (changeY + tempY) * exp;
    float outZ = target.z + (changeZ + tempZ) * exp;
    // Overshoot test along the approach direction.
    float origMinusCurrentX = originalTo.x - current.x;
    float origMinusCurrentY = originalTo.y - current.y;
    float origMinusCurrentZ = originalTo.z - current.z;
    float outMinusOrigX = outX - originalTo.x;
    float outMinusOrigY = outY - originalTo.y;
    float outMinusOrigZ = outZ - originalTo.z;
    if (origMinusCurrentX * outMinusOrigX + origMinusCurrentY * outMinusOrigY + origMinusCurrentZ * outMinusOrigZ >
        0.0f) {
        outX = originalTo.x;
        outY = originalTo.y;
        outZ = originalTo.z;
        // The outputs were just set to the target, so the differences are zero and the motion ends
        // at rest.
        currentVelocity.x = (outX - originalTo.x) / deltaTime;
        currentVelocity.y = (outY - originalTo.y) / deltaTime;
        currentVelocity.z = (outZ - originalTo.z) / deltaTime;
    }
    return {outX, outY, outZ};
}

// The exception text includes the rejected index, unlike the Vector3 message.
int& Vector3Int::operator[](int index) {
    switch (index) {
        case 0: return x;
        case 1: return y;
        case 2: return z;
        default: throw std::out_of_range("Invalid Vector3Int index addressed: " + std::to_string(index) + "!");
    }
}

int Vector3Int::operator[](int index) const { return const_cast<Vector3Int&>(*this)[index]; }

}  // namespace engine
