/*
 * Stores everything one tween needs on a timeline and hands it over as a behaviour for playback.
 * Content fills the public fields through VisitFields; CreatePlayable then receives the property
 * table of the director that is playing, and the caller owns the behaviour it returns. Vector,
 * colour, transform and float values each come as a target and an initial one, beside a single
 * direction and a single switch. Every one of them is kept and visited whatever the animation type
 * is, so changing the type discards no value.
 */
#pragma once
// A tween clip: the settings of one SwoopPlayableBehaviour, with its scene objects named
// through the director's bindings. Shown on its track by its animation type ("Scale").
#include <memory>
#include <string>

#include "Corvane/Modules/Swoop/Timeline/ISwoopTimelineClip.h"
#include "Corvane/Modules/Swoop/Timeline/SwoopPlayableBehaviour.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/timeline/PlayableAsset.h"

namespace Corvane {

class SwoopTimelineClip : public engine::PlayableAsset, public ISwoopTimelineClip {
public:
    // An asset cannot point into a scene directly, so this holds a reference that is looked up in
    // a property table. The same clip can therefore drive different objects under different
    // directors.
    engine::ExposedReference<engine::GameObject> m_AffectedTransform;
    bool m_SetInitialValuesAtStart = false;
    SwoopTimelineAnimationType m_AnimationType = SwoopTimelineAnimationType::TranslateOutOfScreen;
    // A straight line from 0 to 1: halfway along, the value is 0.5, so an untouched clip has no
    // easing.
    engine::AnimationCurve m_Curve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    engine::Vector3 m_TargetVector3Parameter;
    engine::Vector3 m_InitialVector3Parameter;
    engine::Color m_TargetColorParameter = engine::Color::white;
    engine::Color m_InitialColorParameter = engine::Color::white;
    engine::ExposedReference<engine::GameObject> m_TargetTransformParameter;
    engine::ExposedReference<engine::GameObject> m_InitialTransformParameter;
    float m_TargetFloatParameter = 0.0f;
    float m_InitialFloatParameter = 0.0f;
    SwoopScreenDirection m_ScreenDirectionParameter = SwoopScreenDirection::Down;
    bool m_BooleanParameter = false;
    bool m_Loop = false;
    engine::LoopType m_LoopType = engine::LoopType::Restart;
    float m_DelayBetweenLoops = 0.0f;
    // The behaviour every playable starts as, before the clip's settings go in.
    SwoopPlayableBehaviour m_Template;

    std::unique_ptr<engine::PlayableBehaviour> CreatePlayable(const engine::IExposedPropertyTable& resolver,
                                                              engine::GameObject* owner) override;
    engine::ClipCaps clipCaps() const override { return engine::ClipCaps::Extrapolation; }
    std::string GetDisplayName() const override;

    // The strings are the names a visitor sees, so a member can be renamed freely as long as its
    // string stays. m_Template is not visited and keeps its defaults unless code changes it.
    void VisitFields(engine::FieldVisitor& v) {
        v("m_AffectedTransform", m_AffectedTransform);
        v("m_SetInitialValuesAtStart", m_SetInitialValuesAtStart);
        v("m_AnimationType", m_AnimationType);
        v("m_Curve", m_Curve);
        v("m_TargetVector3Parameter", m_TargetVector3Parameter);
        v("m_InitialVector3Parameter", m_InitialVector3Parameter);
        v("m_TargetColorParameter", m_TargetColorParameter);
        v("m_InitialColorParameter", m_InitialColorParameter);
        v("m_TargetTransformParameter", m_TargetTransformParameter);
        v("m_InitialTransformParameter", m_InitialTransformParameter);
        v("m_TargetFloatParameter", m_TargetFloatParameter);
        v("m_InitialFloatParameter", m_InitialFloatParameter);
        v("m_ScreenDirectionParameter", m_ScreenDirectionParameter);
        v("m_BooleanParameter", m_BooleanParameter);
        v("m_Loop", m_Loop);
        v("m_LoopType", m_LoopType);
        v("m_DelayBetweenLoops", m_DelayBetweenLoops);
    }
};

}  // namespace Corvane
