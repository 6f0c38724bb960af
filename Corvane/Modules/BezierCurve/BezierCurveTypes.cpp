/*
 * Registers four path components with the serializer, each under a fixed qualified name and the
 * same module value. A static flag turns later calls into no-ops.
 */
#include "Corvane/Modules/BezierCurve/BezierCurveTypes.h"

#include "Corvane/Modules/BezierCurve/BezierCurveDemo.h"
#include "Corvane/Modules/BezierCurve/BezierPath.h"
#include "Corvane/Modules/BezierCurve/PathBuilder.h"
#include "Corvane/Modules/BezierCurve/PathFollower.h"
#include "engine/assets/SerializedTypes.h"

namespace Corvane {

void RegisterBezierCurveTypes() {
    static bool done = false;
    if (done) return;
    // Set before the registrations, so a nested call would return at once instead of registering
    // again.
    done = true;
    const char* module = CORVANE_MODULE;
    engine::SerializedTypes::Register<BezierPath>("Corvane.BezierCurve.BezierPath", module);
    engine::SerializedTypes::Register<BezierCurveDemo>("Corvane.BezierCurve.BezierCurveDemo", module);
    engine::SerializedTypes::Register<PathFollower>("Corvane.BezierCurve.PathFollower", module);
    engine::SerializedTypes::Register<PathBuilder>("Corvane.BezierCurve.PathBuilder", module);
}

}  // namespace Corvane
