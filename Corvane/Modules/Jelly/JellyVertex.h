#pragma once
// One mesh vertex of a jelly: a damped spring between its rest and current positions, in the
// mesh's local space.
#include "engine/assets/FieldVisitor.h"
#include "engine/math/Vector3.h"

namespace engine {
class Transform;
}

namespace Corvane {

class JellyVertex {
public:
    int verticeIndex = -1;
    engine::Vector3 initialVertexPosition;
    engine::Vector3 currentVertexPosition;
    engine::Vector3 currentVelocity;

    JellyVertex() = default;
    JellyVertex(int index, engine::Vector3 initial, engine::Vector3 current, engine::Vector3 velocity)
        : verticeIndex(index),
          initialVertexPosition(initial),
          currentVertexPosition(current),
          currentVelocity(velocity) {}

    // The spring's pull back to rest over this frame.
    void UpdateVelocity(float bounceSpeed);
    // A push away from a world point, weaker with distance (pressure / (1 + d²)); a point on the
    // vertex itself has no direction and gives no push.
    void ApplyPressureToVertex(const engine::Transform& transform, engine::Vector3 position, float pressure);

    void VisitFields(engine::FieldVisitor& v) {
        v("verticeIndex", verticeIndex);
        v("initialVertexPosition", initialVertexPosition);
        v("currentVertexPosition", currentVertexPosition);
        v("currentVelocity", currentVelocity);
    }
};

}  // namespace Corvane
