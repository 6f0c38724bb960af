/*
 * Answers how high the straight line from the start point to the end point is at a given z. Both
 * points are worked out afresh on each query, so they follow moving objects, and the fields keep
 * the latest result.
 */
#include "Scripts/Run/Runway/EndLevelCollectibleCurrencyController.h"

#include <algorithm>

namespace Run {

void EndLevelCollectibleCurrencyController::VisitFields(engine::FieldVisitor& v) {
    v("m_StartPositionOffset", m_StartPositionOffset);
    v("m_EndPositionOffset", m_EndPositionOffset);
    v("m_EndLevelHelicopterBehaviour", m_EndLevelHelicopterBehaviour);
    v("m_StartPos", m_StartPos);
    v("m_StartPosition", m_StartPosition);
    v("m_EndPosition", m_EndPosition);
}

engine::Vector3 EndLevelCollectibleCurrencyController::GetStartPosition() {
    const engine::Transform* start = m_StartPos.Get();
    m_StartPosition = (start ? start->position() : transform()->position()) + m_StartPositionOffset;
    return m_StartPosition;
}

engine::Vector3 EndLevelCollectibleCurrencyController::GetEndPosition() {
    const EndLevelHelicopterBehaviour* gate = m_EndLevelHelicopterBehaviour.Get();
    // Without the helicopter object the end equals the start, so the line has no length.
    m_EndPosition = gate ? gate->GetTargetMultiplierPosition(50.0f) + m_EndPositionOffset : GetStartPosition();
    return m_EndPosition;
}

float EndLevelCollectibleCurrencyController::GetYPositionByZPosition(float z) {
    const engine::Vector3 start = GetStartPosition();
    const engine::Vector3 end = GetEndPosition();
    const float length = end.z - start.z;
    // A line of no length has no slope: up to its z the start height, from there the end's.
    const float t = length != 0.0f ? std::clamp((z - start.z) / length, 0.0f, 1.0f) : (z < start.z ? 0.0f : 1.0f);
    // From y 2 at z 10 to y 6 at z 30, z 15 gives t 0.25 and height 3. Beyond either end the
    // height stays at that end's value.
    return start.y + (end.y - start.y) * t;
}

}  // namespace Run
