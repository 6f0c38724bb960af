// "template-core": the framework's game template: menu, in-game screen, coin counter and the
// settings screen with its two switches and the privacy panel.
#include "Corvane/Modules/MobileToolkit/MobileToolkitTypes.h"
#include "Corvane/Modules/Swoop/SwoopTypes.h"
#include "Corvane/Templates/Core/CoreTemplateTypes.h"
#include "Corvane/Widgets/CountingText/CountingTextTypes.h"
#include "Corvane/Widgets/SpriteBurst/SpriteBurstTypes.h"
#include "apps/demos/DemoRegistry.h"
#include "engine/ui/UITypes.h"

namespace demos {
namespace {

const DemoRegistration kTemplateCore{
    "template-core", "the game template: menu, in-game, coin counter, settings switches kept across restarts, privacy",
    [](engine::World& world) {
        engine::RegisterUITypes();
        Corvane::RegisterSwoopTypes();
        Corvane::RegisterCountingTextTypes();
        Corvane::RegisterSpriteBurstTypes();
        Corvane::RegisterMobileToolkitTypes();
        Corvane::Templates::Core::RegisterCoreTemplateTypes();
        LoadContentScene(world, "template-core", "TemplateCore.json");
    }};

}  // namespace
}  // namespace demos
