#pragma once
// A track piece: where the next piece starts, and the seeded variations it offers (turn,
// mirror, permute positions, permute x, switch on one part).
#include <vector>

#include "Corvane/Modules/BezierCurve/BezierPath.h"
#include "Corvane/Modules/SeededRandom/LehmerRandom.h"
#include "Scripts/Run/Level/LevelBrickType.h"
#include "Scripts/Run/Level/ScaleReset.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace Run {

class LevelBrick : public engine::Component {
public:
    LevelBrickType m_LevelBrickType = LevelBrickType::None;
    engine::Vector3 m_EndBrickPosition;
    engine::Vector3 m_EndBrickRotation;
    bool m_UseRotate = false;
    bool m_UseNegativeScale = false;
    bool m_UseInverse = false;
    bool m_UseInverseX = false;
    bool m_UseEnable = false;
    std::vector<engine::Handle<Corvane::BezierPath>> m_Paths;
    std::vector<engine::Handle<engine::GameObject>> m_TransformsToFlip;
    std::vector<engine::Handle<ScaleReset>> m_ScaleResetArray;

    void VisitFields(engine::FieldVisitor& v) {
        v("m_LevelBrickType", m_LevelBrickType);
        v("m_EndBrickPosition", m_EndBrickPosition);
        v("m_EndBrickRotation", m_EndBrickRotation);
        v("m_UseRotate", m_UseRotate);
        v("m_UseNegativeScale", m_UseNegativeScale);
        v("m_UseInverse", m_UseInverse);
        v("m_UseInverseX", m_UseInverseX);
        v("m_UseEnable", m_UseEnable);
        v("m_Paths", m_Paths);
        v("m_TransformsToFlip", m_TransformsToFlip);
        v("m_ScaleResetArray", m_ScaleResetArray);
    }

    LevelBrickType GetLevelBrickType() const { return m_LevelBrickType; }
    engine::Vector3 EndBrickRotation() const { return m_EndBrickRotation; }
    const std::vector<engine::Handle<Corvane::BezierPath>>& Paths() const { return m_Paths; }
    const std::vector<engine::Handle<engine::GameObject>>& TransformsToFlip() const { return m_TransformsToFlip; }

    // With a generator: a 50 % gate draw first, then the flagged variations drawing from it.
    // Without one: a clock-seeded generator and no gate.
    void Flip(Corvane::LehmerRandom* random);
    void SetRotate();
    void SetNegativeScale();
    void SetInverse(Corvane::LehmerRandom& random);
    void SetInverseX(Corvane::LehmerRandom& random);
    void SetEnable(Corvane::LehmerRandom& random);
    void SetScaleReset();
    // Where the next piece starts, in this piece's current axes.
    engine::Vector3 GetEndBrickPosition() const;

    bool AnyVariation() const {
        return m_UseRotate || m_UseNegativeScale || m_UseInverse || m_UseInverseX || m_UseEnable;
    }
};

}  // namespace Run
