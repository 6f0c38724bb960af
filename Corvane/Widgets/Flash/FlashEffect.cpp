/*
 * Runs a full flash as one coroutine: wait, switch the canvas on, drive the image's alpha along a
 * curve, switch the canvas off. Flash fills in omitted settings from the fields and replaces any
 * flash already running. GlobalFlash finds or creates the shared instance and then takes the same
 * path.
 */
#include "Corvane/Widgets/Flash/FlashEffect.h"

#include "Corvane/Modules/Core/Debug.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/assets/MathFields.h"
#include "engine/assets/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneObjects.h"
#include "engine/scene/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace Corvane {

const engine::AnimationCurve FlashEffect::CURVE_DEFAULT = engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f);

void FlashEffect::VisitFields(engine::FieldVisitor& v) {
    v("m_Duration", m_Duration);
    v("m_Color", m_Color);
    v("m_AlphaAnimationCurve", m_AlphaAnimationCurve);
    v("m_Sprite", m_Sprite);
    v("m_Delay", m_Delay);
}

void FlashEffect::Awake() {
    m_Image = GetComponentInChildren<engine::Image>(true);
    m_Canvas = GetComponentInChildren<engine::Canvas>(true);
    // The canvas stays off until a flash switches it on.
    if (engine::Canvas* c = m_Canvas.Get()) c->SetEnabled(false);
}

void FlashEffect::Flash(std::optional<float> duration, std::optional<engine::Color> color,
                        const engine::AnimationCurve* curve, engine::Sprite* sprite, std::optional<float> delay) {
    // Without the stop, two routines would both write the alpha, and the first to finish would
    // switch the canvas off under the other.
    if (IsRunning(m_flashRoutine)) StopCoroutine(m_flashRoutine);
    // The routine takes its curve by value, so a caller's curve may go away as soon as this call
    // returns.
    m_flashRoutine = StartCoroutine(FlashRoutine(duration.value_or(m_Duration), color.value_or(m_Color),
                                                 curve ? *curve : m_AlphaAnimationCurve,
                                                 sprite ? sprite : m_Sprite.Get(), delay.value_or(m_Delay)));
}

engine::Routine FlashEffect::FlashRoutine(float duration, engine::Color color, engine::AnimationCurve curve,
                                          engine::Handle<engine::Sprite> sprite, float delay) {
    co_await engine::WaitForSeconds(delay);
    // A curve without keys has no shape to follow, so the line falling from 1 to 0 stands in.
    if (curve.length() == 0) curve = CURVE_DEFAULT;
    if (engine::Canvas* c = m_Canvas.Get()) c->SetEnabled(true);
    if (engine::Image* image = m_Image.Get()) {
        // The colour's own alpha does not last: SetAlpha replaces it from the curve before the
        // routine next yields.
        image->SetColor(color);
        image->SetSprite(sprite.Get());
    }
    // A flash of no length shows its last frame at once rather than the curve at 0 / 0.
    if (duration > 0.0f) {
        for (float clock = 0.0f; clock <= duration; clock += engine::Time::deltaTime()) {
            // With a duration of 0.5, a clock of 0.125 evaluates the curve at 0.25, where the
            // default line gives an alpha of 0.75.
            SetAlpha(curve.Evaluate(clock / duration));
            co_await engine::NextFrame{};
        }
    }
    // Frame steps rarely land exactly on the duration, so the curve's end value is set explicitly.
    SetAlpha(curve.Evaluate(1.0f));
    if (engine::Canvas* c = m_Canvas.Get()) c->SetEnabled(false);
}

void FlashEffect::SetAlpha(float alpha) {
    engine::Image* image = m_Image.Get();
    if (!image) return;
    // Reads the colour back first, so that only the alpha changes.
    engine::Color c = image->color();
    c.a = alpha;
    image->SetColor(c);
}

void FlashEffect::GlobalFlash(float duration, std::optional<engine::Color> color, const engine::AnimationCurve* curve,
                              engine::Sprite* sprite) {
    FlashEffect* flash = Instance();
    if (!flash) {
        engine::GameObject* prefab = engine::Resources::Load<engine::GameObject>(kTemplateName);
        if (!prefab) {
            Debug::LogError("[Flash] No \"FlashEffect\" template in the resources: nothing to flash");
            return;
        }
        engine::GameObject* made = engine::Instantiate(prefab);
        flash = made ? made->GetComponent<FlashEffect>() : nullptr;
        if (!flash) {
            Debug::LogError("[Flash] The \"FlashEffect\" template carries no FlashEffect");
            return;
        }
        // Stored so that the next call can reuse this object instead of instantiating the template
        // again.
        SetInstance(flash);
    }
    // Colour and curve are always passed, so the instance's own fields for those two are not used.
    // A null sprite and the omitted delay do fall back to its fields.
    flash->Flash(duration, color.value_or(engine::Color::white), curve ? curve : &CURVE_DEFAULT, sprite);
}

void FlashEffect::StaticFlash(float duration, std::optional<engine::Color> color, const engine::AnimationCurve* curve,
                              engine::Sprite* sprite) {
    // The warning is logged on each call, and the flash still goes ahead with the same arguments.
    Debug::LogWarning(kStaticFlashWarning);
    GlobalFlash(duration, color, curve, sprite);
}

}  // namespace Corvane
