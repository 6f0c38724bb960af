#pragma once
// Creating, copying, destroying and finding scene objects in the current world.
//
// Destroy(object or component): takes effect at the end of the frame (the Destroys phase), is
// idempotent, and until then the object is still found and read as alive; from the call on it
// gets no further Awake, Start, updates, contacts or routine steps, only OnDisable and OnDestroy
// (OnDestroy only if its Awake ran). Destroy(x, delay) marks it once `delay` seconds of scaled
// time have passed. DestroyImmediate does it all at once. The Transform cannot be destroyed on
// its own (error).
//
// Instantiate copies a live or detached tree: hierarchy, names (the root gets "(Clone)"), tags,
// layers, active flags, transforms, and each component through its type's copy hook
// (ComponentTypes; references inside the copied tree are remapped by hooks that know their
// fields). The whole copy is built before any callback; then, if it lands active in a loaded
// scene, each component gets Awake then OnEnable, depth first in document order. Without a
// parent the copy becomes a root of the scene being built or the active scene; under a detached
// parent it stays detached.
//
// FindObjectsOfType<T>: components of type T (derived types and interfaces included) on active
// objects of every loaded scene and of the kept-across-loads set, enabled or not, Awake run or
// not, never on detached objects, in creation order; includeInactive adds inactive objects.
#include <cstdint>
#include <type_traits>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/detail/TypeBuckets.h"

namespace engine {

class Object;
class Transform;

void Destroy(Object* object, float delay = 0.0f);
void DestroyImmediate(Object* object);
// Moves the object's root into the kept-across-loads set (a non-root object warns and moves its
// root).
void DontDestroyOnLoad(Object* object);

// Moves on whenever something may have become findable: a component added, an object turning
// active, a change of parents or scene roots, a scene loading, another world becoming current.
// A search that found nothing holds as long as this stays the same.
std::uint64_t FindableChangeCount();

GameObject* Instantiate(const GameObject* original);
GameObject* Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays = false);
GameObject* Instantiate(const GameObject* original, Vector3 position, Quaternion rotation, Transform* parent = nullptr);

// A component: copies its object and returns the copy's matching component.
template <class T>
requires std::is_base_of_v<Component, T> T* Instantiate(const T* original, Transform* parent = nullptr,
                                                        bool worldPositionStays = false);
template <class T>
requires std::is_base_of_v<Component, T> T* Instantiate(const T* original, Vector3 position, Quaternion rotation,
                                                        Transform* parent = nullptr);

namespace detail {
void FindableChanged();
// Every candidate component in creation order (see FindObjectsOfType).
void ForEachFindableComponent(bool includeInactive, bool (*fn)(Component&, void*), void* ctx);
// The same, restricted to components whose dynamic type passes `is` (the type searched for
// under `slot`, see TypeQuerySlot).
void ForEachFindableComponentOf(std::size_t slot, bool (*is)(Component&), bool includeInactive,
                                bool (*fn)(Component&, void*), void* ctx);
void ForEachFindableObject(bool includeInactive, bool (*fn)(GameObject&, void*), void* ctx);

template <class T> bool IsComponentOf(Component& c) { return CastComponent<T>(&c) != nullptr; }

// Every findable component that is a T, in creation order, until fn says stop.
template <class T> void ForEachFindable(bool includeInactive, bool (*fn)(Component&, void*), void* ctx) {
    // Every component is one: the groups would only add a merge.
    if constexpr (std::is_same_v<T, Component>)
        ForEachFindableComponent(includeInactive, fn, ctx);
    else
        ForEachFindableComponentOf(TypeQuerySlot<T>(), &IsComponentOf<T>, includeInactive, fn, ctx);
}
// Copies original's object and returns the copy of original.
Component* InstantiateComponent(const Component* original, Transform* parent, bool worldPositionStays);
Component* InstantiateComponent(const Component* original, Vector3 position, Quaternion rotation, Transform* parent);
}  // namespace detail

template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    if constexpr (std::is_same_v<T, GameObject>) {
        detail::ForEachFindableObject(
            includeInactive,
            [](GameObject& go, void* ctx) {
                static_cast<std::vector<T*>*>(ctx)->push_back(&go);
                return true;
            },
            &out);
    } else {
        detail::ForEachFindable<T>(
            includeInactive,
            [](Component& c, void* ctx) {
                if (T* t = detail::CastComponent<T>(&c)) static_cast<std::vector<T*>*>(ctx)->push_back(t);
                return true;
            },
            &out);
    }
    return out;
}

template <class T> T* FindObjectOfType(bool includeInactive = false) {
    T* found = nullptr;
    if constexpr (std::is_same_v<T, GameObject>) {
        detail::ForEachFindableObject(
            includeInactive,
            [](GameObject& go, void* ctx) {
                *static_cast<T**>(ctx) = &go;
                return false;
            },
            &found);
    } else {
        detail::ForEachFindable<T>(
            includeInactive,
            [](Component& c, void* ctx) {
                T* t = detail::CastComponent<T>(&c);
                if (t) *static_cast<T**>(ctx) = t;
                return t == nullptr;
            },
            &found);
    }
    return found;
}

template <class T>
requires std::is_base_of_v<Component, T> T* Instantiate(const T* original, Transform* parent, bool worldPositionStays) {
    return static_cast<T*>(detail::InstantiateComponent(original, parent, worldPositionStays));
}

template <class T>
requires std::is_base_of_v<Component, T> T* Instantiate(const T* original, Vector3 position, Quaternion rotation,
                                                        Transform* parent) {
    return static_cast<T*>(detail::InstantiateComponent(original, position, rotation, parent));
}

}  // namespace engine
