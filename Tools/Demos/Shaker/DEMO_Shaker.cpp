/*
 * Passes the serialized shake parameters to the assigned Shaker and makes that action callable by
 * name; without a Shaker, Shake does nothing.
 */
#include "Tools/Demos/Shaker/DEMO_Shaker.h"

#include "engine/assets/SerializedTypes.h"
#include "engine/scene/Messages.h"

namespace Corvane::Widgets::Demo {

void DEMO_Shaker::Shake() {
    if (Shaker* shaker = m_Shaker.Get()) shaker->Shake(m_ShakeParameters);
}

void RegisterShakerDemoTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    engine::SerializedTypes::Register<DEMO_Shaker>("Corvane.Widgets.Demo.DEMO_Shaker", CORVANE_MODULE);
    engine::MessageRegistry::Register<DEMO_Shaker>("Shake", &DEMO_Shaker::Shake);
}

}  // namespace Corvane::Widgets::Demo
