/*
 * Holds the Vector4 operations kept out of line: checked indexing, stepping towards a target and
 * projection.
 */
#include "engine/math/Vector4.h"

#include <stdexcept>

namespace engine {

float& Vector4::operator[](int index) {
    switch (index) {
        case 0: return x;
        case 1: return y;
        case 2: return z;
        case 3: return w;
        default: throw std::out_of_range("Invalid Vector4 index!");
    }
}

// Reuses the switch above, so both overloads share one range check; the cast is only read through.
float Vector4::operator[](int index) const { return const_cast<Vector4&>(*this)[index]; }

Vector4 Vector4::MoveTowards(Vector4 current, Vector4 target, float maxDistanceDelta) {
    Vector4 to = target - current;
    float sqDist = to.sqrMagnitude();
    // Returning target itself makes arrival exact, and the zero test prevents a division by zero
    // below. A negative delta skips arrival and moves away from the target.
    if (sqDist == 0.0f || (maxDistanceDelta >= 0.0f && sqDist <= maxDistanceDelta * maxDistanceDelta)) return target;
    float dist = Mathf::Sqrt(sqDist);
    return {current.x + to.x / dist * maxDistanceDelta, current.y + to.y / dist * maxDistanceDelta,
            current.z + to.z / dist * maxDistanceDelta, current.w + to.w / dist * maxDistanceDelta};
}

// b need not be unit length, but it must not be zero, since its squared length is the divisor.
Vector4 Vector4::Project(Vector4 a, Vector4 b) { return b * (Dot(a, b) / Dot(b, b)); }

}  // namespace engine
