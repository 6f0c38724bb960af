// "fluid": dragging over the quad stirs red dye into a swirling fluid computed on the GPU, around
// a round obstacle. The solver needs compute shaders (OpenGL ES 3.1); on a device without them
// the scene says so and stays empty.
#include "Corvane/Modules/NSFluids/NSFluidsTypes.h"
#include "apps/demos/DemoRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/assets/SerializedTypes.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderDevice.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace demos {
namespace {

// Turns on its target only on a device that runs compute shaders.
class NeedsCompute : public engine::Component {
public:
    engine::Handle<engine::GameObject> m_Target;

    void Awake() override {
        engine::RenderDevice& device = engine::Graphics::device();
        if (device.supportsComputeShaders()) {
            if (engine::GameObject* target = m_Target.Get()) target->SetActive(true);
            return;
        }
        engine::Log::Warning("[Demos] the fluid runs in compute shaders (OpenGL ES 3.1); this device: " +
                             device.graphicsDeviceVersion() + ". Nothing to show.");
    }
    void VisitFields(engine::FieldVisitor& v) { v("m_Target", m_Target); }
};

const DemoRegistration kFluid{"fluid", "dragging over a quad stirs red dye into a swirling fluid computed on the GPU",
                              [](engine::World& world) {
                                  engine::RegisterPhysicsTypes();
                                  Corvane::RegisterNSFluidsTypes();
                                  engine::SerializedTypes::Register<NeedsCompute>("Demos.NeedsCompute", "demos");
                                  LoadContentScene(world, "fluid", "Fluid.json");
                              }};

}  // namespace
}  // namespace demos
