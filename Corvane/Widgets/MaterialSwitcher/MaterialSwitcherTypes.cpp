/*
 * Registers the switcher together with the linker it adds to renderers, both under one module
 * name; the static flag turns repeated calls into no-ops.
 */
#include "Corvane/Widgets/MaterialSwitcher/MaterialSwitcherTypes.h"

#include "Corvane/Widgets/MaterialSwitcher/MaterialSwitcher.h"
#include "Corvane/Widgets/MaterialSwitcher/RendererLinker.h"
#include "engine/assets/SerializedTypes.h"

namespace Corvane {

void RegisterMaterialSwitcherTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    engine::SerializedTypes::Register<MaterialSwitcher>("Corvane.MaterialSwitcher", "corvane.widgets");
    engine::SerializedTypes::Register<RendererLinker>("Corvane.RendererLinker", "corvane.widgets");
}

}  // namespace Corvane
