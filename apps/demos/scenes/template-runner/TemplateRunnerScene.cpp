// Scene "template-runner": the older template's sample managers running the runner template
// (content in assets/Scenes/Demos/TemplateRunner.json; play.txt plays three levels). Ads come
// from the toolkit's development platform, which the ad settings name.
#include "Corvane/Modules/MobileToolkit/Ads/AdManager.h"
#include "Corvane/Modules/MobileToolkit/MobileToolkitTypes.h"
#include "Corvane/Modules/Pooling/PoolingTypes.h"
#include "Corvane/Modules/Swoop/SwoopTypes.h"
#include "Corvane/Widgets/CountingText/CountingTextTypes.h"
#include "Corvane/Widgets/SpriteBurst/SpriteBurstTypes.h"
#include "Corvane/Widgets/UIAnimations/UIAnimationTypes.h"
#include "Scripts/Coins/CoinTypes.h"
#include "Scripts/Game/Vibration/VibrationManager.h"
#include "Scripts/RunnerTemplate/RunnerTemplateTypes.h"
#include "apps/demos/DemoRegistry.h"
#include "engine/assets/SerializedTypes.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/Routine.h"
#include "engine/ui/UITypes.h"

namespace {

// Starts the ad manager on its object, as the toolkit's start-up does in a game, since this scene
// opens without the loading scene.
class TemplateRunnerAds : public engine::Component {
public:
    void VisitFields(engine::FieldVisitor&) {}
    void Start() override { StartCoroutine(StartAds()); }

private:
    static engine::Routine StartAds() {
        co_await Corvane::AdManager::Preinitialize();
        Corvane::AdManager::Initialize();
    }
};

void RegisterTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    engine::RegisterRenderTypes();
    engine::RegisterPhysicsTypes();
    engine::RegisterUITypes();
    Corvane::RegisterMobileToolkitTypes();
    Corvane::RegisterPoolingTypes();
    Corvane::RegisterSwoopTypes();
    Corvane::RegisterUIAnimationTypes();
    Corvane::RegisterCountingTextTypes();
    Corvane::RegisterSpriteBurstTypes();
    RegisterCoinTypes();
    Hollowmere::RunnerTemplate::RegisterRunnerTemplateTypes();
    engine::SerializedTypes::Register<VibrationManager>("VibrationManager", "scripts_game");
    engine::SerializedTypes::Register<TemplateRunnerAds>("Demos.TemplateRunnerAds", "demos");
}

const demos::DemoRegistration kTemplateRunner{
    "template-runner", "the older template's sample managers running the runner over two levels",
    [](engine::World& world) {
        RegisterTypes();
        demos::LoadContentScene(world, "template-runner", "TemplateRunner.json");
    }};

}  // namespace
