#pragma once
// Tween shortcuts for UI objects (see engine/tween/README.md). Each one targets its object, so
// Tweens::Kill(object) finds it and a destroyed object kills its tweens before they touch it
// again. A null object logs an error and gives an inactive tween.
//
//   Tweens::Fade(label, 0.0f, 0.3f);
//   Tweens::AnchorPos(panel, Vector2(0, -200), 0.4f).SetEase(Ease::OutBack);
//   Tweens::FillAmount(progress, 1.0f, 2.0f);
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/tween/Tween.h"

namespace engine {
class CanvasGroup;
class Graphic;
class Image;
class RectTransform;
}  // namespace engine

namespace engine::Tweens {

// The graphic's colour (its own `color`, not the transition tint).
Tween Color(Graphic* graphic, engine::Color end, float duration);
Tween Fade(Graphic* graphic, float endAlpha, float duration);
Tween Fade(CanvasGroup* group, float endAlpha, float duration);
Tween FillAmount(Image* image, float end, float duration);
Tween AnchorPos(RectTransform* rect, Vector2 end, float duration, bool snapping = false);
Tween AnchorPosX(RectTransform* rect, float end, float duration, bool snapping = false);
Tween AnchorPosY(RectTransform* rect, float end, float duration, bool snapping = false);
Tween SizeDelta(RectTransform* rect, Vector2 end, float duration, bool snapping = false);

}  // namespace engine::Tweens
