#pragma once
// A sequence of tween clips that, by default, keeps the player's input locked while it plays
// (see SwoopDirector).
#include "engine/assets/FieldVisitor.h"
#include "engine/timeline/TimelineAsset.h"

namespace Corvane {

class SwoopTimelineAsset : public engine::TimelineAsset {
public:
    bool ShouldDisableInput = true;

    void VisitFields(engine::FieldVisitor& v) {
        TimelineAsset::VisitFields(v);
        v("ShouldDisableInput", ShouldDisableInput);
    }
};

}  // namespace Corvane
