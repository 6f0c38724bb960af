#pragma once
// A child of a track piece that must not stay mirrored when the piece is: after the variations
// it takes its local scale as its world scale.
#include "engine/scene/Component.h"

namespace Run {

class ScaleReset : public engine::Component {
public:
    void SetScale();
    bool NeedSetScale() const;
};

}  // namespace Run
