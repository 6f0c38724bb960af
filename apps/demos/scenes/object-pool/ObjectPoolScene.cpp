// "object-pool" and "particle-pool": Space takes one pooled object (a ball that goes back after a
// second) or one pooled burst of sparks (which goes back when it has burnt out).
#include "Corvane/Modules/Pooling/PoolingTypes.h"
#include "Tools/Demos/Pooling/DEMO_ObjectPool.h"
#include "apps/demos/DemoRegistry.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/UITypes.h"

namespace demos {
namespace {

void RegisterTypes() {
    engine::RegisterUITypes();
    Corvane::RegisterPoolingTypes();
    Corvane::Pooling::Demo::RegisterPoolingDemoTypes();
}

const DemoRegistration kObjectPool{"object-pool", "Space takes a ball from a pool; it goes back after a second",
                                   [](engine::World& world) {
                                       RegisterTypes();
                                       LoadContentScene(world, "object-pool", "ObjectPool.json");
                                   }};
const DemoRegistration kParticlePool{"particle-pool", "Space takes a pooled burst of sparks; it goes back when done",
                                     [](engine::World& world) {
                                         RegisterTypes();
                                         LoadContentScene(world, "particle-pool", "ParticlePool.json");
                                     }};

}  // namespace
}  // namespace demos
