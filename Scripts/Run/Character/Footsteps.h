#pragma once
// Footstep sounds by the ground under the runner; the run animation's step events call
// PlayFootsteps by name.
#include "engine/assets/FieldVisitor.h"
#include "engine/scene/Component.h"

namespace Run {

class Footsteps : public engine::Component {
public:
    void VisitFields(engine::FieldVisitor&) {}

    void PlayFootsteps();
};

}  // namespace Run
