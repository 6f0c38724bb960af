#pragma once
// What one tween clip does on its object while its sequence plays.
//
// - Sequence start: with both m_SetInitialValuesAtStart and m_BooleanParameter the initial value
//   is applied at once: TranslateOutOfScreen hides the object, TranslateTo puts it on the initial
//   object, Rotate and Scale set the local rotation or scale, Color the colour of a UI graphic,
//   else of a sprite, else a canvas group's alpha, Fill an image's fill.
// - Clip start, in playback: a tween paused by the clip's pause is resumed; otherwise the object
//   is shown and a tween as long as the clip starts, eased by m_Curve (the slides of
//   SwoopExtensions, a world move to the target object, a world rotation the short way, a local
//   scale, a blendable colour or canvas-group alpha, a fill). m_BooleanParameter puts the initial
//   value first (for TranslateOutOfScreen it chooses moving in over moving out).
// - Clip start while only evaluated: the clip's tween is killed and forgotten.
// - Clip pause: a clip that ran to its end keeps its tween; otherwise a playing tween pauses.
// A missing object, colour target or image is logged and aborts that step only.
// m_Loop, m_LoopType, m_DelayBetweenLoops, m_AutoStart, m_ResetValueOnKill and m_IntParameter
// are kept for content but change nothing.
#include <span>

#include "Corvane/Modules/Swoop/SwoopExtensions.h"
#include "engine/assets/EnumNames.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/scene/GameObject.h"
#include "engine/timeline/Playable.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenOptions.h"

namespace Corvane {

enum class SwoopTimelineAnimationType {
    TranslateOutOfScreen = 0,
    TranslateTo = 1,
    Rotate = 2,
    Scale = 3,
    Color = 4,
    Fill = 5
};

inline std::span<const engine::EnumName> EnumNames(SwoopTimelineAnimationType) {
    using T = SwoopTimelineAnimationType;
    static constexpr engine::EnumName names[] = {{"TranslateOutOfScreen", T::TranslateOutOfScreen},
                                                 {"TranslateTo", T::TranslateTo},
                                                 {"Rotate", T::Rotate},
                                                 {"Scale", T::Scale},
                                                 {"Color", T::Color},
                                                 {"Fill", T::Fill}};
    return names;
}

class SwoopPlayableBehaviour : public engine::PlayableBehaviour {
public:
    engine::Handle<engine::GameObject> m_AffectedTransform;
    bool m_SetInitialValuesAtStart = false;
    bool m_AutoStart = true;
    bool m_ResetValueOnKill = true;
    SwoopTimelineAnimationType m_AnimationType = SwoopTimelineAnimationType::TranslateOutOfScreen;
    engine::AnimationCurve m_Curve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    engine::Vector3 m_TargetVector3Parameter;
    engine::Vector3 m_InitialVector3Parameter;
    engine::Color m_TargetColorParameter = engine::Color::white;
    engine::Color m_InitialColorParameter = engine::Color::white;
    float m_TargetFloatParameter = 0.0f;
    float m_InitialFloatParameter = 0.0f;
    engine::Handle<engine::GameObject> m_TargetTransformParameter;
    engine::Handle<engine::GameObject> m_InitialTransformParameter;
    SwoopScreenDirection m_ScreenDirectionParameter = SwoopScreenDirection::Down;
    bool m_BooleanParameter = false;
    int m_IntParameter = 0;
    bool m_Loop = false;
    engine::LoopType m_LoopType = engine::LoopType::Restart;
    float m_DelayBetweenLoops = 0.0f;
    engine::Tween m_ActiveTween;

    // Forgets the clip's tween; the tween itself runs on.
    void KillAndResetTween() { m_ActiveTween = {}; }

    void OnGraphStart(const engine::Playable& playable) override;
    void OnBehaviourPlay(const engine::Playable& playable, const engine::FrameData& info) override;
    void OnBehaviourPause(const engine::Playable& playable, const engine::FrameData& info) override;

private:
    engine::GameObject* Affected() const;
    void ApplyInitialValue(engine::GameObject* go);
    engine::Tween StartTween(engine::GameObject* go, float duration);
};

}  // namespace Corvane
