#pragma once
// The track piece that carries a key level's key: when created it puts the key's holder on the
// left, in the middle or on the right of the track, or on one of the three at random.
#include <cstdint>
#include <span>

#include "engine/assets/EnumNames.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace Run {

class KeyLevelBrick : public engine::Component {
public:
    enum class PositionType : std::int32_t { Left = 0, Middle = 1, Right = 2, Random = 3 };

    PositionType m_PositionType = PositionType::Middle;
    engine::Handle<engine::Transform> m_TransformToMove;
    float m_PositionOffset = 5.0f;

    void VisitFields(engine::FieldVisitor& v) {
        v("m_PositionType", m_PositionType);
        v("m_TransformToMove", m_TransformToMove);
        v("m_PositionOffset", m_PositionOffset);
    }

    // Sets the holder's world x to GetPosition(m_PositionType).
    void Awake() override;

    // -offset, 0 or +offset; Random draws one (see GetRandomPosition).
    float GetPosition(PositionType positionType) const;
    // A draw r of the engine's Random in [0, 100], both ends included.
    float GetRandomPosition() const;
    // The place a draw r gives: r >= 66 the left, 33 <= r < 66 the middle, below 33 the right.
    static float PositionForDraw(float r, float offset);
};

inline std::span<const engine::EnumName> EnumNames(KeyLevelBrick::PositionType) {
    using T = KeyLevelBrick::PositionType;
    static constexpr engine::EnumName names[] = {
        {"Left", T::Left}, {"Middle", T::Middle}, {"Right", T::Right}, {"Random", T::Random}};
    return names;
}

}  // namespace Run
