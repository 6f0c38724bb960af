/*
 * Finds a material's source by cutting a suffix off its name and searching the loaded materials
 * for the rest.
 */
#include "Corvane/Modules/Extensions/Materials.h"

#include "engine/render/Material.h"

namespace Corvane {

engine::Material* Materials::FindOriginalMaterial(engine::Material* m, const std::string& removeName) {
    const std::string& name = m->name();
    if (name.find(removeName) == std::string::npos) return m;
    // Cutting "_Copy" from "Red_Copy" keeps the first 8 - 5 = 3 characters, "Red".
    const std::string original = name.substr(0, name.size() - removeName.size());
    for (engine::Material* candidate : engine::Material::LoadedMaterials())
        if (candidate->name() == original) return candidate;
    return nullptr;
}

}  // namespace Corvane
