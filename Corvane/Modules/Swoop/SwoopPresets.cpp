/*
 * Builds ready-made UI tweens by taking a slide from SwoopExtensions or a scale tween from
 * engine::Tweens and putting a fixed ease on it. Each call hands the result back to the caller,
 * and the two scale presets also switch the element's active state from tween callbacks.
 */
#include "Corvane/Modules/Swoop/SwoopPresets.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/RectTransform.h"

namespace Corvane {

using engine::Ease;
using engine::Tween;

Tween SwoopPresets::DOPreset_MoveInScreen_OutBack(engine::RectTransform* t, SwoopScreenDirection direction) {
    return SwoopExtensions::DOMoveInScreen(t, direction, kSlideDuration, false).SetEase(Ease::OutBack);
}

engine::Sequence SwoopPresets::DOPreset_MoveInScreen_OutBack_ForSequence(engine::RectTransform* t,
                                                                         SwoopScreenDirection direction) {
    Tween main;
    // main is an out parameter that receives the tween inside the sequence. The ease is set on
    // that tween, not on the sequence as a whole.
    engine::Sequence sequence = SwoopExtensions::DOMoveInScreenForSequence(t, direction, kSlideDuration, main, false);
    main.SetEase(Ease::OutBack);
    return sequence;
}

Tween SwoopPresets::DOPreset_MoveOutOfScreen_InBack(engine::RectTransform* t, SwoopScreenDirection direction) {
    return SwoopExtensions::DOMoveOutOfScreen(t, direction, kSlideDuration, false).SetEase(Ease::InBack);
}

Tween SwoopPresets::DOPreset_ScaleDown_InBack(engine::RectTransform* t) {
    // The element goes inactive only once the tween completes, with its scale left at zero.
    return engine::Tweens::Scale(t, 0.0f, kScaleDownDuration).SetEase(Ease::InBack).OnComplete([t] {
        t->gameObject()->SetActive(false);
    });
}

// The scale tween captures its start after OnPlay, so the pop starts from the zero set there.
Tween SwoopPresets::DOPreset_ScaleUp_Elastic(engine::RectTransform* t) {
    return engine::Tweens::Scale(t, 1.0f, kPopDuration).SetEase(Ease::OutElastic, 0.01f, 0.25f).OnPlay([t] {
        t->SetLocalScale(engine::Vector3::zero);
        t->gameObject()->SetActive(true);
    });
}

}  // namespace Corvane
