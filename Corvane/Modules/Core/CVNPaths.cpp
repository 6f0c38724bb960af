/*
 * Builds the folder of one module or of one platform's plugins by joining a name to a fixed root.
 */
#include "Corvane/Modules/Core/CVNPaths.h"

#include "engine/platform/Path.h"

namespace Corvane {

ShortPath CVNPaths::GetModuleDirectory(const std::string& name) {
    return ShortPath(engine::Path::Combine(MODULES.ToString(), name));
}

ShortPath CVNPaths::GetPluginsPlatformDirectory(CVNBuildPlatform platform) {
    // Any value other than Editor and iOS ends up as "Android".
    const char* name = platform == CVNBuildPlatform::Editor ? "Editor"
                       : platform == CVNBuildPlatform::iOS  ? "iOS"
                                                            : "Android";
    return ShortPath(engine::Path::Combine(PLUGINS.ToString(), name));
}

}  // namespace Corvane
