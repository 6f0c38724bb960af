#pragma once
// Scenes of a world: the ordered scene list, loading (single or additive, synchronous or over
// frames), the active scene and the set of objects kept across loads.
//
// Content is pluggable: each entry of the scene list has a builder that fills a fresh scene with
// objects (the content module registers builders that read scene files; tests register their own):
//
//   world.scenes().AddScene("Menu", [](Scene& s) { GameObject::Create("Camera"); ... });
//
// A builder runs with its scene as the target of GameObject::Create and Instantiate; the scene is
// not loaded yet, so the whole tree is built before any callback. On activation, each root in
// order gets Awake then OnEnable depth first, then sceneLoaded fires (before any Start).
//
// - LoadScene completes at the start of the next frame (in the PlatformCallbacks phase).
// - LoadSceneAsync: see AsyncOperation. Operations run one at a time in request order; one held
//   at 0.9 holds those behind it.
// - Single loads unload every other loaded scene first (OnDisable, then OnDestroy of all their
//   objects); objects kept across loads survive. Additive loads keep them and the active scene.
// - An unknown name or index logs an error and loads nothing (the async form then returns null).
// SceneManager is the static front on the current world.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/AsyncOperation.h"
#include "engine/scene/Scene.h"

namespace engine {

class World;
class GameObject;

enum class LoadSceneMode { Single, Additive };

using SceneBuilder = std::function<void(Scene&)>;

class SceneSystem {
public:
    explicit SceneSystem(World& world);
    ~SceneSystem();
    SceneSystem(const SceneSystem&) = delete;
    SceneSystem& operator=(const SceneSystem&) = delete;

    // Appends to the scene list; returns the build index. A second entry with the same name
    // replaces the builder of the first.
    int AddScene(std::string name, SceneBuilder builder);
    int sceneCountInBuildSettings() const { return static_cast<int>(m_list.size()); }
    // Build index of a listed scene, or -1.
    int BuildIndexOf(std::string_view name) const;

    void LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    void LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    // Unloads in a later frame; the last loaded scene cannot be unloaded (error, null).
    std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene* scene);
    std::shared_ptr<AsyncOperation> UnloadSceneAsync(std::string_view name);
    // An empty scene, loaded at once (not in the scene list).
    Scene* CreateScene(std::string name);

    Scene* GetActiveScene() const { return m_active; }
    // A loaded scene becomes active (false for others).
    bool SetActiveScene(Scene* scene);
    // Loaded scenes in load order (the kept-across-loads set not counted).
    int sceneCount() const { return static_cast<int>(m_loaded.size()); }
    Scene* GetSceneAt(int index) const;
    Scene* GetSceneByName(std::string_view name) const;
    Scene* GetSceneByBuildIndex(int buildIndex) const;
    // Moves a root object (with its tree) to another loaded scene.
    void MoveGameObjectToScene(GameObject* go, Scene* scene);
    // The set of objects kept across loads.
    Scene& keptAcrossLoads() { return *m_kept; }
    // Where GameObject::Create and Instantiate put new roots: the scene being built, else the
    // active scene.
    Scene* creationTarget() const;

    Event<Scene&, LoadSceneMode> sceneLoaded;
    Event<Scene&> sceneUnloaded;
    Event<Scene*, Scene*> activeSceneChanged;  // (previous, next)

    // Loaded scenes in order, then the kept set (for finds).
    template <class F> void ForEachLoaded(F&& fn) const {
        for (const auto& s : m_loaded) fn(*s);
        fn(*m_kept);
    }

    // Frame work: advances pending operations. Called by the World.
    void Step();
    // Unloads everything (world teardown has already destroyed the objects).
    void Clear();

private:
    struct Entry {
        std::string name;
        SceneBuilder builder;
    };
    struct Pending {
        enum class Kind { Load, Unload } kind = Kind::Load;
        enum class Stage { Requested, Built } stage = Stage::Requested;
        int buildIndex = -1;
        LoadSceneMode mode = LoadSceneMode::Single;
        bool synchronous = false;
        std::int64_t requestFrame = 0;
        std::int64_t builtFrame = 0;
        std::unique_ptr<Scene> scene;  // being built
        Handle<Scene> target;          // unload
        std::shared_ptr<AsyncOperation> op;
    };

    std::shared_ptr<AsyncOperation> Queue(int buildIndex, LoadSceneMode mode, bool synchronous);
    void Build(Pending& p);
    void Activate(Pending& p);
    void Unload(Scene& scene);
    void Finish(Pending& p);
    void SetActive(Scene* scene);

    World& m_world;
    std::vector<Entry> m_list;
    std::vector<std::unique_ptr<Scene>> m_loaded;
    std::unique_ptr<Scene> m_kept;
    Scene* m_active = nullptr;
    Scene* m_building = nullptr;
    std::vector<std::unique_ptr<Pending>> m_pending;
};

// Static front on the current world's SceneSystem.
class SceneManager {
public:
    static void LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    static void LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name,
                                                          LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(std::string_view name);
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene* scene);
    static Scene* GetActiveScene();
    static bool SetActiveScene(Scene* scene);
    static int sceneCount();
    static int sceneCountInBuildSettings();
    static Scene* GetSceneAt(int index);
    static Scene* GetSceneByName(std::string_view name);
    static Scene* GetSceneByBuildIndex(int buildIndex);
    static Scene* CreateScene(std::string name);
    static void MoveGameObjectToScene(GameObject* go, Scene* scene);
    static Event<Scene&, LoadSceneMode>& sceneLoaded();
    static Event<Scene&>& sceneUnloaded();
    static Event<Scene*, Scene*>& activeSceneChanged();
};

}  // namespace engine
