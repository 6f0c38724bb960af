#pragma once
// Makes a UI element glint: a shine sprite as tall as the element sweeps across it from just
// outside its left edge to just outside its right edge, again and again while enabled, drawn
// additively ("UI/Shine"). OnFinished is raised once per sweep, m_EndEventTrigger of the way
// through it. Disabling stops the sweep where it is; enabling starts a fresh one from the left.
// The element should carry a RectMask2D so the glint stays inside it.
#include <memory>
#include <string>

#include "engine/assets/FieldVisitor.h"
#include "engine/core/Event.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Routine.h"
#include "engine/scene/RoutineHandle.h"

namespace Corvane {

class ShinyEffect : public engine::Component {
public:
    static constexpr const char* SHADER_NAME = "UI/Shine";

    engine::Event<> OnFinished;
    float m_Duration = 1.0f;
    engine::AnimationCurve m_Curve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    float m_Delay = 0.0f;
    engine::Handle<engine::Sprite> m_ShinySprite;
    engine::Color m_SpriteColor = engine::Color::white;
    float m_SpriteAlpha = 1.0f;
    float m_SpriteRotation = 0.0f;
    float m_EndEventTrigger = 1.0f;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    engine::GameObject* EffectObject() const { return m_effectObject.Get(); }
    float SpanX() const { return m_spanX; }
    // The element's name followed by its instance number.
    std::string TweenId() const;
    void UpdateShiny();

    void VisitFields(engine::FieldVisitor& v) {
        v("m_Duration", m_Duration);
        v("m_Curve", m_Curve);
        v("m_Delay", m_Delay);
        v("m_ShinySprite", m_ShinySprite);
        v("m_SpriteColor", m_SpriteColor);
        v("m_SpriteAlpha", m_SpriteAlpha);
        v("m_SpriteRotation", m_SpriteRotation);
        v("m_EndEventTrigger", m_EndEventTrigger);
    }

private:
    engine::Routine EventTimer();

    engine::RoutineHandle m_routine;
    engine::Handle<engine::GameObject> m_effectObject;
    std::unique_ptr<engine::Material> m_Material;
    float m_spanX = 0.0f;
    bool m_hasTriggered = false;
};

// Pops a star in (scale 0 to 1) each time its shine effect finishes a sweep.
class ShinyStar : public engine::Component {
public:
    engine::Handle<ShinyEffect> m_ShinyEffect;
    float m_ScaleDuration = 0.5f;
    engine::AnimationCurve m_ScaleCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);

    void Awake() override;
    void OnDestroy() override;
    void Pop();

    void VisitFields(engine::FieldVisitor& v) {
        v("m_ShinyEffect", m_ShinyEffect);
        v("m_ScaleDuration", m_ScaleDuration);
        v("m_ScaleCurve", m_ScaleCurve);
    }

private:
    engine::Subscription m_subscription;
};

// Registers the shine shader (once) and names both components for content.
void RegisterShinyEffectTypes();

}  // namespace Corvane
