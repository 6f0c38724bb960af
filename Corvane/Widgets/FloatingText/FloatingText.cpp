/*
 * Plays one label's animation. Float sets the text, works out the start point and starts Animate,
 * which calls Pose once a frame and then End; End hides the label and hands it to the caller's
 * callback. m_floating is set from Float until End, whether the routine runs out or OnDisable cuts
 * it short. Without a text component the label still moves and ends.
 */
#include "Corvane/Widgets/FloatingText/FloatingText.h"

#include <algorithm>
#include <utility>

#include "engine/math/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"

namespace Corvane {

void FloatingText::Awake() {
    m_tmpText = GetComponentInChildren<engine::Text>(true);
    if (engine::Text* t = m_tmpText.Get()) m_defaultColor = t->color();
}

void FloatingText::OnDisable() {
    if (engine::Text* t = m_tmpText.Get()) t->SetColor(m_defaultColor);
    // Deactivated mid-animation: the routine dies with the object, so the end is reported here.
    if (m_floating) {
        if (IsRunning(m_routine)) StopCoroutine(m_routine);
        End();
    }
}

void FloatingText::SetColor(engine::Color c) {
    if (engine::Text* t = m_tmpText.Get()) t->SetColor(c);
}

void FloatingText::Float(const engine::Transform* parent, engine::Vector2 positionRandomness, const std::string& text,
                         float duration, float xTranslation, float yTranslation,
                         const engine::AnimationCurve& alphaCurve, const engine::AnimationCurve& scaleCurve,
                         const engine::AnimationCurve& xCurve, const engine::AnimationCurve& yCurve,
                         EndCallback endCallback) {
    if (engine::Text* t = m_tmpText.Get()) t->SetText(text);
    const engine::Canvas* canvas = GetComponent<engine::Canvas>();
    m_scaleFactorCanvas = canvas ? canvas->scaleFactor() : 1.0f;
    const float s = m_scaleFactorCanvas;
    const float u1 = engine::Random::Range(-0.5f, 0.5f);
    const float u2 = engine::Random::Range(-0.5f, 0.5f);
    const engine::Vector3 origin = parent ? parent->position() : transform()->position();
    // The spread is in canvas units and the scale factor turns it into world units: a spread of 40
    // with u1 = 0.25 and a factor of 2 shifts the start by 20.
    Motion motion{origin + engine::Vector3(positionRandomness.x * u1 * s, positionRandomness.y * u2 * s, 0.0f),
                  duration,
                  xTranslation,
                  yTranslation,
                  s,
                  alphaCurve,
                  scaleCurve,
                  xCurve,
                  yCurve};

    // A label taken again while still floating (a caller's own label) starts over cleanly.
    if (m_floating && IsRunning(m_routine)) StopCoroutine(m_routine);
    // A label that starts over drops its earlier callback uncalled.
    m_endCallback = std::move(endCallback);
    m_floating = true;
    gameObject()->SetActive(true);
    m_routine = StartCoroutine(Animate(std::move(motion)));
}

engine::Routine FloatingText::Animate(Motion motion) {
    if (motion.duration > 0.0f) {
        // The clock grows after the wait, by the new frame's time, so the first pose is at t = 0.
        // With a duration of 1 and frames of 0.3 the poses fall at 0, 0.3, 0.6 and 0.9; 1.2 ends
        // the loop.
        for (float clock = 0.0f; clock <= motion.duration; clock += engine::Time::deltaTime()) {
            Pose(motion, std::clamp(clock / motion.duration, 0.0f, 1.0f));
            co_await engine::NextFrame{};
        }
    } else {
        Pose(motion, 1.0f);
    }
    End();
}

void FloatingText::Pose(const Motion& motion, float t) {
    if (engine::Text* text = m_tmpText.Get()) {
        // Just the alpha is replaced, so a colour given through SetColor keeps its hue during the
        // fade.
        engine::Color c = text->color();
        c.a = motion.alpha.Evaluate(t);
        text->SetColor(c);
    }
    engine::Transform* tr = transform();
    const float scale = motion.scale.Evaluate(t);
    tr->SetLocalScale(engine::Vector3(scale, scale, scale));
    tr->SetPosition(engine::Vector3(motion.start.x + motion.x.Evaluate(t) * motion.xTranslation * motion.scaleFactor,
                                    motion.start.y + motion.y.Evaluate(t) * motion.yTranslation * motion.scaleFactor,
                                    tr->position().z));
}

void FloatingText::End() {
    // Cleared before the label is deactivated, because that leads to OnDisable, which calls End
    // again while the flag is set.
    m_floating = false;
    gameObject()->SetActive(false);
    // Taken out before the call: the callback may float this same label again and store a new
    // callback, which clearing afterwards would wipe.
    EndCallback callback = std::move(m_endCallback);
    m_endCallback = {};
    if (callback) callback(gameObject());
}

}  // namespace Corvane
