/*
 * Lists a shader's colour properties by scanning all its properties; the other two queries are
 * built on that scan, so each call repeats it.
 */
#include "Corvane/Modules/Extensions/Shaders.h"

#include "engine/render/Shader.h"

namespace Corvane {

std::vector<std::string> Shaders::GetColorPropertiesNames(const engine::Shader* shader) {
    std::vector<std::string> names;
    for (int i = 0; i < shader->GetPropertyCount(); ++i)
        if (shader->GetPropertyType(i) == engine::ShaderPropertyType::Color)
            names.push_back(shader->GetPropertyName(i));
    return names;
}

bool Shaders::ContainsColorPropertiesNames(const engine::Shader* shader) {
    return !GetColorPropertiesNames(shader).empty();
}

// The caller's list is replaced, not appended to, and is left empty when the result is false.
bool Shaders::TryGetColorPropertiesNames(const engine::Shader* shader, std::vector<std::string>& names) {
    names = GetColorPropertiesNames(shader);
    return !names.empty();
}

}  // namespace Corvane
