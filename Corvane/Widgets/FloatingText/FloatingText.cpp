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
    m_TMPText = GetComponentInChildren<engine::Text>(true);
    if (engine::Text* t = m_TMPText.Get()) m_DefaultColor = t->color();
}

void FloatingText::OnDisable() {
    if (engine::Text* t = m_TMPText.Get()) t->SetColor(m_DefaultColor);
    // Deactivated mid-animation: the routine dies with the object, so the end is reported here.
    if (m_Floating) {
        if (IsRunning(m_Routine)) StopCoroutine(m_Routine);
        End();
    }
}

void FloatingText::SetColor(engine::Color c) {
    if (engine::Text* t = m_TMPText.Get()) t->SetColor(c);
}

void FloatingText::Float(const engine::Transform* parent, engine::Vector2 positionRandomness, const std::string& text,
                         float duration, float xTranslation, float yTranslation,
                         const engine::AnimationCurve& alphaCurve, const engine::AnimationCurve& scaleCurve,
                         const engine::AnimationCurve& xCurve, const engine::AnimationCurve& yCurve,
                         EndCallback endCallback) {
    if (engine::Text* t = m_TMPText.Get()) t->SetText(text);
    const engine::Canvas* canvas = GetComponent<engine::Canvas>();
    m_ScaleFactorCanvas = canvas ? canvas->scaleFactor() : 1.0f;
    const float s = m_ScaleFactorCanvas;
    const float u1 = engine::Random::Range(-0.5f, 0.5f);
    const float u2 = engine::Random::Range(-0.5f, 0.5f);
    const engine::Vector3 origin = parent ? parent->position() : transform()->position();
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
    if (m_Floating && IsRunning(m_Routine)) StopCoroutine(m_Routine);
    m_EndCallback = std::move(endCallback);
    m_Floating = true;
    gameObject()->SetActive(true);
    m_Routine = StartCoroutine(Animate(std::move(motion)));
}

engine::Routine FloatingText::Animate(Motion motion) {
    if (motion.duration > 0.0f) {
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
    if (engine::Text* text = m_TMPText.Get()) {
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
    m_Floating = false;
    gameObject()->SetActive(false);
    EndCallback callback = std::move(m_EndCallback);
    m_EndCallback = {};
    if (callback) callback(gameObject());
}

}  // namespace Corvane
