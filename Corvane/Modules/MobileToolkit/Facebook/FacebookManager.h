#pragma once
// The social SDK's start ("Facebook", kind Analytics), a scene component over
// engine/platform/sdk/FacebookSdk.h. Its start activates the app when the SDK is already up,
// else initialises it; once the SDK reports it is initialised, advertiser-id collection and
// automatic app events follow the consent (both off while consent is to be asked, the analytics
// consent once answered, untouched otherwise), the SDK's codeless UI tracking is switched off,
// the app is activated and OnInit is raised.
#include <string>

#include "Corvane/Modules/MobileToolkit/Startup/IInstantiablePlatform.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace Corvane {

class FacebookManager final : public engine::Component, public IInstantiablePlatform {
public:
    static constexpr const char* kName = "Facebook";

    // After the SDK finished initialising (the analytics platform then sends what it kept).
    static inline engine::Event<> OnInit;

    static void StaticInit();

    engine::Routine Instantiate(engine::GameObject& platformObject) override;
    std::string GetName() override { return kName; }

    void Start() override;
    void InitCallback();
};

}  // namespace Corvane
