/*
 * Makes the fluid's components and GPU programs available by name, so that content can refer to
 * them.
 */
#include "Corvane/Modules/NSFluids/NSFluidsTypes.h"

#include "Corvane/Modules/NSFluids/NSFluids.h"
#include "Corvane/Modules/NSFluids/NSFluidsControls.h"
#include "Corvane/Modules/NSFluids/NSFluidsShaders.h"
#include "engine/assets/AssetTypes.h"
#include "engine/assets/SerializedTypes.h"

namespace Corvane {

void RegisterNSFluidsTypes() {
    static bool done = false;
    if (done) return;
    // The flag makes repeated calls harmless, so several callers may ask for the registration.
    done = true;
    RegisterNSFluidsShaders();
    engine::SerializedTypes::Register<NSFluids>("Corvane.NSFluids", CORVANE_MODULE);
    engine::SerializedTypes::Register<NSFluidsControls>("Corvane.NSFluidsControls", CORVANE_MODULE);
    engine::AssetTypes::RegisterNamed("compute:NSFluids", [](const engine::AssetSource&, engine::LoadContext&) {
        // The loader finds the kernels by the name RegisterNSFluidsShaders gave them, so both
        // strings must change together; the dye shader below follows the same rule.
        return engine::LoadedAsset::Borrow(engine::ComputeShader::Find("NSFluids"));
    });
    engine::AssetTypes::RegisterNamed(
        "shader:Corvane/NSFluidsDye", [](const engine::AssetSource&, engine::LoadContext&) {
            return engine::LoadedAsset::Borrow(engine::Shader::Find("Corvane/NSFluidsDye"));
        });
}

}  // namespace Corvane
