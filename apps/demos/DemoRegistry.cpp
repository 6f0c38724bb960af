/*
 * Holds the demo scenes in one name-keyed map and loads the content files behind them. Static
 * DemoRegistration objects fill the map through Add, and later Find and All hand out pointers into
 * it. A scene's builder can then call LoadContentScene to add its file to the world and load it by
 * name.
 */
#include "apps/demos/DemoRegistry.h"

#include <algorithm>
#include <map>
#include <utility>

#include "engine/assets/ContentScenes.h"
#include "engine/assets/ContentService.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"

namespace demos {
namespace {

// Filled by static registrations before main: a function-local table, so its order of
// construction does not matter.
std::map<std::string, DemoScene>& Table() {
    static std::map<std::string, DemoScene> table;
    return table;
}

}  // namespace

bool DemoRegistry::Add(DemoScene scene) {
    if (scene.name.empty() || !scene.build) {
        engine::Log::Error("[Demos] a scene needs a name and a builder");
        return false;
    }
    // On a duplicate name try_emplace leaves the stored scene alone, and the iterator points at
    // that earlier entry.
    auto [it, added] = Table().try_emplace(scene.name, std::move(scene));
    if (!added) engine::Log::Error("[Demos] a second scene is called \"" + it->first + "\"; the first is kept");
    return added;
}

std::vector<const DemoScene*> DemoRegistry::All() {
    std::vector<const DemoScene*> all;
    // Map nodes do not move on later insertions and nothing here erases them, so these pointers
    // stay valid.
    for (const auto& [name, scene] : Table()) all.push_back(&scene);
    return all;
}

const DemoScene* DemoRegistry::Find(const std::string& name) {
    const auto it = Table().find(name);
    return it == Table().end() ? nullptr : &it->second;
}

DemoRegistration::DemoRegistration(std::string name, std::string summary, std::function<void(engine::World&)> build) {
    DemoRegistry::Add(DemoScene{std::move(name), std::move(summary), std::move(build)});
}

bool LoadContentScene(engine::World& world, const std::string& name, const std::string& file) {
    auto& content = world.Service<engine::ContentService>();
    const std::string path = "Scenes/Demos/" + file;
    // A negative result means the scene was not added, so the load by name is skipped.
    if (engine::ContentScenes::AddScene(world.scenes(), content.assets(), name, path) < 0) {
        engine::Log::Error("[Demos] the scene " + path + " could not be added as \"" + name + "\"");
        return false;
    }
    engine::SceneManager::LoadScene(name);
    return true;
}

}  // namespace demos
