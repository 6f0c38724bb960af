#pragma once
// The shake demo: Shake() (bound to a button) shakes m_Shaker with m_ShakeParameters.
#include "Corvane/Widgets/Shaker/ShakeParameters.h"
#include "Corvane/Widgets/Shaker/Shaker.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/scene/Component.h"

namespace Corvane::Widgets::Demo {

class DEMO_Shaker : public engine::Component {
public:
    engine::Handle<Shaker> m_Shaker;
    ShakeParameters m_ShakeParameters;

    void Shake();

    void VisitFields(engine::FieldVisitor& v) {
        v("m_Shaker", m_Shaker);
        v("m_ShakeParameters", m_ShakeParameters);
    }
};

// Names the demo and its Shake handler for content.
void RegisterShakerDemoTypes();

}  // namespace Corvane::Widgets::Demo
