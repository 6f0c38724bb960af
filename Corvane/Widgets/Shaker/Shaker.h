#pragma once
// Shakes its object with random jitter whose strength follows a curve. Any number of shakes
// add up their jitter, applied once a frame after all updates: on a camera (with
// m_UseProjectionMatrix) by skewing its projection so the transform never moves, otherwise by
// offsetting the local position. The object is back exactly at rest when the last shake ends.
#include <optional>

#include "Corvane/Widgets/Shaker/ShakeParameters.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"

namespace Corvane {

class Shaker : public engine::Component {
public:
    static constexpr float CAMERA_TRANSLATION_DAMPING_FACTOR = 0.0002f;

    void Awake() override { m_Camera = GetComponent<engine::Camera>(); }
    void LateUpdate() override;
    void OnDisable() override;
    void VisitFields(engine::FieldVisitor& v);

    // Omitted values come from the fields; a non-additive shake first stops the running ones.
    void Shake(std::optional<float> duration = {}, std::optional<float> strength = {},
               const engine::AnimationCurve* strengthCurve = nullptr, std::optional<bool> additiveShakes = {});
    void Shake(const ShakeParameters& parameters);
    void SimpleShake() { Shake(); }

    int ShakesInProgress() const { return m_shakesInProgress; }

    float m_Strength = 50.0f;
    float m_Duration = 0.5f;
    bool m_AdditiveShakes = false;
    engine::AnimationCurve m_StrengthCurve = engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f);
    bool m_UseProjectionMatrix = true;

private:
    bool UsesProjection() const { return m_UseProjectionMatrix && m_Camera; }
    engine::Routine ShakeRoutine(float duration, float strength, engine::AnimationCurve curve);
    void ApplyProjectionOffset(float ox, float oy);
    void ResetShake();

    engine::Handle<engine::Camera> m_Camera;
    engine::Vector3 m_currentShakeTranslation;
    engine::Vector3 m_previousShakeTranslation;
    int m_shakesInProgress = 0;
    engine::Vector3 m_restPosition;
    engine::Vector3 m_shakenPosition;
};

}  // namespace Corvane
