/*
 * Registers the two collision relays and the wind zone under their content names, all three with
 * the same module name; the static flag lets the registrations run on the first call and skips
 * them afterwards.
 */
#include "Corvane/Widgets/Physics/PhysicsWidgetTypes.h"

#include "Corvane/Widgets/Physics/PhysicsDetection2D.h"
#include "Corvane/Widgets/Physics/PhysicsDetection3D.h"
#include "Corvane/Widgets/Physics/WindZone2D.h"
#include "engine/assets/SerializedTypes.h"

namespace Corvane {

void RegisterPhysicsWidgetTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    const std::string module = CORVANE_MODULE;
    engine::SerializedTypes::Register<PhysicsDetection3D>("Corvane.PhysicsDetection3D", module);
    engine::SerializedTypes::Register<PhysicsDetection2D>("Corvane.PhysicsDetection2D", module);
    engine::SerializedTypes::Register<WindZone2D>("Corvane.WindZone2D", module);
}

}  // namespace Corvane
