#include "Corvane/Modules/Jelly/JellyVertex.h"

#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

namespace Corvane {

void JellyVertex::UpdateVelocity(float bounceSpeed) {
    currentVelocity -= (currentVertexPosition - initialVertexPosition) * bounceSpeed * engine::Time::deltaTime();
}

void JellyVertex::ApplyPressureToVertex(const engine::Transform& transform, engine::Vector3 position, float pressure) {
    const engine::Vector3 local = transform.InverseTransformPoint(position);
    const engine::Vector3 d = currentVertexPosition - local;
    // normalized() is zero at and below 1e-5, so a point on the vertex pushes nowhere.
    currentVelocity += d.normalized() * (pressure / (1.0f + d.sqrMagnitude())) * engine::Time::deltaTime();
}

}  // namespace Corvane
