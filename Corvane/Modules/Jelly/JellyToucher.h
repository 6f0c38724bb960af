#pragma once
// While the primary mouse button (or the first touch, which drives it) is held, pushes the jelly
// under the pointer: a ray from the main camera, unlimited, and the hit jelly's own fall force.
#include "engine/assets/FieldVisitor.h"
#include "engine/scene/Component.h"

namespace Corvane {

class JellyToucher : public engine::Component {
public:
    void Update() override;
    void VisitFields(engine::FieldVisitor&) {}
};

}  // namespace Corvane
