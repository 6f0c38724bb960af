#pragma once
// A scene: a named list of root objects. Scenes are made by the SceneSystem (loads) and read as
// null through a Handle<Scene> once unloaded.
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class GameObject;
class World;
class SceneSystem;
namespace detail {
class Lifecycle;
}

class Scene final : public Object {
public:
    ~Scene() override;

    const std::string& name() const { return m_name; }
    // Position in the scene list; -1 for scenes made at run time and the kept-across-loads set.
    int buildIndex() const { return m_buildIndex; }
    // True once loaded and activated; objects of a scene still being built get no callbacks.
    bool isLoaded() const { return m_loaded; }
    // The set of objects kept across loads.
    bool isKeptAcrossLoads() const { return m_keptAcrossLoads; }
    int rootCount() const { return static_cast<int>(m_roots.size()); }
    const std::vector<GameObject*>& roots() const { return m_roots; }
    std::vector<GameObject*> GetRootGameObjects() const { return m_roots; }
    World* world() const { return m_world; }

private:
    friend class SceneSystem;
    friend class GameObject;
    friend class Transform;
    friend class detail::Lifecycle;

    Scene(World& world, std::string name, int buildIndex);

    World* m_world;
    std::string m_name;
    int m_buildIndex;
    bool m_loaded = false;
    bool m_keptAcrossLoads = false;
    std::vector<GameObject*> m_roots;
};

}  // namespace engine
