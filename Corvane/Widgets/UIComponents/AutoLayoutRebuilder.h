#pragma once
// Keeps the layout under its rectangle up to date: rebuilt every frame, and once more at the
// end of the frame on request (after this frame's changes to the content).
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"

namespace Corvane {

class AutoLayoutRebuilder : public engine::Component {
public:
    void Update() override;
    // Rebuilds at the end of the current frame.
    void RebuildLayout();

private:
    void Rebuild();
    engine::Routine RebuildAtEndOfFrame();
};

}  // namespace Corvane
