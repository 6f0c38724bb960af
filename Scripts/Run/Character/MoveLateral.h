#pragma once
// The runner's sideways motion: finger drags in pixels become world units through the main
// camera, within a sideways range that track triggers can narrow or widen over time.
#include <string>

#include "engine/assets/FieldVisitor.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace Run {

class MoveLateral : public engine::Component {
public:
    static inline const std::string SWOOP_CLAMP_ID = "MoveLateral_Clamp";

    engine::Vector2 m_DefaultClampValue{-8.0f, 8.0f};
    engine::Vector2 m_StartClampValue{-8.0f, 8.0f};

    void VisitFields(engine::FieldVisitor& v) {
        v("m_DefaultClampValue", m_DefaultClampValue);
        v("m_StartClampValue", m_StartClampValue);
    }

    void Initialization();
    void Update() override;
    void Move(engine::Vector2 delta);
    // World units per screen pixel across the track; 0 without a main camera.
    float ComputeRatio() const;
    float SetLateralTargetPos(float x) const;
    void SetTargetLateralPos(float pos, float duration);
    void SetClampValue(engine::Vector2 newClamp, float duration);
    void StopClampAnimation();
    void ResetClamp(float duration) { SetClampValue(m_DefaultClampValue, duration); }
    void StopMove() { m_CanMove = false; }
    void ActiveMove();
    // The sideways target and range as on a fresh runner, with their tweens gone.
    void ResetForNewLevel();

    float TargetPosX() const { return m_TargetPos.x; }
    engine::Vector2 TranslationClampedValue() const { return m_TranslationClampedValue; }
    bool CanMove() const { return m_CanMove; }

private:
    float Clamp(float x) const;

    engine::Vector3 m_TargetPos;
    engine::Vector2 m_TranslationClampedValue;
    bool m_CanMove = false;
};

}  // namespace Run
