#pragma once
// One switch as authored: the material to put on (none: the switcher's default parameters'
// material), an optional reset delay, an optional cool-down after the reset, and whether the
// switch ignores the lock.
#include "engine/core/Object.h"
#include "engine/render/Material.h"

namespace engine {
class FieldVisitor;
}

namespace Corvane {

struct MaterialSwitcherParameters {
    engine::Handle<engine::Material> Material;
    bool UseResetDelay = false;
    float ResetDelay = 1.0f;
    bool UseRetriggerableDelay = false;
    float RetriggerableDelay = 0.0f;
    bool ForceSwitch = false;

    void VisitFields(engine::FieldVisitor& v);
};

}  // namespace Corvane
