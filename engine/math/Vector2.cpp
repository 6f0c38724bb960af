/*
 * Implements the Vector2 operations that need branches or several steps, and the checked indexing
 * of both vector types. The geometric functions work on copies and return a new vector. SmoothDamp
 * also writes to its velocity argument, which carries the motion from one call to the next.
 */
#include "engine/math/Vector2.h"

#include <stdexcept>
#include <string>

namespace engine {

float& Vector2::operator[](int index) {
    switch (index) {
        case 0: return x;
        case 1: return y;
        default: throw std::out_of_range("Invalid Vector2 index!");
    }
}

// Reuses the checked switch above. Casting const away is harmless to the object because the
// element is only read and returned by value.
float Vector2::operator[](int index) const { return const_cast<Vector2&>(*this)[index]; }

Vector2 Vector2::MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
    float tx = target.x - current.x, ty = target.y - current.y;
    float sqDist = tx * tx + ty * ty;
    // A zero distance must leave here, before the division by dist. The sign test is needed
    // because squaring loses the sign: a negative delta goes on and moves away from the target.
    if (sqDist == 0.0f || (maxDistanceDelta >= 0.0f && sqDist <= maxDistanceDelta * maxDistanceDelta)) return target;
    float dist = Mathf::Sqrt(sqDist);
    return {current.x + tx / dist * maxDistanceDelta, current.y + ty / dist * maxDistanceDelta};
}

float Vector2::Angle(Vector2 from, Vector2 to) {
    float denominator = Mathf::Sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denominator < kEpsilonNormalSqrt) return 0.0f;
    // Rounding can push the quotient just past 1 or -1, where the arc cosine would be NaN.
    float dot = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return Mathf::Acos(dot) * Mathf::Rad2Deg;
}

float Vector2::SignedAngle(Vector2 from, Vector2 to) {
    float unsignedAngle = Angle(from, to);
    // The sign comes from the z component of the cross product: from (1, 0) to (0, 1) it is 1,
    // giving +90 degrees.
    float sign = Mathf::Sign(from.x * to.y - from.y * to.x);
    return unsignedAngle * sign;
}

Vector2 Vector2::ClampMagnitude(Vector2 v, float maxLength) {
    float sqrMag = v.sqrMagnitude();
    // Comparing squares avoids the root for vectors already within the limit. (3, 4) with limit 2
    // has 25 > 4 and becomes (1.2, 1.6).
    if (sqrMag > maxLength * maxLength) {
        float mag = Mathf::Sqrt(sqrMag);
        return {v.x / mag * maxLength, v.y / mag * maxLength};
    }
    return v;
}

// inNormal must have unit length for a mirror image. (1, -1) against (0, 1) has factor 2 and gives
// (1, 1).
Vector2 Vector2::Reflect(Vector2 inDirection, Vector2 inNormal) {
    float factor = -2.0f * Dot(inNormal, inDirection);
    return {factor * inNormal.x + inDirection.x, factor * inNormal.y + inDirection.y};
}

Vector2 Vector2::SmoothDamp(Vector2 current, Vector2 target, Vector2& currentVelocity, float smoothTime, float maxSpeed,
                            float deltaTime) {
    // The floor keeps omega finite when smoothTime is zero or negative.
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    // Approximates e^-x without calling an exponential: x = 1 gives 1 / 2.715, about 0.368.
    float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float changeX = current.x - target.x;
    float changeY = current.y - target.y;
    Vector2 originalTo = target;
    // The speed cap limits the length of the change, not each axis.
    float maxChange = maxSpeed * smoothTime;
    float maxChangeSq = maxChange * maxChange;
    float sqDist = changeX * changeX + changeY * changeY;
    if (sqDist > maxChangeSq) {
        float mag = Mathf::Sqrt(sqDist);
        changeX = changeX / mag * maxChange;
        changeY = changeY / mag * maxChange;
    }
    // Moves the working target to the capped distance; originalTo keeps the real one for the
    // overshoot test.
    target.x = current.x - changeX;
    target.y = current.y - changeY;
    float tempX = (currentVelocity.x + omega * changeX) * deltaTime;
    float tempY = (currentVelocity.y + omega * changeY) * deltaTime;
    currentVelocity.x = (currentVelocity.x - omega * tempX) * exp;
    currentVelocity.y = (currentVelocity.y - omega * tempY) * exp;
    float outX = target.x + (changeX + tempX) * exp;
    float outY = target.y + (changeY + tempY) * exp;
    // Overshoot test along the approach direction.
    float origMinusCurrentX = originalTo.x - current.x;
    float origMinusCurrentY = originalTo.y - current.y;
    float outMinusOrigX = outX - originalTo.x;
    float outMinusOrigY = outY - originalTo.y;
    // A positive dot product means the result has passed the real target, so it is snapped there
    // and the velocity drops to zero.
    if (origMinusCurrentX * outMinusOrigX + origMinusCurrentY * outMinusOrigY > 0.0f) {
        outX = originalTo.x;
        outY = originalTo.y;
        currentVelocity.x = (outX - originalTo.x) / deltaTime;
        currentVelocity.y = (outY - originalTo.y) / deltaTime;
    }
    return {outX, outY};
}

int& Vector2Int::operator[](int index) {
    switch (index) {
        case 0: return x;
        case 1: return y;
        default: throw std::out_of_range("Invalid Vector2Int index addressed: " + std::to_string(index) + "!");
    }
}

int Vector2Int::operator[](int index) const { return const_cast<Vector2Int&>(*this)[index]; }

}  // namespace engine
