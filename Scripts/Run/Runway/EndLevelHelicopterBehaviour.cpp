/*
 * Computes a landing point on the runway from a tile index and a percentage into that tile, and
 * moves the flight's target there when the gate detects the runner. The position is worked out
 * from the runway origin and tile length, so the tile itself need not be laid out yet.
 */
#include "Scripts/Run/Runway/EndLevelHelicopterBehaviour.h"

#include "Scripts/Run/Level/LevelManager.h"
#include "Scripts/Run/Runway/MultiplierManager.h"

namespace Run {

void EndLevelHelicopterBehaviour::CharacterDetection(CharacterModel&) { SetHelicopterTargetPosition(); }

engine::Vector3 EndLevelHelicopterBehaviour::GetTargetMultiplierPosition(float percentage) const {
    const LevelManager* levels = LevelManager::Instance();
    return GetTargetMultiplierPosition(levels ? levels->GetEndLevelMultiplierIndex() : 0.0f, percentage);
}

engine::Vector3 EndLevelHelicopterBehaviour::GetTargetMultiplierPosition(float index, float percentage) const {
    const MultiplierManager* runway = MultiplierManager::Instance();
    const engine::Transform* origin = runway ? runway->MinPosition() : nullptr;
    const engine::Vector3 o = origin ? origin->position() : engine::Vector3::zero;
    const float size = MultiplierPartGenerator::SizeZ();
    float z = o.z;
    // The comparison is exact, so a fractional index gets no chest offset.
    if (runway && index == static_cast<float>(runway->GetNextChestMultiplierIndex())) z += m_ChestPositionZOffset;
    // With tile length 2, index 3 and 40 %, the point is 6.8 past the origin; a chest offset of -1
    // makes it 5.8.
    return engine::Vector3(o.x, o.y, z + index * size + size * percentage / 100.0f);
}

void EndLevelHelicopterBehaviour::SetHelicopterTargetPosition() {
    if (engine::Transform* target = m_HelicopterTarget.Get())
        target->SetPosition(GetTargetMultiplierPosition(m_TargetPositionZOffsetPercentage));
}

}  // namespace Run
