/*
 * Turns drags into a sideways target, clamps it to a range and writes it to the runner's x. Move
 * adds each drag to the target, while Update applies the target again every frame, so a range that
 * changes by tween also moves a runner nobody is dragging. Both do nothing until Initialization or
 * ActiveMove switches motion on.
 */
#include "Scripts/Run/Character/MoveLateral.h"

#include <algorithm>
#include <cmath>

#include "Scripts/Run/Level/Library.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"

namespace Run {

void MoveLateral::Initialization() {
    m_CanMove = true;
    m_TranslationClampedValue = m_StartClampValue;
}

float MoveLateral::Clamp(float x) const {
    // An inverted range (a content slip) still gives a value inside it.
    return std::clamp(x, std::min(m_TranslationClampedValue.x, m_TranslationClampedValue.y),
                      std::max(m_TranslationClampedValue.x, m_TranslationClampedValue.y));
}

// Projects the two ends of the default range to the screen and divides their world distance by
// their pixel distance. If 16 units cover 800 pixels the ratio is 0.02, so a 50 pixel drag is
// worth 1 unit before the multiplier.
float MoveLateral::ComputeRatio() const {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return 0.0f;
    engine::Vector3 p = transform()->position();
    // Measured around x 0, so the runner's own sideways position does not shift the two points.
    p.x = 0.0f;
    const engine::Vector3 right = transform()->right();
    const engine::Vector3 a = p + right * m_DefaultClampValue.x;
    const engine::Vector3 b = p + right * m_DefaultClampValue.y;
    const float pixels = camera->WorldToScreenPoint(b).x - camera->WorldToScreenPoint(a).x;
    // Zero or non-finite pixels would put an infinity or NaN into the target, so the drag is worth
    // nothing instead.
    if (pixels == 0.0f || !std::isfinite(pixels)) return 0.0f;
    return engine::Vector3::Distance(a, b) / pixels;
}

void MoveLateral::Move(engine::Vector2 delta) {
    if (!m_CanMove) return;
    m_TargetPos.x = Clamp(m_TargetPos.x + ComputeRatio() * delta.x * Library::LateralControlMultiplier);
    engine::Vector3 p = transform()->position();
    p.x = m_TargetPos.x;
    transform()->SetPosition(p);
}

void MoveLateral::Update() {
    if (!m_CanMove) return;
    engine::Vector3 p = transform()->position();
    // Only the position is clamped here. With a target of 6 and a range narrowed to 4 the runner
    // stands at 4, and returns to 6 if the range widens before the next drag.
    p.x = Clamp(m_TargetPos.x);
    transform()->SetPosition(p);
}

// Returns the clamped value and stores nothing.
float MoveLateral::SetLateralTargetPos(float x) const { return Clamp(x); }

void MoveLateral::SetTargetLateralPos(float pos, float duration) {
    engine::Tweens::MoveX(transform(), pos, duration).SetUpdate(true);
    // The target follows the same path as the runner; otherwise Update would write the old x back
    // each frame.
    engine::Tweens::To([this] { return m_TargetPos.x; }, [this](float x) { m_TargetPos.x = x; }, pos, duration)
        .SetUpdate(true)
        .SetTarget(this);
}

void MoveLateral::SetClampValue(engine::Vector2 newClamp, float duration) {
    // One range tween at a time, or two would write the same value in turn.
    engine::Tweens::Kill(SWOOP_CLAMP_ID);
    engine::Tweens::To([this] { return m_TranslationClampedValue; },
                       [this](engine::Vector2 v) { m_TranslationClampedValue = v; }, newClamp, duration)
        .SetId(SWOOP_CLAMP_ID)
        .SetTarget(this);
}

void MoveLateral::StopClampAnimation() { engine::Tweens::Kill(SWOOP_CLAMP_ID); }

void MoveLateral::ResetForNewLevel() {
    // The end flight's slide to the centre tweens the target under this component; the slide
    // of the runner itself goes with the runner's own tweens.
    engine::Tweens::Kill(SWOOP_CLAMP_ID);
    engine::Tweens::Kill(this);
    m_TargetPos = engine::Vector3::zero;
    // A zero range pins x to 0, so Initialization has to set the range again before the next run.
    m_TranslationClampedValue = engine::Vector2::zero;
    m_CanMove = false;
}

void MoveLateral::ActiveMove() {
    // Takes over the runner's present x first, or the next Update would snap it back to an old
    // target.
    m_TargetPos.x = transform()->position().x;
    m_CanMove = true;
}

}  // namespace Run
