/*
 * Builds tweens on UI objects from a getter lambda, a setter lambda, an end value and a duration.
 * Each shortcut first rejects a null object through Missing, then picks the generic builder that
 * fits the value: To for whole values, ToAlpha for a colour's alpha, ToAxis for one coordinate.
 * SetTarget ties the result to the object, which the lambdas rely on because they hold it by raw
 * pointer.
 */
#include "engine/ui/UITweens.h"

#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine::Tweens {
namespace {

// Returns true when the caller has to give up, after logging which shortcut was called; callers
// then return a default Tween.
bool Missing(const void* object, const char* what) {
    if (object) return false;
    Log::Error(std::string("[Tween] ") + what + ": the target is null");
    return true;
}

}  // namespace

// The raw pointers in the lambdas are safe: the manager checks the target before every call.
Tween Color(Graphic* g, engine::Color end, float duration) {
    if (Missing(g, "Color")) return {};
    return ToColor([g] { return g->color(); }, [g](engine::Color c) { g->SetColor(c); }, end, duration).SetTarget(g);
}

// A Graphic has its alpha inside its colour, so the getter and setter pass the whole colour and
// ToAlpha is given only the alpha's end value.
Tween Fade(Graphic* g, float endAlpha, float duration) {
    if (Missing(g, "Fade")) return {};
    return ToAlpha([g] { return g->color(); }, [g](engine::Color c) { g->SetColor(c); }, endAlpha, duration)
        .SetTarget(g);
}

Tween Fade(CanvasGroup* group, float endAlpha, float duration) {
    if (Missing(group, "Fade")) return {};
    return To([group] { return group->alpha(); }, [group](float a) { group->SetAlpha(a); }, endAlpha, duration)
        .SetTarget(group);
}

// The end value is limited to 0..1, so asking for 1.5 tweens to 1.
Tween FillAmount(Image* image, float end, float duration) {
    if (Missing(image, "FillAmount")) return {};
    return To([image] { return image->fillAmount(); }, [image](float v) { image->SetFillAmount(v); },
              Mathf::Clamp01(end), duration)
        .SetTarget(image);
}

Tween AnchorPos(RectTransform* rt, Vector2 end, float duration, bool snapping) {
    if (Missing(rt, "AnchorPos")) return {};
    return To([rt] { return rt->anchoredPosition(); }, [rt](Vector2 v) { rt->SetAnchoredPosition(v); }, end, duration)
        .SetSnapping(snapping)
        .SetTarget(rt);
}

Tween AnchorPosX(RectTransform* rt, float end, float duration, bool snapping) {
    if (Missing(rt, "AnchorPosX")) return {};
    // The 0 for y is only a filler; the X constraint limits the tween to the horizontal
    // coordinate.
    return ToAxis([rt] { return rt->anchoredPosition(); }, [rt](Vector2 v) { rt->SetAnchoredPosition(v); },
                  Vector2(end, 0.0f), duration, AxisConstraint::X)
        .SetSnapping(snapping)
        .SetTarget(rt);
}

Tween AnchorPosY(RectTransform* rt, float end, float duration, bool snapping) {
    if (Missing(rt, "AnchorPosY")) return {};
    return ToAxis([rt] { return rt->anchoredPosition(); }, [rt](Vector2 v) { rt->SetAnchoredPosition(v); },
                  Vector2(0.0f, end), duration, AxisConstraint::Y)
        .SetSnapping(snapping)
        .SetTarget(rt);
}

Tween SizeDelta(RectTransform* rt, Vector2 end, float duration, bool snapping) {
    if (Missing(rt, "SizeDelta")) return {};
    return To([rt] { return rt->sizeDelta(); }, [rt](Vector2 v) { rt->SetSizeDelta(v); }, end, duration)
        .SetSnapping(snapping)
        .SetTarget(rt);
}

}  // namespace engine::Tweens
