#include "Corvane/Modules/Core/ScriptableObjectExtended.h"

namespace Corvane {

std::string ScriptableObjectExtended::AssetToResourcePath(std::string_view path) {
    constexpr std::string_view kResources = "Resources/";
    const std::size_t at = path.find(kResources);
    if (at == std::string_view::npos) return std::string(path);
    const std::string_view rest = path.substr(at + kResources.size());
    const std::size_t dot = rest.rfind('.');
    return std::string(dot == std::string_view::npos ? rest : rest.substr(0, dot));
}

}  // namespace Corvane
