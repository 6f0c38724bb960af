#pragma once
// Demo spinner: turns its object about the world up axis at 50 degrees per second.
#include "engine/assets/FieldVisitor.h"
#include "engine/scene/Component.h"

namespace Corvane {

class Rotator : public engine::Component {
public:
    static constexpr float kDegreesPerSecond = 50.0f;
    void Update() override;
    void VisitFields(engine::FieldVisitor&) {}
};

}  // namespace Corvane
