/*
 * Turns the timeline's callbacks for one clip into a tween on the affected object. The graph start
 * may prepare the object, the clip start creates or resumes the tween, and a pause before the
 * clip's end suspends it. The handle m_ActiveTween carries the state between these calls, so
 * whether a clip start resumes or begins anew depends on what the last callback left there.
 */
#include "Corvane/Modules/Swoop/Timeline/SwoopPlayableBehaviour.h"

#include <cmath>
#include <string>

#include "Corvane/Modules/Core/Debug.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITweens.h"

namespace Corvane {

using engine::Color;
using engine::GameObject;
using engine::Tween;
using Type = SwoopTimelineAnimationType;

namespace {

constexpr const char* kNoTransform = "[SwoopTimeline] No affected transform specified";
constexpr const char* kNoColor = "[SwoopTimelineSequence] Could not find a color property on object ";
constexpr const char* kNoImage = "[SwoopTimelineSequence] Could not find an image component on object ";
constexpr const char* kNoRect = "[SwoopTimelineSequence] Could not find a UI rectangle to slide on object ";

// An unset object counts as the world origin, so a TranslateTo clip without a target moves its
// object to (0, 0, 0).
engine::Vector3 PositionOf(const engine::Handle<GameObject>& go) {
    return go ? go->transform()->position() : engine::Vector3::zero;
}

}  // namespace

// Logs at every call, so a clip without an object reports it at each graph start, play and pause.
GameObject* SwoopPlayableBehaviour::Affected() const {
    GameObject* go = m_AffectedTransform.Get();
    if (!go) Debug::LogError(kNoTransform);
    return go;
}

void SwoopPlayableBehaviour::ApplyInitialValue(GameObject* go) {
    engine::Transform* t = go->transform();
    switch (m_AnimationType) {
        // The object stays hidden until OnBehaviourPlay activates it again just before its slide
        // starts.
        case Type::TranslateOutOfScreen: go->SetActive(false); return;
        case Type::TranslateTo: t->SetPosition(PositionOf(m_InitialTransformParameter)); return;
        case Type::Rotate: t->SetLocalEulerAngles(m_InitialVector3Parameter); return;
        case Type::Scale: t->SetLocalScale(m_InitialVector3Parameter); return;
        // The lookup order must match the one in StartTween. Otherwise an object with both a
        // graphic and a canvas group would be prepared on one component and animated on the other.
        case Type::Color:
            if (auto* graphic = go->GetComponent<engine::Graphic>())
                graphic->SetColor(m_InitialColorParameter);
            else if (auto* sprite = go->GetComponent<engine::SpriteRenderer>())
                sprite->SetColor(m_InitialColorParameter);
            else if (auto* group = go->GetComponent<engine::CanvasGroup>())
                group->SetAlpha(m_InitialColorParameter.a);
            else
                Debug::LogError(kNoColor + go->name(), go);
            return;
        case Type::Fill:
            if (auto* image = go->GetComponent<engine::Image>())
                image->SetFillAmount(m_InitialFloatParameter);
            else
                Debug::LogError(kNoImage + go->name(), go);
            return;
    }
}

void SwoopPlayableBehaviour::OnGraphStart(const engine::Playable&) {
    GameObject* go = Affected();
    if (!go) return;
    if (m_SetInitialValuesAtStart && m_BooleanParameter) ApplyInitialValue(go);
}

// Returns an empty tween when the object lacks the needed component; OnBehaviourPlay then leaves
// m_ActiveTween as it was.
Tween SwoopPlayableBehaviour::StartTween(GameObject* go, float duration) {
    engine::Transform* t = go->transform();
    const bool first = m_BooleanParameter;
    switch (m_AnimationType) {
        case Type::TranslateOutOfScreen: {
            // The slides work on UI rectangles, so an object with an ordinary transform is refused
            // here.
            auto* rect = dynamic_cast<engine::RectTransform*>(t);
            if (!rect) {
                Debug::LogError(kNoRect + go->name(), go);
                return {};
            }
            return first ? SwoopExtensions::DOMoveInScreen(rect, m_ScreenDirectionParameter, duration)
                         : SwoopExtensions::DOMoveOutOfScreen(rect, m_ScreenDirectionParameter, duration);
        }
        case Type::TranslateTo:
            if (first) t->SetPosition(PositionOf(m_InitialTransformParameter));
            // The target's position is read once, as the clip starts; if the target moves later,
            // the tween still heads for the old place.
            return engine::Tweens::Move(t, PositionOf(m_TargetTransformParameter), duration);
        case Type::Rotate:
            // World angles here, where the sequence start sets local ones.
            if (first) t->SetEulerAngles(m_InitialVector3Parameter);
            return engine::Tweens::Rotate(t, m_TargetVector3Parameter, duration, engine::RotateMode::Fast);
        case Type::Scale:
            if (first) t->SetLocalScale(m_InitialVector3Parameter);
            return engine::Tweens::Scale(t, m_TargetVector3Parameter, duration);
        case Type::Color: {
            if (auto* graphic = go->GetComponent<engine::Graphic>()) {
                if (first) graphic->SetColor(m_InitialColorParameter);
                // Both lambdas hold the bare component pointer, so the component has to live as
                // long as the tween calls them.
                return engine::Tweens::BlendableColor([graphic] { return graphic->color(); },
                                                      [graphic](Color c) { graphic->SetColor(c); },
                                                      m_TargetColorParameter, duration)
                    .SetTarget(graphic);
            }
            if (auto* sprite = go->GetComponent<engine::SpriteRenderer>()) {
                if (first) sprite->SetColor(m_InitialColorParameter);
                return engine::Tweens::BlendableColor([sprite] { return sprite->color(); },
                                                      [sprite](Color c) { sprite->SetColor(c); },
                                                      m_TargetColorParameter, duration)
                    .SetTarget(sprite);
            }
            // Only alpha counts for a canvas group: a target colour of (1, 0, 0, 0.5) fades it to
            // 0.5 and the red is ignored.
            if (auto* group = go->GetComponent<engine::CanvasGroup>()) {
                if (first) group->SetAlpha(m_InitialColorParameter.a);
                return engine::Tweens::Fade(group, m_TargetColorParameter.a, duration);
            }
            Debug::LogError(kNoColor + go->name(), go);
            return {};
        }
        case Type::Fill: {
            auto* image = go->GetComponent<engine::Image>();
            if (!image) {
                Debug::LogError(kNoImage + go->name(), go);
                return {};
            }
            // Set before the tween is made, so the fill runs from the initial value and not from
            // whatever the image showed.
            if (first) image->SetFillAmount(m_InitialFloatParameter);
            return engine::Tweens::FillAmount(image, m_TargetFloatParameter, duration);
        }
    }
    // Reached when the stored type matches no enumerator, for example after a cast from an unknown
    // number.
    return {};
}

void SwoopPlayableBehaviour::OnBehaviourPlay(const engine::Playable& playable, const engine::FrameData& info) {
    GameObject* go = Affected();
    if (!go) return;
    if (info.evaluationType != engine::FrameEvaluationType::Playback) {
        // Scrubbing: a tween left running would fight the scrubbed values and could no longer
        // be paused, so it goes.
        if (m_ActiveTween.IsActive()) m_ActiveTween.Kill();
        // This only empties the handle, so the kill above has to come first, while the tween can
        // still be reached.
        KillAndResetTween();
        return;
    }
    // Active, unfinished and not playing means that OnBehaviourPause suspended it, so it goes on
    // from where it stood. A new tween here would begin the animation again with the clip's full
    // duration.
    if (m_ActiveTween.IsActive() && !m_ActiveTween.IsComplete() && !m_ActiveTween.IsPlaying()) {
        m_ActiveTween.Play();
        return;
    }
    // Needed for objects hidden at the graph start, and done before the tween is created so that
    // it acts on an active object.
    if (!go->activeSelf()) go->SetActive(true);
    // The tween takes its length from the clip: a clip of 0.25 s gives a tween of 0.25 s.
    Tween tween = StartTween(go, static_cast<float>(playable.GetDuration()));
    if (!tween.IsActive()) return;
    tween.SetEase(m_Curve);
    m_ActiveTween = tween;
}

// A clip of 0.25 s stopped at 0.1 s is 0.15 s short of its end, so its tween pauses; stopped at
// 0.25 s, the difference is 0 and the tween is left alone. The handle is kept in both cases, which
// lets the next play find a paused tween.
void SwoopPlayableBehaviour::OnBehaviourPause(const engine::Playable& playable, const engine::FrameData&) {
    if (!Affected()) return;
    // A clip that ran to its end lets its tween finish on its own.
    if (std::abs(playable.GetTime() - playable.GetDuration()) < 1e-5) return;
    if (m_ActiveTween.IsPlaying()) m_ActiveTween.Pause();
}

}  // namespace Corvane
