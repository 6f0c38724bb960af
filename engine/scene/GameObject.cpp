/*
 * Creates scene objects, attaches their components, delivers messages by handler name and searches
 * the loaded scenes. New objects and components are handed to the world's lifecycle, which
 * registers them and tracks activation. The transform sits at the front of m_components, and each
 * attached component keeps a pointer to it, so replacing it means updating them all. Code that
 * calls handlers first collects handles, because a handler may destroy or move what is being
 * walked.
 */
#include "engine/scene/GameObject.h"

#include <string>
#include <typeinfo>

#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/TypeName.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/LayerChanges.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/scene/detail/Lifecycle.h"

namespace engine {
namespace {

// Calls the named handler on every component of go that has one; returns how many had one.
int SendTo(GameObject& go, std::string_view method, const MessageArg& arg) {
    // A handler may add or remove components, so the list is fixed before the first call.
    // Components added meanwhile do not get this message, and those destroyed meanwhile resolve to
    // null and are skipped.
    std::vector<Handle<Component>> components;
    components.reserve(go.componentCount());
    for (std::size_t i = 0; i < go.componentCount(); ++i) components.emplace_back(go.componentAt(i));
    int receivers = 0;
    for (const auto& h : components) {
        Component* c = h.Get();
        if (!c) continue;
        const MessageHandler* handler = MessageRegistry::Find(*c, method);
        if (!handler) continue;
        ++receivers;
        GuardedCall([&] { MessageRegistry::Call(*handler, *c, arg); }, c);
    }
    return receivers;
}

void NoReceiver(const GameObject& go, std::string_view method, SendMessageOptions options) {
    if (options == SendMessageOptions::RequireReceiver)
        Log::Error("SendMessage " + std::string(method) + " has no receiver!", &go);
}

}  // namespace

GameObject::GameObject(World& world, std::string name) : m_world(&world), m_name(std::move(name)) {}

GameObject::~GameObject() {
    // Last added first, the transform last, so that every component's destructor still finds it.
    while (m_components.size() > 1) m_components.pop_back();
    // Relies on the transform being the first component. The list is already empty while the
    // transform's destructor runs, and m_transform is cleared only afterwards.
    std::unique_ptr<Component> transform = std::move(m_components.front());
    m_components.clear();
    transform.reset();
    m_transform = nullptr;
}

GameObject* GameObject::Create(std::string name) {
    return CreateWithTransform(std::move(name), nullptr, nullptr, nullptr);
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
    return CreateWithTransform(std::move(name), parent, nullptr, nullptr);
}

GameObject* GameObject::CreateWithTransform(std::string name, Transform* parent, std::unique_ptr<Component> transform,
                                            const ComponentTraits* traits) {
    World& world = World::Current();
    GameObject& go = world.lifecycle().NewObject(std::move(name), std::move(transform), traits);
    // Under a parent no scene is passed; without one the object goes to the scene manager's
    // current creation target.
    world.lifecycle().PlaceTree(go, parent, parent ? nullptr : world.scenes().creationTarget());
    return &go;
}

// Leaves out the PlaceTree step, so the object has not been put under a parent or into a scene
// when it is returned.
GameObject* GameObject::CreateDetached(std::string name) {
    return &World::Current().lifecycle().NewObject(std::move(name), nullptr, nullptr);
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Error("A game object can only be in one layer. The layer needs to be in the range [0...31]", this);
        return;
    }
    // Setting the same layer again returns early, so LayerChanges is bumped only for a real
    // change.
    if (layer == m_layer) return;
    m_layer = layer;
    if (m_world)
        if (LayerChanges* changes = m_world->FindService<LayerChanges>()) changes->Bump();
}

void GameObject::SetActive(bool value) {
    if (m_activeSelf == value) return;
    m_activeSelf = value;
    m_world->lifecycle().UpdateActivation(*this);
}

Component* GameObject::AddComponent(const TypeInfo& type) {
    if (!type.factory) {
        Log::Error("AddComponent: type " + type.fullName + " cannot be created", this);
        return nullptr;
    }
    std::unique_ptr<Object> made = type.factory();
    // The cast comes before the release: if the object is not a component, made still owns it and
    // destroys it on return.
    auto* c = dynamic_cast<Component*>(made.get());
    if (!c) {
        Log::Error("AddComponent: type " + type.fullName + " is not a component", this);
        return nullptr;
    }
    made.release();
    return AddComponent(std::unique_ptr<Component>(c));
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
    if (!component) return nullptr;
    if (component->m_gameObject) {
        Log::Error("AddComponent: the component already belongs to an object", this);
        return nullptr;
    }
    // Looks up the dynamic type, not Component. Without a record traits is null, and Attach then
    // adds no required components.
    const ComponentTraits* traits = ComponentTypes::Find(std::type_index(typeid(*component)));
    return Attach(std::move(component), traits, true);
}

Component* GameObject::Attach(std::unique_ptr<Component> component, const ComponentTraits* traits, bool runRequired) {
    if (!component) return nullptr;
    if (dynamic_cast<Transform*>(component.get())) return ReplaceTransform(std::move(component), traits);
    // Adding the required components can run code that destroys this object, so the handle is
    // checked before any member is touched again. The required ones also end up ahead of this
    // component in the list.
    const Handle<GameObject> self(this);
    if (runRequired && traits && traits->addRequired) {
        traits->addRequired(*this);
        if (!self) return nullptr;
    }
    Component* c = component.get();
    c->m_gameObject = this;
    c->m_transform = m_transform;
    m_components.push_back(std::move(component));
    m_world->lifecycle().Register(*c, traits);
    // ComponentAdded may lead to the new component's destruction; the handle then gives the caller
    // null instead of a dangling pointer.
    const Handle<Component> added(c);
    m_world->lifecycle().ComponentAdded(*c);
    return added.Get();
}

Component* GameObject::ReplaceTransform(std::unique_ptr<Component> transform, const ComponentTraits* traits) {
    Transform* old = m_transform;
    auto* t = static_cast<Transform*>(transform.get());
    // Only an exact type match counts as a duplicate: the existing transform is returned and the
    // new one is destroyed. A different transform type takes over below.
    if (typeid(*old) == typeid(*t)) {
        Log::Warning("The object '" + m_name + "' already has a " + Demangle(typeid(*t).name()), this);
        return old;
    }
    t->m_gameObject = this;
    // The old transform must still be alive here, as its place is taken over from it. It is
    // destroyed last, once the components and the front slot refer to the new one.
    t->TakePlaceOf(*old);
    m_transform = t;
    for (auto& c : m_components) c->m_transform = t;
    // The new transform is not in m_components during the loop above, so its own pointer is set
    // separately.
    t->m_transform = t;
    std::unique_ptr<Component> previous = std::move(m_components.front());
    m_components.front() = std::move(transform);
    m_world->lifecycle().Register(*t, traits);
    previous.reset();
    return t;
}

GameObject* GameObject::parentObject() const {
    return m_transform && m_transform->m_parent ? m_transform->m_parent->m_gameObject : nullptr;
}

bool GameObject::activeInTree() const {
    for (const GameObject* go = this; go; go = go->parentObject())
        if (!go->m_activeSelf) return false;
    return true;
}

// Walks depth first, each parent before its children. The result is false only when fn stopped the
// walk; an inactive start visits nothing and still gives true.
bool GameObject::Visit(bool includeInactive, bool (*fn)(GameObject&, void*), void* ctx) const {
    if (!includeInactive && !activeInTree()) return true;
    struct Walker {
        bool includeInactive;
        bool (*fn)(GameObject&, void*);
        void* ctx;
        bool Walk(GameObject& go) const {
            if (!fn(go, ctx)) return false;
            const auto& children = go.m_transform->m_children;
            for (std::size_t i = 0; i < children.size(); ++i) {
                GameObject& child = *children[i]->m_gameObject;
                // The child's own flag is enough, since its ancestors were checked on the way
                // down. Skipping it leaves out its whole subtree.
                if (!includeInactive && !child.m_activeSelf) continue;
                if (!Walk(child)) return false;
            }
            return true;
        }
    };
    return Walker{includeInactive, fn, ctx}.Walk(const_cast<GameObject&>(*this));
}

void GameObject::SendMessage(std::string_view method, const MessageArg& arg, SendMessageOptions options) {
    if (SendTo(*this, method, arg) == 0) NoReceiver(*this, method, options);
}

void GameObject::SendMessageUpwards(std::string_view method, const MessageArg& arg, SendMessageOptions options) {
    // The chain starts with this object and is fixed before any handler runs, so reparenting
    // during delivery does not change who is asked. One receiver anywhere in it prevents the
    // error.
    std::vector<Handle<GameObject>> chain;
    for (GameObject* go = this; go; go = go->parentObject()) chain.emplace_back(go);
    int receivers = 0;
    for (const auto& h : chain)
        if (GameObject* go = h.Get()) receivers += SendTo(*go, method, arg);
    if (receivers == 0) NoReceiver(*this, method, options);
}

void GameObject::BroadcastMessage(std::string_view method, const MessageArg& arg, SendMessageOptions options) {
    // Gathered in full first, so handlers can reparent or destroy objects without disturbing the
    // walk.
    std::vector<Handle<GameObject>> tree;
    VisitTree(false, [&tree](GameObject& go) {
        tree.emplace_back(&go);
        return true;
    });
    int receivers = 0;
    for (const auto& h : tree)
        if (GameObject* go = h.Get()) receivers += SendTo(*go, method, arg);
    if (receivers == 0) NoReceiver(*this, method, options);
}

GameObject* GameObject::Find(std::string_view name) {
    World* world = World::TryCurrent();
    if (!world || name.empty()) return nullptr;
    GameObject* found = nullptr;
    const auto slash = name.find('/');
    if (slash == std::string_view::npos) {
        world->scenes().ForEachLoaded([&](const Scene& scene) {
            // The callback cannot stop ForEachLoaded, so testing found here makes the remaining
            // scenes cost nothing after a match.
            for (std::size_t i = 0; i < scene.roots().size() && !found; ++i) {
                scene.roots()[i]->VisitTree(false, [&](GameObject& go) {
                    if (go.activeInHierarchy() && go.name() == name) found = &go;
                    return found == nullptr;
                });
            }
        });
        return found;
    }
    // A leading slash ties the first name to scene roots. "/Base/Arm/Hand" gives first "Base" and
    // rest "Arm/Hand", tried on roots only; "Arm/Hand" gives first "Arm" and rest "Hand", tried on
    // every object visited until one matches.
    const bool rooted = slash == 0;
    const std::string_view path = rooted ? name.substr(1) : name;
    const auto cut = path.find('/');
    const std::string_view first = path.substr(0, cut);
    const std::string_view rest = cut == std::string_view::npos ? std::string_view() : path.substr(cut + 1);
    auto tryFrom = [&](GameObject& start) {
        if (start.name() != first) return;
        GameObject* target = &start;
        if (!rest.empty()) {
            Transform* t = start.transform()->Find(rest);
            target = t ? t->gameObject() : nullptr;
        }
        // An inactive target leaves found null, so the search goes on with the next candidate.
        if (target && target->activeInHierarchy()) found = target;
    };
    world->scenes().ForEachLoaded([&](const Scene& scene) {
        for (std::size_t i = 0; i < scene.roots().size() && !found; ++i) {
            GameObject& root = *scene.roots()[i];
            if (rooted) {
                tryFrom(root);
            } else {
                root.VisitTree(false, [&](GameObject& go) {
                    tryFrom(go);
                    return found == nullptr;
                });
            }
        }
    });
    return found;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    World* world = World::TryCurrent();
    if (!world) return nullptr;
    // Goes through the lifecycle's object list rather than the scene trees, so the first match
    // follows that list's order and not the hierarchy.
    for (const auto& go : world->lifecycle().objects())
        if (go && go->activeInHierarchy() && go->CompareTag(tag)) return go.get();
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    World* world = World::TryCurrent();
    if (!world) return out;
    for (const auto& go : world->lifecycle().objects())
        if (go && go->activeInHierarchy() && go->CompareTag(tag)) out.push_back(go.get());
    return out;
}

}  // namespace engine
