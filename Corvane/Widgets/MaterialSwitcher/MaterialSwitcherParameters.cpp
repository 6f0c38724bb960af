/*
 * Visits the fields of one authored switch by name; the delays are visited even when their use
 * flags are off.
 */
#include "Corvane/Widgets/MaterialSwitcher/MaterialSwitcherParameters.h"

#include "engine/assets/FieldVisitor.h"

namespace Corvane {

void MaterialSwitcherParameters::VisitFields(engine::FieldVisitor& v) {
    v("Material", Material);
    v("UseResetDelay", UseResetDelay);
    v("ResetDelay", ResetDelay);
    v("UseRetriggerableDelay", UseRetriggerableDelay);
    v("RetriggerableDelay", RetriggerableDelay);
    v("ForceSwitch", ForceSwitch);
}

}  // namespace Corvane
