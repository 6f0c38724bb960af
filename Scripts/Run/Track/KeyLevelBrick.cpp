/*
 * Awake replaces only the holder's world x and keeps its y and z; the choice of side is split so
 * that PositionForDraw can be called with a known draw.
 */
#include "Scripts/Run/Track/KeyLevelBrick.h"

#include "engine/math/Random.h"

namespace Run {

void KeyLevelBrick::Awake() {
    engine::Transform* holder = m_TransformToMove.Get();
    if (!holder) return;
    engine::Vector3 p = holder->position();
    p.x = GetPosition(m_PositionType);
    holder->SetPosition(p);
}

float KeyLevelBrick::GetPosition(PositionType positionType) const {
    switch (positionType) {
        case PositionType::Left: return -m_PositionOffset;
        case PositionType::Middle: return 0.0f;
        case PositionType::Right: return m_PositionOffset;
        case PositionType::Random: return GetRandomPosition();
    }
    // Reached only by a value outside the enum, which then counts as the middle.
    return 0.0f;
}

float KeyLevelBrick::GetRandomPosition() const {
    return PositionForDraw(engine::Random::Range(0.0f, 100.0f), m_PositionOffset);
}

// Tested from the top down, so each draw has one place. With offset 5, a draw of 70 gives -5, 50
// gives 0 and 10 gives 5.
float KeyLevelBrick::PositionForDraw(float r, float offset) {
    if (r >= 66.0f) return -offset;
    if (r >= 33.0f) return 0.0f;
    return offset;
}

}  // namespace Run
