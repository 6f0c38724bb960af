#pragma once
// The world's object store and lifecycle machinery: ownership of every GameObject, the list of
// components in creation order, activation (Awake / OnEnable / OnDisable), the start queue, the
// update lists and destruction. Internal to the scene layer.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/detail/TypeBuckets.h"
#include "engine/scene/detail/UpdateGroups.h"

namespace engine {

class Component;
class GameObject;
class Object;
class Scene;
class Transform;
class World;
class CloneContext;
struct ComponentTraits;
struct Vector3;
struct Quaternion;

namespace detail {

enum class AppEvent { Pause, Focus, Quit };

class Lifecycle {
public:
    explicit Lifecycle(World& world);
    ~Lifecycle();
    Lifecycle(const Lifecycle&) = delete;
    Lifecycle& operator=(const Lifecycle&) = delete;

    // ---- store ----
    // A new detached object whose transform is `transform` (a plain Transform when null), with
    // room for `components` components, the transform included.
    GameObject& NewObject(std::string name, std::unique_ptr<Component> transform, const ComponentTraits* traits,
                          std::size_t components = 1);
    // Fills in the bookkeeping of a component just attached to its object.
    void Register(Component& c, const ComponentTraits* traits);
    // Drops every reference to a component being freed.
    void Forget(Component& c);
    std::uint64_t NextCreationOrder() { return ++m_creationCounter; }
    const std::vector<Component*>& components() const { return m_components; }
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return m_objects; }
    TypeBuckets& typeBuckets() { return m_typeBuckets; }
    std::size_t liveObjects() const { return m_objects.size() - m_freedObjects; }
    bool tearingDown() const { return m_tearingDown; }

    // ---- activation ----
    // Recomputes activeInHierarchy below root and delivers the callbacks that follow.
    void UpdateActivation(GameObject& root);
    // Several roots at once (a scene activating): all flags first, then the callbacks in order.
    void UpdateActivation(std::span<GameObject* const> roots);
    void ComponentAdded(Component& c);
    void SetEnabled(Component& c, bool value);
    // Places a detached or moving tree: under parent (or as a root of scene), then activation.
    void PlaceTree(GameObject& root, Transform* parent, Scene* scene, int siblingIndex = -1);
    // Moves a root (and its tree) to another scene's roots.
    void MoveRootToScene(GameObject& root, Scene* scene);
    // OnTransformParentChanged to the tree, OnTransformChildrenChanged to the parents.
    void NotifyParentChanged(GameObject& root, Transform* oldParent, Transform* newParent);

    // ---- frame ----
    void RunStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    void RunDestroys();
    void SendAppEvent(AppEvent kind, bool value);

    // ---- copies (LifecycleClone.cpp) ----
    // Copies original's tree and places it (see Instantiate). With position and rotation the copy
    // gets that world pose; when `want` is a component of the tree, *wantCopy gets its copy.
    GameObject* Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays,
                            const Vector3* position, const Quaternion* rotation, const Component* want = nullptr,
                            Component** wantCopy = nullptr);

    // ---- destruction ----
    void Destroy(Object* object, float delay);
    void DestroyImmediate(Object* object);
    // OnDisable of every tree, then OnDestroy, then frees them (scene unload).
    void DestroyTrees(const std::vector<GameObject*>& roots);
    // Everything: OnDisable on all, then OnDestroy on all, each in reverse creation order.
    void Teardown();

private:
    struct StartEntry {
        ObjectId id;
        std::int64_t notBefore;
    };
    struct DelayedDestroy {
        ObjectId id;
        double due;
    };

    void QueueStart(Component& c);
    void Mark(GameObject& go);
    void MarkComponent(Component& c);
    void DestroyComponentNow(Component& c);
    void Collect(GameObject& root, std::vector<GameObject*>& out);
    void FreeObject(GameObject& go);
    void CompactStore();
    GameObject& CloneTree(const GameObject& source, CloneContext& context, GameObject* copyParent, bool isRoot);

    World& m_world;
    std::vector<std::unique_ptr<GameObject>> m_objects;  // creation order, null once freed
    std::vector<Component*> m_components;                // creation order, null once freed
    TypeBuckets m_typeBuckets;                           // the same components by dynamic type
    std::size_t m_freedObjects = 0;
    std::size_t m_freedComponents = 0;
    std::uint64_t m_creationCounter = 0;

    std::vector<StartEntry> m_startQueue;
    std::vector<Component*> m_startScratch;
    UpdateGroups m_updates;  // started components with updates, by type

    // The last copy's map from originals to copies, emptied, for the next copy to fill: a level's
    // table is large, and a fresh one would be paged in anew for every level.
    std::unique_ptr<CloneContext> m_spareCloneContext;

    std::vector<ObjectId> m_destroyQueue;
    std::vector<ObjectId> m_destroyScratch;
    std::vector<DelayedDestroy> m_delayedDestroys;
    bool m_tearingDown = false;
};

}  // namespace detail
}  // namespace engine
