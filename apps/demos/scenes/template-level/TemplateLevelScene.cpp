// "template-level": the level-based game template: three sample levels in turn, win and lose
// screens, the coin reward, and the interstitial after the first levels on the fake ad platform.
#include "Corvane/Modules/MobileToolkit/MobileToolkitTypes.h"
#include "Corvane/Modules/Swoop/SwoopTypes.h"
#include "Corvane/Templates/Level/LevelTemplateTypes.h"
#include "Corvane/Widgets/CountingText/CountingTextTypes.h"
#include "Corvane/Widgets/SpriteBurst/SpriteBurstTypes.h"
#include "Tools/Demos/Templates/DEMO_ToolkitServices.h"
#include "apps/demos/DemoRegistry.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/UITypes.h"

namespace demos {
namespace {

const DemoRegistration kTemplateLevel{
    "template-level",
    "the level template: three levels in turn, win and lose, 100 coins a win, interstitials from level 3",
    [](engine::World& world) {
        engine::RegisterRenderTypes();
        engine::RegisterUITypes();
        Corvane::RegisterSwoopTypes();
        Corvane::RegisterCountingTextTypes();
        Corvane::RegisterSpriteBurstTypes();
        Corvane::RegisterMobileToolkitTypes();
        Corvane::Templates::Level::RegisterLevelTemplateTypes();
        Corvane::Templates::Demo::RegisterTemplateDemoTypes();
        LoadContentScene(world, "template-level", "TemplateLevel.json");
    }};

}  // namespace
}  // namespace demos
