/*
 * Running shake coroutines each add a random offset to one shared sum, which LateUpdate applies
 * and clears. The sum applied last is remembered so that the displacement can be taken back later.
 * m_shakesInProgress counts the running coroutines, and the one that brings it to zero puts the
 * object back.
 */
#include "Corvane/Widgets/Shaker/Shaker.h"

#include <cmath>

#include "engine/math/Random.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

namespace Corvane {

namespace {
// Exact float equality without a tolerance, since callers must notice even the smallest move made
// by something else.
bool SameBits(engine::Vector3 a, engine::Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
}  // namespace

void Shaker::VisitFields(engine::FieldVisitor& v) {
    v("m_Strength", m_Strength);
    v("m_Duration", m_Duration);
    v("m_AdditiveShakes", m_AdditiveShakes);
    v("m_StrengthCurve", m_StrengthCurve);
    v("m_UseProjectionMatrix", m_UseProjectionMatrix);
}

void Shaker::Shake(std::optional<float> duration, std::optional<float> strength,
                   const engine::AnimationCurve* strengthCurve, std::optional<bool> additiveShakes) {
    // Stopped coroutines never reach their own decrement, so the count is zeroed by hand before
    // the new shake adds itself.
    if (!additiveShakes.value_or(m_AdditiveShakes) && m_shakesInProgress > 0) {
        m_shakesInProgress = 0;
        StopAllCoroutines();
        ResetShake();
    }
    // The routine takes the curve by value, so the caller's pointer need only be valid during this
    // call.
    StartCoroutine(ShakeRoutine(duration.value_or(m_Duration), strength.value_or(m_Strength),
                                strengthCurve ? *strengthCurve : m_StrengthCurve));
}

void Shaker::Shake(const ShakeParameters& parameters) {
    Shake(parameters.Duration, parameters.Strength, &parameters.StrengthCurve, parameters.AdditiveShake);
}

engine::Routine Shaker::ShakeRoutine(float duration, float strength, engine::AnimationCurve curve) {
    ++m_shakesInProgress;
    float clock = 0.0f;
    // A duration of 0 skips the loop, so the division below never sees a zero.
    while (clock < duration) {
        const float c = curve.Evaluate(clock / duration);
        const float r1 = engine::Random::value();
        const float r2 = engine::Random::value();
        // Each axis gets at most half of strength * c either way: strength 50 at a curve value of
        // 0.5 gives -12.5 to 12.5.
        m_currentShakeTranslation += engine::Vector3((r1 - 0.5f) * strength * c, (r2 - 0.5f) * strength * c, 0.0f);
        clock += engine::Time::deltaTime();
        co_await engine::NextFrame{};
    }
    // A shake that ends while others still run must not reset, or it would wipe out their jitter.
    if (--m_shakesInProgress <= 0) {
        m_shakesInProgress = 0;
        ResetShake();
    }
}

void Shaker::LateUpdate() {
    // A zero sum leaves the last displacement in place; removing it is left to ResetShake.
    if (SameBits(m_currentShakeTranslation, engine::Vector3::zero)) return;
    if (UsesProjection()) {
        ApplyProjectionOffset(m_currentShakeTranslation.x * CAMERA_TRANSLATION_DAMPING_FACTOR,
                              m_currentShakeTranslation.y * CAMERA_TRANSLATION_DAMPING_FACTOR);
    } else {
        // Displaced by exactly the current jitter from the rest position; the rest position is
        // kept so that rounding never leaves the object off it, and taken again when something
        // else moved the object meanwhile.
        engine::Transform* t = transform();
        if (!SameBits(t->localPosition(), m_shakenPosition))
            m_restPosition = t->localPosition() - m_previousShakeTranslation;
        m_shakenPosition = m_restPosition + m_currentShakeTranslation;
        t->SetLocalPosition(m_shakenPosition);
    }
    m_previousShakeTranslation = m_currentShakeTranslation;
    m_currentShakeTranslation = engine::Vector3::zero;
}

// A disabled shaker's routines stop with it; the object must not stay displaced.
void Shaker::OnDisable() {
    m_shakesInProgress = 0;
    ResetShake();
}

void Shaker::ApplyProjectionOffset(float ox, float oy) {
    engine::Camera* camera = m_Camera.Get();
    constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
    // h is the near plane's height for the vertical field of view. The two entries set below are
    // the off-centre terms of a perspective matrix, twice the shift over the plane's size: oy =
    // 0.005 with h = 0.4 gives 0.025. They are overwritten, not added to, so frames do not
    // accumulate. The camera must exist, which callers check through UsesProjection.
    const float h = 2.0f * camera->nearClipPlane() * std::tan(camera->fieldOfView() * 0.5f * kDegToRad);
    engine::Matrix4x4 projection = camera->projectionMatrix();
    projection(0, 2) = 2.0f * ox / (h * camera->aspect());
    projection(1, 2) = 2.0f * oy / h;
    camera->SetProjectionMatrix(projection);
}

void Shaker::ResetShake() {
    if (UsesProjection()) {
        m_Camera->ResetProjectionMatrix();
    } else if (!SameBits(m_previousShakeTranslation, engine::Vector3::zero)) {
        engine::Transform* t = transform();
        // If something else moved the object since the last LateUpdate, only the jitter is
        // subtracted, so that move survives: shaken from 10 to 13 and then moved to 20, it ends at
        // 17.
        t->SetLocalPosition(SameBits(t->localPosition(), m_shakenPosition)
                                ? m_restPosition
                                : t->localPosition() - m_previousShakeTranslation);
    }
    m_currentShakeTranslation = engine::Vector3::zero;
    m_previousShakeTranslation = engine::Vector3::zero;
}

}  // namespace Corvane
