/*
 * Lets content reach the blur component and its two shaders by name; a static flag makes repeated
 * calls return at once.
 */
#include "Corvane/Modules/MetaballBlur/MetaballBlurTypes.h"

#include <string>

#include "Corvane/Modules/MetaballBlur/MetaballBlur.h"
#include "Corvane/Modules/MetaballBlur/MetaballShaders.h"
#include "engine/assets/AssetTypes.h"
#include "engine/assets/SerializedTypes.h"
#include "engine/render/Shader.h"

namespace Corvane {

void RegisterMetaballBlurTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterMetaballShaders();
    engine::SerializedTypes::Register<MetaballBlur>("Corvane.MetaballBlur", CORVANE_MODULE);
    for (const char* shader : {"Hidden/MetaballBlur", "Corvane/MetaballCutoff"})
        engine::AssetTypes::RegisterNamed(
            std::string("shader:") + shader,
            [name = std::string(shader)](const engine::AssetSource&, engine::LoadContext&) {
                // The lookup runs when content asks for the asset, and the shader is only borrowed
                // because the shader registry owns it.
                return engine::LoadedAsset::Borrow(engine::Shader::Find(name));
            });
}

}  // namespace Corvane
