#pragma once
// The framework's usual UI entrances and exits: 0.3 s slides with a back ease, a scale-down that
// hides the element, and an elastic pop that shows it from scale zero when it starts playing.
#include "Corvane/Modules/Swoop/SwoopExtensions.h"

namespace engine {
class RectTransform;
}

namespace Corvane {

class SwoopPresets {
public:
    static constexpr float kSlideDuration = 0.3f;
    static constexpr float kScaleDownDuration = 0.3f;
    static constexpr float kPopDuration = 0.6f;

    static engine::Tween DOPreset_MoveInScreen_OutBack(engine::RectTransform* t, SwoopScreenDirection direction);
    static engine::Sequence DOPreset_MoveInScreen_OutBack_ForSequence(engine::RectTransform* t,
                                                                      SwoopScreenDirection direction);
    static engine::Tween DOPreset_MoveOutOfScreen_InBack(engine::RectTransform* t, SwoopScreenDirection direction);
    static engine::Tween DOPreset_ScaleDown_InBack(engine::RectTransform* t);
    static engine::Tween DOPreset_ScaleUp_Elastic(engine::RectTransform* t);
};

}  // namespace Corvane
