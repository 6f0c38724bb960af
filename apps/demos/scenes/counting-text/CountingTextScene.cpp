// "counting-text": a number label counted to a typed number over a chosen time.
#include "Corvane/Widgets/CountingText/CountingTextTypes.h"
#include "Tools/Demos/CountingText/DEMO_CountingText.h"
#include "apps/demos/DemoRegistry.h"
#include "engine/ui/UITypes.h"

namespace demos {
namespace {

const DemoRegistration kCountingText{"counting-text", "a label counts from 50 to a typed number over the slider's time",
                                     [](engine::World& world) {
                                         engine::RegisterUITypes();
                                         Corvane::RegisterCountingTextTypes();
                                         Corvane::Widgets::RegisterCountingTextDemoTypes();
                                         LoadContentScene(world, "counting-text", "CountingText.json");
                                     }};

}  // namespace
}  // namespace demos
