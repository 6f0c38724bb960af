/*
 * Turns load and unload requests into queued operations and carries them out over later frames. A
 * request checks its arguments, then Queue or UnloadSceneAsync appends a Pending stamped with the
 * current frame. Step works from the front: a load goes through Build, Activate and Finish, an
 * unload through Unload and Finish. m_loaded owns the loaded scenes, while m_active and m_building
 * are plain pointers that must be moved or cleared before their scene is freed. The static
 * functions at the end forward to the system of the current world.
 */
#include "engine/scene/SceneManager.h"

#include <algorithm>
#include <string>

#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneObjects.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/scene/detail/Lifecycle.h"

namespace engine {

// The kept set has its own pointer and stays out of m_loaded, so Single loads and scene lookups
// pass over it. The first scene gives creationTarget a place for objects made before a load.
SceneSystem::SceneSystem(World& world) : m_world(world) {
    m_kept.reset(new Scene(world, "DontDestroyOnLoad", -1));
    m_kept->m_loaded = true;
    m_kept->m_keptAcrossLoads = true;
    std::unique_ptr<Scene> first(new Scene(world, "Untitled", -1));
    first->m_loaded = true;
    m_active = first.get();
    m_loaded.push_back(std::move(first));
}

SceneSystem::~SceneSystem() = default;

// Entries are replaced in place or appended, so an index stays valid once handed out, which queued
// loads rely on. With Menu at 0 and Level at 1, adding Menu again swaps its builder and returns 0.
int SceneSystem::AddScene(std::string name, SceneBuilder builder) {
    for (std::size_t i = 0; i < m_list.size(); ++i) {
        if (m_list[i].name == name) {
            m_list[i].builder = std::move(builder);
            return static_cast<int>(i);
        }
    }
    m_list.push_back(Entry{std::move(name), std::move(builder)});
    return static_cast<int>(m_list.size()) - 1;
}

int SceneSystem::BuildIndexOf(std::string_view name) const {
    for (std::size_t i = 0; i < m_list.size(); ++i)
        if (m_list[i].name == name) return static_cast<int>(i);
    return -1;
}

namespace {
void UnknownName(std::string_view name) {
    Log::Error("Scene '" + std::string(name) +
               "' couldn't be loaded because it has not been added to the build settings or the AssetBundle has not "
               "been loaded.");
}
void UnknownIndex(int index) {
    Log::Error("Cannot load scene: Invalid scene with build index: " + std::to_string(index));
}
}  // namespace

// The name becomes an index at the time of the request, but Build fetches the builder later, so a
// builder replaced in between is the one that runs.
void SceneSystem::LoadScene(std::string_view name, LoadSceneMode mode) {
    const int index = BuildIndexOf(name);
    if (index < 0) return UnknownName(name);
    Queue(index, mode, true);
}

void SceneSystem::LoadScene(int buildIndex, LoadSceneMode mode) {
    // Build indexes m_list without a check of its own, so bad indices have to be stopped before
    // Queue.
    if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings()) return UnknownIndex(buildIndex);
    Queue(buildIndex, mode, true);
}

std::shared_ptr<AsyncOperation> SceneSystem::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
    const int index = BuildIndexOf(name);
    if (index < 0) {
        UnknownName(name);
        return nullptr;
    }
    return Queue(index, mode, false);
}

std::shared_ptr<AsyncOperation> SceneSystem::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings()) {
        UnknownIndex(buildIndex);
        return nullptr;
    }
    return Queue(buildIndex, mode, false);
}

// Records the request and changes no scene. The frame stamp makes Step leave it alone until a
// later frame, so the calling code finishes first. Caller and queue share the operation, which
// lets the caller keep it after the Pending is gone.
std::shared_ptr<AsyncOperation> SceneSystem::Queue(int buildIndex, LoadSceneMode mode, bool synchronous) {
    auto p = std::make_unique<Pending>();
    p->kind = Pending::Kind::Load;
    p->buildIndex = buildIndex;
    p->mode = mode;
    p->synchronous = synchronous;
    p->requestFrame = m_world.time().frameCount;
    p->op = std::make_shared<AsyncOperation>();
    auto op = p->op;
    m_pending.push_back(std::move(p));
    return op;
}

std::shared_ptr<AsyncOperation> SceneSystem::UnloadSceneAsync(Scene* scene) {
    // Compares addresses without reading through the pointer, so one that is not in the list is
    // rejected before name() is called on it.
    const bool listed =
        std::any_of(m_loaded.begin(), m_loaded.end(), [scene](const auto& s) { return s.get() == scene; });
    if (!scene || !listed) {
        Log::Error("Scene to unload is invalid");
        return nullptr;
    }
    // Scenes still in the queue do not count: with one scene loaded and an additive load pending,
    // the request is refused.
    if (m_loaded.size() <= 1) {
        Log::Error("Unloading the last loaded scene " + scene->name() + ", is not supported.");
        return nullptr;
    }
    auto p = std::make_unique<Pending>();
    p->kind = Pending::Kind::Unload;
    // Kept as a handle because an earlier operation in the queue, such as a Single load, may free
    // the scene before this one's turn; Step then reads null.
    p->target = scene;
    p->requestFrame = m_world.time().frameCount;
    p->op = std::make_shared<AsyncOperation>();
    auto op = p->op;
    m_pending.push_back(std::move(p));
    return op;
}

std::shared_ptr<AsyncOperation> SceneSystem::UnloadSceneAsync(std::string_view name) {
    Scene* scene = GetSceneByName(name);
    if (!scene) {
        Log::Error("Scene '" + std::string(name) + "' to unload is not loaded");
        return nullptr;
    }
    return UnloadSceneAsync(scene);
}

// The name is checked against the loaded scenes, not the scene list. The new scene goes last in
// m_loaded and does not become active.
Scene* SceneSystem::CreateScene(std::string name) {
    if (name.empty() || GetSceneByName(name)) {
        Log::Error("Cannot create a scene named '" + name + "': the name is empty or taken");
        return nullptr;
    }
    std::unique_ptr<Scene> scene(new Scene(m_world, std::move(name), -1));
    scene->m_loaded = true;
    detail::FindableChanged();
    m_loaded.push_back(std::move(scene));
    return m_loaded.back().get();
}

bool SceneSystem::SetActiveScene(Scene* scene) {
    const bool listed =
        std::any_of(m_loaded.begin(), m_loaded.end(), [scene](const auto& s) { return s.get() == scene; });
    if (!scene || !listed) return false;
    SetActive(scene);
    return true;
}

void SceneSystem::SetActive(Scene* scene) {
    Scene* previous = m_active;
    if (previous == scene) return;
    // Set before the event, so handlers that ask for the active scene get the new one. The
    // previous scene must still be readable here, so callers free it after this returns.
    m_active = scene;
    GuardedCall([&] { activeSceneChanged.Invoke(previous, scene); });
}

Scene* SceneSystem::GetSceneAt(int index) const {
    if (index < 0 || index >= sceneCount()) return nullptr;
    return m_loaded[static_cast<std::size_t>(index)].get();
}

// A listed scene can be loaded additively more than once; the earliest loaded one wins.
Scene* SceneSystem::GetSceneByName(std::string_view name) const {
    for (const auto& s : m_loaded)
        if (s->name() == name) return s.get();
    return nullptr;
}

Scene* SceneSystem::GetSceneByBuildIndex(int buildIndex) const {
    for (const auto& s : m_loaded)
        if (s->buildIndex() == buildIndex) return s.get();
    return nullptr;
}

void SceneSystem::MoveGameObjectToScene(GameObject* go, Scene* scene) {
    if (!go || !scene) {
        Log::Error("MoveGameObjectToScene: the object or the scene is null");
        return;
    }
    if (go->parentObject()) {
        Log::Error("Gameobject '" + go->name() + "' is not a root in a scene", go);
        return;
    }
    // The scene being built is accepted too, so a builder can move objects into its own scene
    // although that is not in m_loaded yet.
    const bool known =
        scene == m_kept.get() || scene == m_building ||
        std::any_of(m_loaded.begin(), m_loaded.end(), [scene](const auto& s) { return s.get() == scene; });
    if (!known) {
        Log::Error("MoveGameObjectToScene: the scene '" + scene->name() + "' is not loaded", go);
        return;
    }
    m_world.lifecycle().MoveRootToScene(*go, scene);
}

// m_active is null for a while after the active scene is unloaded, and the oldest loaded scene
// then stands in. While a Single load wakes its objects, that is the new scene. After Clear the
// result is null.
Scene* SceneSystem::creationTarget() const {
    if (m_building) return m_building;
    if (m_active) return m_active;
    return m_loaded.empty() ? nullptr : m_loaded.front().get();
}

void SceneSystem::Build(Pending& p) {
    // A copy, because the builder may itself call AddScene, which can move the entries or replace
    // this builder while it runs.
    const SceneBuilder builder = m_list[static_cast<std::size_t>(p.buildIndex)].builder;
    p.scene.reset(new Scene(m_world, m_list[static_cast<std::size_t>(p.buildIndex)].name, p.buildIndex));
    Scene* previous = m_building;
    // creationTarget reads this, so objects the builder creates land in the new scene and not in
    // the active one.
    m_building = p.scene.get();
    if (builder) GuardedCall([&] { builder(*p.scene); });
    m_building = previous;
}

// Ends the scene's objects and tells listeners, but leaves the Scene in m_loaded. The caller
// removes and frees it, which keeps the reference given to sceneUnloaded valid.
void SceneSystem::Unload(Scene& scene) {
    // A copy, so changes to m_roots during the destruction do not disturb the list being worked
    // through.
    const std::vector<GameObject*> roots = scene.m_roots;
    m_world.lifecycle().DestroyTrees(roots);
    // Cleared after the trees are destroyed, so callbacks run by that still see a loaded scene.
    scene.m_loaded = false;
    Transform::HierarchyChanged();
    scene.m_roots.clear();
    if (m_active == &scene) m_active = nullptr;
    GuardedCall([&] { sceneUnloaded.Invoke(scene); });
}

void SceneSystem::Activate(Pending& p) {
    Scene* scene = p.scene.get();
    Scene* previousActive = m_active;
    // Holds the old scenes until the function ends, so handlers of the events below can still read
    // the previous active scene.
    std::vector<std::unique_ptr<Scene>> unloaded;
    if (p.mode == LoadSceneMode::Single) {
        // A snapshot of the pointers: callbacks run by Unload may create a scene, and growth of
        // m_loaded would break a loop over it.
        std::vector<Scene*> others;
        for (const auto& s : m_loaded) others.push_back(s.get());
        for (Scene* s : others) Unload(*s);
        for (auto& s : m_loaded) unloaded.push_back(std::move(s));
        m_loaded.clear();
    }
    // Ownership leaves p here and p.scene becomes null, which is why the raw pointer was taken at
    // the top.
    m_loaded.push_back(std::move(p.scene));
    // Has to come before UpdateActivation, since objects of a scene not marked loaded get no
    // callbacks.
    scene->m_loaded = true;
    detail::FindableChanged();
    if (p.mode == LoadSceneMode::Single) m_world.time().timeAtSceneLoad = m_world.time().time;
    // Copied without the null slots, so callbacks that add or remove roots do not disturb the
    // pass.
    std::vector<GameObject*> roots;
    for (GameObject* go : scene->m_roots)
        if (go) roots.push_back(go);
    m_world.lifecycle().UpdateActivation(roots);
    // Unload cleared m_active, and SetActive takes the previous scene from it, so the old value is
    // put back first. Going from Menu to Level then reports (Menu, Level), not (null, Level). An
    // additive load gets here when no scene is active.
    if (p.mode == LoadSceneMode::Single || !m_active) {
        m_active = previousActive;  // still readable: unloaded scenes are freed below
        SetActive(scene);
    }
    GuardedCall([&] { sceneLoaded.Invoke(*scene, p.mode); });
}

void SceneSystem::Finish(Pending& p) {
    // Both fields are set before completed fires, so a handler that checks the operation sees it
    // finished.
    p.op->m_progress = 1.0f;
    p.op->m_done = true;
    auto op = p.op;
    GuardedCall([&] { op->completed.Invoke(*op); });
}

// The front operation blocks those behind it. An async load requested in frame 10 is built in 11
// and activated in 12 at the earliest; a LoadScene from frame 10 is built and activated in 11.
// Requests queued by callbacks carry this frame's stamp and wait, so the loop ends.
void SceneSystem::Step() {
    const std::int64_t frame = m_world.time().frameCount;
    while (!m_pending.empty()) {
        // Each Pending has its own allocation, so p stays valid when a builder queues a load and
        // m_pending grows.
        Pending& p = *m_pending.front();
        if (p.kind == Pending::Kind::Unload) {
            if (p.requestFrame >= frame) break;
            // Keeps the scene alive past SetActive and Finish, until this branch ends.
            std::unique_ptr<Scene> freed;
            // Null when an earlier operation already freed the scene; this one then still
            // finishes, with nothing to unload.
            if (Scene* s = p.target.Get(); s && s->m_loaded) {
                Unload(*s);
                // Searched after Unload, because its callbacks may have changed m_loaded.
                auto it = std::find_if(m_loaded.begin(), m_loaded.end(), [s](const auto& x) { return x.get() == s; });
                if (it != m_loaded.end()) {
                    freed = std::move(*it);
                    m_loaded.erase(it);
                }
                if (!m_active && !m_loaded.empty()) SetActive(m_loaded.front().get());
            }
            std::unique_ptr<Pending> done = std::move(m_pending.front());
            m_pending.erase(m_pending.begin());
            Finish(*done);
            continue;
        }
        if (p.stage == Pending::Stage::Requested) {
            if (p.requestFrame >= frame) break;
            Build(p);
            p.stage = Pending::Stage::Built;
            p.builtFrame = frame;
            p.op->m_progress = AsyncOperation::kHeldProgress;
            if (!p.synchronous) break;
        }
        // The frame test keeps building and activation in different frames even if Step runs twice
        // in one.
        if (!p.synchronous && (!p.op->m_allowActivation || p.builtFrame >= frame)) break;
        // Off the queue before activation callbacks run; done keeps the Pending alive through
        // Finish.
        std::unique_ptr<Pending> done = std::move(m_pending.front());
        m_pending.erase(m_pending.begin());
        Activate(*done);
        Finish(*done);
    }
}

// Queued operations are dropped without Finish, so their completed handlers do not run, and no
// scene events fire. The kept Scene stays, emptied, because keptAcrossLoads() dereferences it.
void SceneSystem::Clear() {
    m_pending.clear();
    m_building = nullptr;
    m_active = nullptr;
    m_loaded.clear();
    Transform::HierarchyChanged();
    if (m_kept) m_kept->m_roots.clear();
}

// ---- static front ----

namespace {
// Looked up on each call, so the front follows a change of the current world.
SceneSystem& Current() { return World::Current().scenes(); }
}  // namespace

void SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) { Current().LoadScene(name, mode); }
void SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) { Current().LoadScene(buildIndex, mode); }
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
    return Current().LoadSceneAsync(name, mode);
}
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    return Current().LoadSceneAsync(buildIndex, mode);
}
std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(std::string_view name) {
    return Current().UnloadSceneAsync(name);
}
std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(Scene* scene) {
    return Current().UnloadSceneAsync(scene);
}
Scene* SceneManager::GetActiveScene() { return Current().GetActiveScene(); }
bool SceneManager::SetActiveScene(Scene* scene) { return Current().SetActiveScene(scene); }
int SceneManager::sceneCount() { return Current().sceneCount(); }
int SceneManager::sceneCountInBuildSettings() { return Current().sceneCountInBuildSettings(); }
Scene* SceneManager::GetSceneAt(int index) { return Current().GetSceneAt(index); }
Scene* SceneManager::GetSceneByName(std::string_view name) { return Current().GetSceneByName(name); }
Scene* SceneManager::GetSceneByBuildIndex(int buildIndex) { return Current().GetSceneByBuildIndex(buildIndex); }
Scene* SceneManager::CreateScene(std::string name) { return Current().CreateScene(std::move(name)); }
void SceneManager::MoveGameObjectToScene(GameObject* go, Scene* scene) { Current().MoveGameObjectToScene(go, scene); }
// The reference belongs to the world that is current at the call; handlers added through it do not
// carry over to another world.
Event<Scene&, LoadSceneMode>& SceneManager::sceneLoaded() { return Current().sceneLoaded; }
Event<Scene&>& SceneManager::sceneUnloaded() { return Current().sceneUnloaded; }
Event<Scene*, Scene*>& SceneManager::activeSceneChanged() { return Current().activeSceneChanged; }

}  // namespace engine
