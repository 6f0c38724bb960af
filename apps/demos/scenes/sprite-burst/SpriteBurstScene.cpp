// "sprite-burst": coins burst out and fly to a money counter that counts each one's share.
#include "Corvane/Modules/Pooling/PoolingTypes.h"
#include "Corvane/Widgets/CountingText/CountingTextTypes.h"
#include "Corvane/Widgets/SpriteBurst/SpriteBurstTypes.h"
#include "Tools/Demos/SpriteBurst/SpriteBurstDemo.h"
#include "apps/demos/DemoRegistry.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/UITypes.h"

namespace demos {
namespace {

// The lambda holds the whole set-up, so no type is registered and nothing is loaded until it is
// called with a world.
const DemoRegistration kSpriteBurst{"sprite-burst", "coins burst out and fly to a counter that adds each one's share",
                                    [](engine::World& world) {
                                        // The registrations come before the load so that the scene
                                        // content can name these component types. The burst builds
                                        // on two other modules, pooling and counting text, so
                                        // their types are registered here as well.
                                        engine::RegisterUITypes();
                                        Corvane::RegisterPoolingTypes();
                                        Corvane::RegisterCountingTextTypes();
                                        Corvane::RegisterSpriteBurstTypes();
                                        Corvane::Widgets::Demo::RegisterSpriteBurstDemoTypes();
                                        // Stays last, after each registration above.
                                        LoadContentScene(world, "sprite-burst", "SpriteBurst.json");
                                    }};

}  // namespace
}  // namespace demos
