#pragma once
// Starts the toolkit's development services for a demo scene that has no loading scene in
// front of it: the ad manager on the fake ad platform with the demo's ad settings (under an
// "Ads" child), and analytics written by the toolkit's own platform to the data folder.
#include "Corvane/Modules/MobileToolkit/Ads/AdSettings.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"

namespace engine {
class FieldVisitor;
}

namespace Corvane::Templates::Demo {

class DEMO_ToolkitServices : public engine::Component {
public:
    engine::Handle<AdSettings> m_AdSettings;

    void Awake() override;
    void VisitFields(engine::FieldVisitor& v);

private:
    engine::Routine StartAds();
};

void RegisterTemplateDemoTypes();

}  // namespace Corvane::Templates::Demo
