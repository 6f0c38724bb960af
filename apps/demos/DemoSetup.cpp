/*
 * Builds the app runner's setup for a named scene and extracts that name from the command line.
 * The scene is looked up only when the runner calls buildScene, and an unknown name then logs an
 * error and builds nothing.
 */
#include "apps/demos/DemoSetup.h"

#include "apps/demos/DemoRegistry.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"

namespace demos {

engine::AppSetup MakeDemoSetup(const std::string& sceneName) {
    engine::AppSetup setup;
    setup.productName = "CorvaneDemos";
    setup.windowTitle = "Corvane demos: " + sceneName;
    // Captures the name by value because the callback outlives the reference parameter.
    setup.buildScene = [sceneName](engine::World& world) {
        const DemoScene* scene = DemoRegistry::Find(sceneName);
        if (!scene) {
            engine::Log::Error("[Demos] no scene is called \"" + sceneName + "\"");
            return;
        }
        // Each scene keeps its preferences (saved records included) in a folder of its own, so no
        // scene reads what another stored under the same key.
        engine::PlayerPrefs::UseFolder(engine::Application::persistentDataPath() + "/" + sceneName);
        scene->build(world);
    };
    setup.describeRun = [sceneName](engine::World&) { return "scene " + sceneName; };
    return setup;
}

bool TakeSceneOption(std::vector<std::string>& args, std::string& scene, std::string& error) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] != "--scene") continue;
        if (i + 1 >= args.size()) {
            error = "--scene needs a name (--scene list shows them)";
            return false;
        }
        scene = args[i + 1];
        // Removes the option and its value together: "demos --scene jelly x" becomes "demos x".
        // Only the first --scene is taken.
        args.erase(args.begin() + static_cast<std::ptrdiff_t>(i), args.begin() + static_cast<std::ptrdiff_t>(i) + 2);
        return true;
    }
    // A missing option is not an error; scene keeps the caller's value.
    return true;
}

}  // namespace demos
