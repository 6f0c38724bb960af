/*
 * Builds the UI tweens on top of the engine's tween library. The slides share
 * GetOutOfScreenAnchoredPosition, which computes an off-canvas place in world space and reads it
 * back as an anchored position, the space in which the tweens run. The gradient and shadow colour
 * tweens share Progress, which turns elapsed time into a fraction for their setters. The callbacks
 * hold plain pointers to the objects they change, so each tween or sequence must stay tied to its
 * target.
 */
#include "Corvane/Modules/Swoop/SwoopExtensions.h"

#include <algorithm>

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/UITweens.h"

namespace Corvane {

using engine::Color;
using engine::RectTransform;
using engine::Tween;
using engine::Vector2;
using engine::Vector3;

namespace {

// From the side towards the centre; the side calculation subtracts it.
Vector2 DirectionVector(SwoopScreenDirection direction) {
    switch (direction) {
        case SwoopScreenDirection::Left: return {1.0f, 0.0f};
        case SwoopScreenDirection::Right: return {-1.0f, 0.0f};
        case SwoopScreenDirection::Up: return {0.0f, -1.0f};
        case SwoopScreenDirection::Down: return {0.0f, 1.0f};
    }
    // A value outside the enum gives a zero vector, so neither axis branch of the position
    // calculation runs.
    return {0.0f, 0.0f};
}

void SetActive(RectTransform* t, bool active) {
    if (engine::GameObject* go = t->gameObject()) go->SetActive(active);
}

// A tween of 0 to duration whose setter gets the progress in [0, 1] (1 at once for no duration).
template <class Apply> Tween Progress(const engine::Object* target, float duration, Apply apply) {
    // With no duration the end state is applied during this call, before the tween plays. The
    // tween value runs from 0 to duration, so at 0.5 of a 2 second tween the setter gets 0.25; the
    // second check avoids dividing by zero.
    if (duration <= 0.0f) apply(1.0f);
    return engine::Tweens::To([] { return 0.0f; },
                              [duration, apply](float v) { apply(duration > 0.0f ? v / duration : 1.0f); },
                              std::max(duration, 0.0f), duration)
        .SetTarget(target);
}

}  // namespace

Vector3 SwoopExtensions::GetOutOfScreenAnchoredPosition(RectTransform* t, SwoopScreenDirection direction) {
    const engine::Canvas* canvas = t->gameObject()->GetComponentInParent<engine::Canvas>(true);
    const Vector2 d = DirectionVector(direction);
    const Vector3 start = t->position();
    Vector3 p = start;
    if (canvas) {
        const auto* canvasRect = dynamic_cast<const RectTransform*>(canvas->transform());
        const Vector3 canvasScale = canvas->transform()->lossyScale();
        const Vector3 canvasPosition = canvas->transform()->position();
        // With a camera the canvas centre is its world position. Without one the centre is taken
        // as half the scaled size, which puts the canvas's lower left corner at the world origin.
        const bool hasCamera = canvas->worldCamera() != nullptr;
        const Vector3 scale = t->lossyScale();
        const engine::Rect& rect = t->rect();
        if (d.x != 0.0f) {
            const float half = (canvasRect ? canvasRect->rect().width : 0.0f) * canvasScale.x * 0.5f;
            const float centre = hasCamera ? canvasPosition.x : half;
            const float pivot = t->pivot().x;
            // The pivot decides how much of the element lies on the side facing the canvas. For a
            // canvas 1000 wide with no camera and an element 200 wide with pivot 0.25, all at
            // scale 1, Left gives 500 - (500 + 150) = -150, so the right edge sits at 0. Right
            // gives 500 + (500 + 50) = 1050, so the left edge sits at 1000.
            p.x = centre - d.x * (half + rect.width * scale.x * (d.x < 0.0f ? pivot : 1.0f - pivot));
        } else if (d.y != 0.0f) {
            const float half = (canvasRect ? canvasRect->rect().height : 0.0f) * canvasScale.y * 0.5f;
            const float centre = hasCamera ? canvasPosition.y : half;
            const float pivot = t->pivot().y;
            p.y = centre - d.y * (half + rect.height * scale.y * (d.y < 0.0f ? pivot : 1.0f - pivot));
        }
    }
    // The element is moved for a moment so that its own transform converts the world position to
    // an anchored one. Restoring start afterwards matters to callers, which read the current
    // anchored position as the slide's end.
    t->SetPosition(p);
    const Vector3 anchored = t->anchoredPosition3D();
    t->SetPosition(start);
    return anchored;
}

Tween SwoopExtensions::DOMoveOutOfScreen(RectTransform* t, SwoopScreenDirection direction, float duration,
                                         bool snapping) {
    const Vector3 home = t->position();
    const Vector3 out = GetOutOfScreenAnchoredPosition(t, direction);
    return engine::Tweens::AnchorPos(t, Vector2(out.x, out.y), duration, snapping)
        .OnPlay([t] { SetActive(t, true); })
        .OnComplete([t, home] {
            // Hiding comes before the move back, so the element is not active at its home position
            // again. The home position is the world position at the time of the call, not when the
            // tween plays.
            SetActive(t, false);
            t->SetPosition(home);
        });
}

Tween SwoopExtensions::DOMoveInScreen(RectTransform* t, SwoopScreenDirection direction, float duration, bool snapping) {
    const Vector3 out = GetOutOfScreenAnchoredPosition(t, direction);
    // The end value is the element's present place, so the start has to be replaced with the
    // off-screen one for the slide to run inwards.
    return engine::Tweens::AnchorPos(t, t->anchoredPosition(), duration, snapping)
        .ChangeStartValue(Vector2(out.x, out.y))
        .OnPlay([t] { SetActive(t, true); });
}

engine::Sequence SwoopExtensions::DOMoveInScreenForSequence(RectTransform* t, SwoopScreenDirection direction,
                                                            float duration, Tween& mainTween, bool snapping) {
    mainTween =
        engine::Tweens::AnchorPos(t, t->anchoredPosition(), duration, snapping).OnPlay([t] { SetActive(t, true); });
    engine::Sequence sequence = engine::Tweens::NewSequence();
    sequence.SetTarget(t);
    // mainTween is given no start value, so this callback must stay ahead of it in the sequence:
    // it puts the element off screen for the slide to begin there. The slide's end was already
    // read when the sequence was built.
    sequence.AppendCallback([t, direction] { t->SetAnchoredPosition3D(GetOutOfScreenAnchoredPosition(t, direction)); });
    sequence.Append(mainTween);
    return sequence;
}

Tween SwoopExtensions::DOAnchorPath(RectTransform* target, std::vector<Vector3> path, float duration,
                                    engine::PathType pathType, SwoopPathMode /*pathMode*/, int resolution,
                                    std::optional<Color> /*gizmoColor*/) {
    engine::PathOptions options;
    options.type = pathType;
    options.resolution = std::max(resolution, 1);
    return engine::Tweens::Path(
               [target] {
                   // Anchored positions have no depth, so z is 0 on reading and dropped again on
                   // writing.
                   const Vector2 a = target->anchoredPosition();
                   return Vector3(a.x, a.y, 0.0f);
               },
               [target](Vector3 v) { target->SetAnchoredPosition(Vector2(v.x, v.y)); }, std::move(path), duration,
               options)
        .SetTarget(target);
}

Tween SwoopExtensions::DOGradient(engine::Graphic* target, const engine::Gradient& g, float duration) {
    // The gradient is captured by value, so the caller's own may go away while the tween runs.
    return Progress(target, duration, [target, g](float u) { target->SetColor(g.Evaluate(u)); });
}

Tween SwoopExtensions::DOGradient(engine::SpriteRenderer* target, const engine::Gradient& g, float duration) {
    return Progress(target, duration, [target, g](float u) { target->SetColor(g.Evaluate(u)); });
}

Tween SwoopExtensions::DOColor(engine::Shadow* target, Color c, float duration) {
    // The starting colour is read once, because the setter overwrites it; blending from the live
    // colour would compound at each step.
    const Color from = target->effectColor();
    return Progress(target, duration, [target, from, c](float u) { target->SetEffectColor(Color::Lerp(from, c, u)); });
}

}  // namespace Corvane
