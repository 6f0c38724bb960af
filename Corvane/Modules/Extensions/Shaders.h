#pragma once
// Colour properties of a shader, as the palette module swaps them.
#include <string>
#include <vector>

namespace engine {
class Shader;
}

namespace Corvane {

class Shaders {
public:
    // Names of the colour-type properties, in property order.
    static std::vector<std::string> GetColorPropertiesNames(const engine::Shader* shader);
    static bool ContainsColorPropertiesNames(const engine::Shader* shader);
    static bool TryGetColorPropertiesNames(const engine::Shader* shader, std::vector<std::string>& names);
};

}  // namespace Corvane
