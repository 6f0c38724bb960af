#pragma once
// UI tweens the tween library lacks: sliding a UI rectangle out to or in from a side of its
// canvas, a path of anchored positions, gradients over a graphic or sprite, and a shadow's colour.
// Every tween targets the object it moves, so a destroyed object kills it and Tweens::Kill(object)
// finds it; the tweens auto-play under the library's defaults.
//
//   SwoopExtensions::DOMoveInScreen(panel, SwoopScreenDirection::Up, 0.3f).SetEase(engine::Ease::OutBack);
//   SwoopExtensions::DOGradient(image, gradient, 2.0f).SetEase(engine::Ease::Linear);
#include <optional>
#include <vector>

#include "engine/assets/EnumNames.h"
#include "engine/math/Color.h"
#include "engine/math/Gradient.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenOptions.h"

namespace engine {
class Graphic;
class RectTransform;
class Shadow;
class SpriteRenderer;
}  // namespace engine

namespace Corvane {

// The side of the screen an element leaves to or enters from.
enum class SwoopScreenDirection { Left = 0, Right = 1, Up = 2, Down = 3 };
inline std::span<const engine::EnumName> EnumNames(SwoopScreenDirection) {
    using D = SwoopScreenDirection;
    static constexpr engine::EnumName names[] = {
        {"Left", D::Left}, {"Right", D::Right}, {"Up", D::Up}, {"Down", D::Down}};
    return names;
}

// How a path tween would turn its target. These tweens never turn it, so the mode is kept only
// for callers that pass it.
enum class SwoopPathMode { Ignore = 0, Full3D = 1, TopDown2D = 2, Sidescroller2D = 3 };

class SwoopExtensions {
public:
    // Slides the element to just off the canvas on that side: shown when it starts playing,
    // hidden at the end and put back where it was.
    static engine::Tween DOMoveOutOfScreen(engine::RectTransform* t, SwoopScreenDirection direction, float duration,
                                           bool snapping = false);
    // Slides the element from just off the canvas (worked out now) to where it is now; shown when
    // it starts playing.
    static engine::Tween DOMoveInScreen(engine::RectTransform* t, SwoopScreenDirection direction, float duration,
                                        bool snapping = false);
    // As DOMoveInScreen, but the off-screen start is worked out when the sequence plays, so it
    // follows layout changes made in between. The moving tween is written to mainTween.
    static engine::Sequence DOMoveInScreenForSequence(engine::RectTransform* t, SwoopScreenDirection direction,
                                                      float duration, engine::Tween& mainTween, bool snapping = false);
    // The anchored position that puts the element's far edge on the canvas edge of that side;
    // the element is left where it was. Any other direction value leaves the position as it is.
    static engine::Vector3 GetOutOfScreenAnchoredPosition(engine::RectTransform* t, SwoopScreenDirection direction);

    // A path of anchored positions (read as (x, y, 0)); a resolution below 1 is 1.
    static engine::Tween DOAnchorPath(engine::RectTransform* target, std::vector<engine::Vector3> path, float duration,
                                      engine::PathType pathType = engine::PathType::Linear,
                                      SwoopPathMode pathMode = SwoopPathMode::Full3D, int resolution = 10,
                                      std::optional<engine::Color> gizmoColor = std::nullopt);

    // The gradient over the duration (0 or less: its end colour at once).
    static engine::Tween DOGradient(engine::Graphic* target, const engine::Gradient& g, float duration);
    static engine::Tween DOGradient(engine::SpriteRenderer* target, const engine::Gradient& g, float duration);
    // From the shadow's colour now to c (0 or less: c at once).
    static engine::Tween DOColor(engine::Shadow* target, engine::Color c, float duration);
};

}  // namespace Corvane
