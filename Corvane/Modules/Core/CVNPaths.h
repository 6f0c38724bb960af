/*
 * Holds the framework's fixed folders as ShortPath constants, with two functions that join a
 * module or platform name to them. The constants go through the ShortPath constructor during
 * static initialisation, so a text starting with "Assets" would throw there, before any caller
 * could handle it.
 */
#pragma once
// The framework's folder layout (short paths, relative to the assets folder) and its build
// enumerations.
#include <string>

#include "Corvane/Modules/Core/CVNPath.h"

namespace Corvane {

enum class CVNBuildPlatform { Editor = 0, iOS = 1, Android = 2 };
enum class CVNBuildConfig { Release = 0, Debug = 1 };

class CVNPaths {
public:
    // Some of these texts end in a slash and others do not, so code that appends to them must not
    // assume either.
    static inline const ShortPath BASE{"Corvane/"};
    static inline const ShortPath MODULES{"Corvane/Modules"};
    static inline const ShortPath TEMPLATES{"Corvane/Templates"};
    static inline const ShortPath WIDGETS{"Corvane/Widgets"};
    static inline const ShortPath THIRD_PARTY{"Corvane/ThirdPartyAssets"};
    static inline const ShortPath PLUGINS{"Corvane/Plugins"};
    static inline const ShortPath ACTIVE_PLUGINS{"Corvane/Plugins/Active"};
    static inline const ShortPath DEPRECATED{"CorvaneDeprecated/"};
    static inline const ShortPath SCRIPTS{"Scripts/"};

    static ShortPath GetModuleDirectory(const std::string& name);
    static ShortPath GetPluginsPlatformDirectory(CVNBuildPlatform platform);
};

}  // namespace Corvane
