#pragma once
// A scene object: name, tag, layer (0-31), active flags, one Transform (or a subclass such as the
// UI's RectTransform), ordered components, and a place in a scene.
//
// Objects belong to the current World, which owns them; code holds them by raw pointer for the
// moment and by Handle<GameObject> across frames (a destroyed object reads as null).
//
// - Create puts the object at the end of the root list of the scene being built (during a scene
//   load) or of the active scene, or under `parent` when given. CreateDetached makes an object in
//   no scene: a template or asset, never found by the Find functions and never given callbacks;
//   it comes alive when moved into a scene (SetParent under an object of a scene, or
//   SceneManager::MoveGameObjectToScene), or through Instantiate.
// - activeInHierarchy: active itself, every parent active, and in a loaded scene.
// - Lookups by type T match T and everything derived from it, interfaces included (T need not
//   derive from Object); the Exact forms match the type itself only. GetComponents returns
//   component order (the Transform first). In-children lookups walk depth first, pre-order, from
//   the object itself, in sibling order, skipping inactive objects (activeSelf chain) unless
//   includeInactive; in-parent lookups start at the object itself.
// - AddComponent<T> adds T's RequiredComponents first (when missing), then T; when the object is
//   active in the hierarchy, T gets Awake and (if enabled) OnEnable inside the call. Adding a
//   Transform subclass replaces the object's transform in place (pose and hierarchy kept; handles
//   to the old transform read null).
// - SendMessage calls the named handler on every component of the object that has one (enabled
//   or not); BroadcastMessage does so on the object and its active descendants, pre-order;
//   SendMessageUpwards on the object and its parents. With RequireReceiver, no receiver is an
//   error in the log.
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Messages.h"
#include "engine/scene/detail/CastCache.h"

namespace engine {

class Scene;
class Transform;
class World;
struct TypeInfo;

class GameObject final : public Object {
public:
    static GameObject* Create(std::string name = "New Game Object");
    static GameObject* Create(std::string name, Transform* parent);
    // With a Transform subclass as its transform (for UI objects).
    template <class TTransform> static GameObject* CreateWith(std::string name, Transform* parent = nullptr);
    static GameObject* CreateDetached(std::string name = "New Game Object");

    ~GameObject() override;

    const std::string& name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    const std::string& tag() const { return m_tag; }
    void SetTag(std::string tag) { m_tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return m_tag == tag; }
    int layer() const { return m_layer; }
    // Outside 0-31: an error, the layer stays.
    void SetLayer(int layer);

    bool activeSelf() const { return m_activeSelf; }
    bool activeInHierarchy() const { return m_activeInHierarchy; }
    void SetActive(bool value);

    Transform* transform() const { return m_transform; }
    // The scene the object is in; nullptr for a detached object (template or asset).
    Scene* scene() const { return m_scene; }
    World* world() const { return m_world; }
    bool markedForDestruction() const { return m_marked; }
    std::uint64_t creationOrder() const { return m_creationOrder; }

    template <class T> T* AddComponent();
    // By registered type (its factory); nullptr with an error when it has none.
    Component* AddComponent(const TypeInfo& type);
    // Takes a component made elsewhere (content loading). Runs its type's requirements when its
    // record is known.
    Component* AddComponent(std::unique_ptr<Component> component);

    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentExact() const;
    template <class T> bool TryGetComponent(T*& out) const;
    template <class T> std::vector<T*> GetComponents() const;
    template <class T> void GetComponents(std::vector<T*>& out) const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T> void GetComponentsInChildren(bool includeInactive, std::vector<T*>& out) const;
    template <class T> T* GetComponentInParent(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInParent(bool includeInactive = false) const;
    std::size_t componentCount() const { return m_components.size(); }
    Component* componentAt(std::size_t index) const {
        return index < m_components.size() ? m_components[index].get() : nullptr;
    }

    void SendMessage(std::string_view method, const MessageArg& arg = {},
                     SendMessageOptions options = SendMessageOptions::RequireReceiver);
    void SendMessageUpwards(std::string_view method, const MessageArg& arg = {},
                            SendMessageOptions options = SendMessageOptions::RequireReceiver);
    void BroadcastMessage(std::string_view method, const MessageArg& arg = {},
                          SendMessageOptions options = SendMessageOptions::RequireReceiver);

    // An active object of the loaded scenes (and of the kept-across-loads set) by name; a name
    // with '/' is a path from a root ("/Root/Child" or "Root/Child"). Scenes in load order, roots
    // in sibling order, depth first.
    static GameObject* Find(std::string_view name);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

    // The object's parent object, or nullptr for a root.
    GameObject* parentObject() const;
    // Active for lookups: activeSelf here and on every parent (scene state aside).
    bool activeInTree() const;

    // Walks the object and its descendants depth first, pre-order, in sibling order; inactive
    // subtrees are skipped unless includeInactive. fn returns false to stop. Returns false when
    // stopped.
    template <class F> bool VisitTree(bool includeInactive, F&& fn) const {
        return Visit(
            includeInactive, [](GameObject& go, void* ctx) { return (*static_cast<F*>(ctx))(go); }, &fn);
    }

private:
    friend class World;
    friend class Component;
    friend class Transform;
    friend class Scene;
    friend class detail::Lifecycle;

    GameObject(World& world, std::string name);

    Component* Attach(std::unique_ptr<Component> component, const ComponentTraits* traits, bool runRequired);
    Component* ReplaceTransform(std::unique_ptr<Component> transform, const ComponentTraits* traits);
    bool Visit(bool includeInactive, bool (*fn)(GameObject&, void*), void* ctx) const;
    static GameObject* CreateWithTransform(std::string name, Transform* parent, std::unique_ptr<Component> transform,
                                           const ComponentTraits* traits);

    World* m_world;
    std::string m_name;
    std::string m_tag = "Untagged";
    int m_layer = 0;
    bool m_activeSelf = true;
    bool m_activeInHierarchy = false;
    bool m_marked = false;
    bool m_destroying = false;
    Scene* m_scene = nullptr;
    Transform* m_transform = nullptr;
    std::vector<std::unique_ptr<Component>> m_components;
    std::uint64_t m_creationOrder = 0;
    std::uint32_t m_storeIndex = 0;
};

// ---- templates ----

namespace detail {
template <class T> T* CastComponent(Component* c) {
    static_assert(std::is_polymorphic_v<T>, "component lookups need a polymorphic type (an interface or a component)");
    if constexpr (std::is_same_v<T, Component>) {
        return c;
    } else {
        return CachedDynamicCast<T>(c);
    }
}

template <class... R> void AddRequired(GameObject& go, RequireComponents<R...>*) {
    (
        [&go] {
            if (!go.GetComponent<R>()) go.AddComponent<R>();
        }(),
        ...);
}
}  // namespace detail

template <class TTransform> GameObject* GameObject::CreateWith(std::string name, Transform* parent) {
    return CreateWithTransform(std::move(name), parent, std::unique_ptr<Component>(new TTransform()),
                               &detail::ComponentTypeOf<TTransform>::Get());
}

template <class T> T* GameObject::AddComponent() {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a type derived from engine::Component");
    static_assert(!std::is_abstract_v<T>, "AddComponent needs a concrete type");
    const ComponentTraits& traits = detail::ComponentTypeOf<T>::Get();
    return static_cast<T*>(Attach(std::unique_ptr<Component>(new T()), &traits, true));
}

template <class T> T* GameObject::GetComponent() const {
    for (const auto& c : m_components)
        if (T* t = detail::CastComponent<T>(c.get())) return t;
    return nullptr;
}

template <class T> T* GameObject::GetComponentExact() const {
    for (const auto& c : m_components)
        if (typeid(*c) == typeid(T)) return static_cast<T*>(c.get());
    return nullptr;
}

template <class T> bool GameObject::TryGetComponent(T*& out) const {
    out = GetComponent<T>();
    return out != nullptr;
}

template <class T> void GameObject::GetComponents(std::vector<T*>& out) const {
    for (const auto& c : m_components)
        if (T* t = detail::CastComponent<T>(c.get())) out.push_back(t);
}

template <class T> std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    GetComponents(out);
    return out;
}

template <class T> T* GameObject::GetComponentInChildren(bool includeInactive) const {
    T* found = nullptr;
    VisitTree(includeInactive, [&found](GameObject& go) {
        found = go.GetComponent<T>();
        return found == nullptr;
    });
    return found;
}

template <class T> void GameObject::GetComponentsInChildren(bool includeInactive, std::vector<T*>& out) const {
    VisitTree(includeInactive, [&out](GameObject& go) {
        go.GetComponents(out);
        return true;
    });
}

template <class T> std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    GetComponentsInChildren(includeInactive, out);
    return out;
}

template <class T> T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (const GameObject* go = this; go; go = go->parentObject()) {
        if (!includeInactive && !go->activeInTree()) continue;
        if (T* t = go->GetComponent<T>()) return t;
    }
    return nullptr;
}

template <class T> std::vector<T*> GameObject::GetComponentsInParent(bool includeInactive) const {
    std::vector<T*> out;
    for (const GameObject* go = this; go; go = go->parentObject()) {
        if (!includeInactive && !go->activeInTree()) continue;
        go->GetComponents(out);
    }
    return out;
}

inline Transform* Component::transform() const { return m_transform; }

template <class T> T* Component::GetComponent() const { return m_gameObject->GetComponent<T>(); }
template <class T> bool Component::TryGetComponent(T*& out) const { return m_gameObject->TryGetComponent(out); }
template <class T> std::vector<T*> Component::GetComponents() const { return m_gameObject->GetComponents<T>(); }
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return m_gameObject->GetComponentInChildren<T>(includeInactive);
}
template <class T> std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return m_gameObject->GetComponentsInChildren<T>(includeInactive);
}
template <class T> T* Component::GetComponentInParent(bool includeInactive) const {
    return m_gameObject->GetComponentInParent<T>(includeInactive);
}
template <class T> std::vector<T*> Component::GetComponentsInParent(bool includeInactive) const {
    return m_gameObject->GetComponentsInParent<T>(includeInactive);
}

}  // namespace engine
