/*
 * Stores a world's objects and components and decides when each component gets its callbacks.
 * Placing a tree or changing its activity ends in UpdateActivation, which first settles the active
 * flags and then sends OnDisable, Awake and OnEnable. Enabling queues a start, and RunStarts later
 * calls Start and puts the component on the update lists. A callback may destroy or deactivate
 * anything, so the loops hold ids, resolve them again after each call and retest the state. The
 * bits in m_state and m_enableCalled are set before the call they stand for, which keeps nested
 * changes from sending it twice.
 */
#include "engine/scene/detail/Lifecycle.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <typeinfo>

#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/TypeName.h"
#include "engine/scene/CloneContext.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/DelayedCalls.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RoutineScheduler.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObjects.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/scene/detail/LifecycleCalls.h"

namespace engine::detail {
namespace {

bool ByOrder(const Component* a, const Component* b) {
    return a->executionOrder() != b->executionOrder() ? a->executionOrder() < b->executionOrder()
                                                      : a->creationOrder() < b->creationOrder();
}

// Recurses through the children, so a tree lies in one scene as a whole. The write to m_scene is
// handed in by PlaceTree.
void AssignScene(GameObject& go, Scene* scene, void (*assign)(GameObject&, Scene*)) {
    assign(go, scene);
    Transform* t = go.transform();
    for (std::size_t i = 0; i < t->children().size(); ++i) AssignScene(*t->children()[i]->gameObject(), scene, assign);
}

}  // namespace

Lifecycle::Lifecycle(World& world) : m_world(world) {}

Lifecycle::~Lifecycle() { Teardown(); }

// ---- store ----

GameObject& Lifecycle::NewObject(std::string name, std::unique_ptr<Component> transform, const ComponentTraits* traits,
                                 std::size_t components) {
    std::unique_ptr<GameObject> owned(new GameObject(m_world, std::move(name)));
    GameObject& go = *owned;
    go.m_creationOrder = NextCreationOrder();
    // The object's position in m_objects, which lets FreeObject reach the slot without a search.
    // CompactStore has to rewrite it whenever it moves an entry.
    go.m_storeIndex = static_cast<std::uint32_t>(m_objects.size());
    m_objects.push_back(std::move(owned));
    // A caller that brings its own transform passes its traits along; without one, a plain
    // Transform is made and its traits replace the argument.
    if (!transform) {
        transform = std::make_unique<Transform>();
        traits = &ComponentTypes::Of<Transform>();
    }
    auto* t = static_cast<Transform*>(transform.get());
    t->m_gameObject = &go;
    t->m_transform = t;
    go.m_transform = t;
    // Only a capacity hint; more components than this may still be added.
    go.m_components.reserve(components);
    go.m_components.push_back(std::move(transform));
    Register(*t, traits);
    return go;
}

void Lifecycle::Register(Component& c, const ComponentTraits* traits) {
    // Without traits the component counts as overriding every callback, so none is left out for
    // lack of information.
    c.m_callbacks = traits ? traits->callbacks : callbacks::kAll;
    c.m_executionOrder = ComponentTypes::ExecutionOrder(std::type_index(typeid(c)), traits);
    c.m_creationOrder = NextCreationOrder();
    c.m_storeIndex = static_cast<std::uint32_t>(m_components.size());
    m_components.push_back(&c);
    m_typeBuckets.Add(c);
    m_updates.Assign(c, traits);
    FindableChanged();
}

void Lifecycle::Forget(Component& c) {
    // The slot is emptied, not erased, so the indices held by other components stay right and
    // loops by index can go on. Comparing the pointer makes a second call for the same component
    // leave the count alone.
    if (c.m_storeIndex < m_components.size() && m_components[c.m_storeIndex] == &c) {
        m_components[c.m_storeIndex] = nullptr;
        ++m_freedComponents;
    }
    m_typeBuckets.Remove(c);
    m_updates.Remove(c);
    m_world.routines().ReleaseHost(c);
    m_world.delayedCalls().CancelAll(c);
    c.m_state |= Component::kDestroying | Component::kMarked;
    // Cleared without sending OnDisable; a caller that owes the component that callback has to
    // send it before coming here.
    c.m_enableCalled = false;
}

void Lifecycle::FreeObject(GameObject& go) {
    Transform* t = go.m_transform;
    // Objects parented under a dying one by its callbacks were not part of its tree: they go
    // after it.
    std::vector<GameObject*> late;
    if (!t->m_children.empty()) Transform::HierarchyChanged();
    for (Transform* child : t->m_children) {
        child->m_parent = nullptr;
        late.push_back(child->m_gameObject);
    }
    t->m_children.clear();
    t->Unlink();
    // Copied out, because the reset below deletes the object that holds it.
    const std::uint32_t index = go.m_storeIndex;
    if (index < m_objects.size() && m_objects[index].get() == &go) {
        m_objects[index].reset();
        ++m_freedObjects;
    }
    // By now these are parentless and the dying object is gone, so their own destruction cannot
    // reach back into it.
    if (!late.empty()) DestroyTrees(late);
}

void Lifecycle::CompactStore() {
    // Compacts once at least an eighth of the slots are empty, so single frees do not each cost a
    // full pass: of 100 slots, 12 freed gives 96 and waits, 13 gives 104 and compacts. Entries
    // keep their relative order, but indices change, so no loop over these lists may be under way.
    if (m_freedObjects > 0 && m_freedObjects * 8 >= m_objects.size()) {
        std::size_t w = 0;
        for (std::size_t i = 0; i < m_objects.size(); ++i) {
            if (!m_objects[i]) continue;
            // Written before the move, which leaves slot i empty.
            m_objects[i]->m_storeIndex = static_cast<std::uint32_t>(w);
            if (w != i) m_objects[w] = std::move(m_objects[i]);
            ++w;
        }
        m_objects.resize(w);
        m_freedObjects = 0;
    }
    if (m_freedComponents > 0 && m_freedComponents * 8 >= m_components.size()) {
        std::size_t w = 0;
        for (std::size_t i = 0; i < m_components.size(); ++i) {
            Component* c = m_components[i];
            if (!c) continue;
            c->m_storeIndex = static_cast<std::uint32_t>(w);
            m_components[w++] = c;
        }
        m_components.resize(w);
        m_freedComponents = 0;
    }
    m_typeBuckets.Compact();
}

// ---- activation ----

void Lifecycle::UpdateActivation(GameObject& root) {
    GameObject* roots[] = {&root};
    UpdateActivation(roots);
}

void Lifecycle::UpdateActivation(std::span<GameObject* const> roots) {
    if (m_tearingDown) return;
    std::vector<ObjectId> on;
    std::vector<ObjectId> off;
    struct Walker {
        std::vector<ObjectId>& on;
        std::vector<ObjectId>& off;
        void Walk(GameObject& go, bool parentActive) {
            // An object outside any scene, or in one that is not loaded, is inactive whatever its
            // own flag says.
            const bool now = parentActive && go.m_activeSelf && go.m_scene && go.m_scene->m_loaded && !go.m_destroying;
            if (now != go.m_activeInHierarchy) {
                go.m_activeInHierarchy = now;
                if (now) FindableChanged();
                (now ? on : off).push_back(go.Id());
            }
            // Children are visited even when this object's flag did not change, since their own
            // flags or scene may have.
            for (Transform* child : go.m_transform->m_children) Walk(*child->m_gameObject, now);
        }
    } walker{on, off};
    // Every root's flags change before any callback, so that a scene waking up is found whole
    // by the lookups its Awake and OnEnable calls make.
    for (GameObject* root : roots) {
        const GameObject* parent = root->parentObject();
        // A root without a parent is treated as sitting under an active one.
        walker.Walk(*root, parent ? parent->m_activeInHierarchy : true);
    }

    for (ObjectId id : off) {
        GameObject* go = ResolveObject(id);
        if (!go) continue;
        const ComponentIdList ids(*go);
        for (ObjectId cid : ids) {
            Component* c = ResolveComponent(cid);
            // Skips components that never got OnEnable, and stops sending OnDisable once a
            // callback has switched the object back on.
            if (!c || !c->m_enableCalled || go->m_activeInHierarchy) continue;
            c->m_enableCalled = false;
            Call(*c, [c] { c->OnDisable(); });
        }
        // A second pass, so that routines started by any OnDisable of this object are stopped too.
        // It also covers components that were disabled already; SetEnabled itself stops no
        // routines.
        for (ObjectId cid : ids) {
            if (Component* c = ResolveComponent(cid); c && ResolveObject(id) && !go->m_activeInHierarchy)
                m_world.routines().StopAll(*c);
        }
    }
    for (ObjectId id : on) {
        GameObject* go = ResolveObject(id);
        if (!go) continue;
        for (ObjectId cid : ComponentIds(*go)) {
            Component* c = ResolveComponent(cid);
            // The object is resolved again before it is read, because a callback of an earlier
            // component may have freed it.
            if (!c || !ResolveObject(id) || !go->m_activeInHierarchy || (c->m_state & Component::kMarked)) continue;
            // Awake does not depend on m_enabled: a disabled component on an active object gets it
            // now, and its OnEnable only when it is enabled.
            if (!(c->m_state & Component::kAwoken)) {
                c->m_state |= Component::kAwoken;
                Call(*c, [c] { c->Awake(); });
                c = ResolveComponent(cid);
                if (!c || !ResolveObject(id)) continue;
            }
            // Tested after Awake, which may have disabled the component, deactivated the object
            // or, through SetEnabled, already caused OnEnable.
            if (go->m_activeInHierarchy && c->m_enabled && !c->m_enableCalled && !(c->m_state & Component::kMarked)) {
                c->m_enableCalled = true;
                // Queued ahead of the call, since OnEnable may destroy the component and c must
                // not be touched afterwards.
                QueueStart(*c);
                Call(*c, [c] { c->OnEnable(); });
            }
        }
    }
}

// Brings a newly added component up to the state of its object. On an inactive object nothing
// happens yet; UpdateActivation sends Awake when the object turns active.
void Lifecycle::ComponentAdded(Component& c) {
    if (m_tearingDown) return;
    GameObject& go = *c.m_gameObject;
    if (!go.m_activeInHierarchy || (c.m_state & Component::kMarked)) return;
    const ObjectId id = c.Id();
    c.m_state |= Component::kAwoken;
    Call(c, [&c] { c.Awake(); });
    // Awake may have destroyed the component, so the reference c is not used past this point.
    Component* again = ResolveComponent(id);
    if (!again) return;
    if (again->m_gameObject->m_activeInHierarchy && again->m_enabled && !again->m_enableCalled &&
        !(again->m_state & Component::kMarked)) {
        again->m_enableCalled = true;
        QueueStart(*again);
        Call(*again, [again] { again->OnEnable(); });
    }
}

void Lifecycle::SetEnabled(Component& c, bool value) {
    if (c.m_enabled == value) return;
    c.m_enabled = value;
    if (m_tearingDown) return;
    if (value) {
        // Before Awake only the flag changes, and OnEnable follows Awake later. Enabling from
        // inside Awake does get through, as kAwoken is set before that call.
        if (c.m_gameObject->m_activeInHierarchy && (c.m_state & Component::kAwoken) && !c.m_enableCalled &&
            !(c.m_state & Component::kMarked)) {
            c.m_enableCalled = true;
            QueueStart(c);
            Call(c, [&c] { c.OnEnable(); });
        }
    } else if (c.m_enableCalled) {
        c.m_enableCalled = false;
        Call(c, [&c] { c.OnDisable(); });
    }
}

// Moves a tree under a parent, or among the roots of a scene when there is none. With a parent the
// scene argument is ignored and the parent's scene is used; with neither, the tree belongs to no
// scene and becomes inactive.
void Lifecycle::PlaceTree(GameObject& root, Transform* parent, Scene* scene, int siblingIndex) {
    Transform* t = root.m_transform;
    t->Unlink();
    auto assign = [](GameObject& go, Scene* s) { go.m_scene = s; };
    if (parent) {
        t->LinkUnder(parent, siblingIndex);
        AssignScene(root, parent->m_gameObject->m_scene, assign);
    } else {
        AssignScene(root, scene, assign);
        if (scene) {
            auto& roots = scene->m_roots;
            Transform::HierarchyChanged();
            // A negative index or one at or past the end appends: with three roots, 1 inserts
            // before the second and 3 goes last.
            if (siblingIndex < 0 || siblingIndex >= static_cast<int>(roots.size()))
                roots.push_back(&root);
            else
                roots.insert(roots.begin() + siblingIndex, &root);
        }
        t->MarkSubtreeDirty();
    }
    // Has to come last, as activity follows from the parent and scene just set.
    UpdateActivation(root);
}

void Lifecycle::MoveRootToScene(GameObject& root, Scene* scene) {
    // Returning here also keeps the root's place among its siblings.
    if (root.m_scene == scene) return;
    PlaceTree(root, nullptr, scene);
}

void Lifecycle::NotifyParentChanged(GameObject& root, Transform* oldParent, Transform* newParent) {
    if (m_tearingDown) return;
    // Collected before any callback runs, so changes to the tree made by a callback do not alter
    // who is told.
    std::vector<ObjectId> tree;
    root.VisitTree(true, [&tree](GameObject& go) {
        tree.push_back(go.Id());
        return true;
    });
    auto notify = [](GameObject& go, bool children) {
        for (ObjectId cid : ComponentIds(go)) {
            Component* c = ResolveComponent(cid);
            // Neither activity nor m_enabled is tested: a component that has had Awake is told
            // even while its object is inactive.
            if (!c || !(c->m_state & Component::kAwoken) || (c->m_state & Component::kMarked) ||
                !c->Overrides(callbacks::kHierarchy))
                continue;
            if (children)
                Call(*c, [c] { c->OnTransformChildrenChanged(); });
            else
                Call(*c, [c] { c->OnTransformParentChanged(); });
        }
    };
    for (ObjectId id : tree)
        if (GameObject* go = ResolveObject(id)) notify(*go, false);
    // Held by handle, because the old parent's callbacks may destroy the new one.
    const Handle<Transform> newHandle(newParent);
    if (oldParent) notify(*oldParent->m_gameObject, true);
    if (Transform* p = newHandle.Get()) notify(*p->m_gameObject, true);
}

// ---- start queue and update lists ----

void Lifecycle::QueueStart(Component& c) {
    if (c.m_state & (Component::kStarted | Component::kStartQueued | Component::kMarked)) return;
    c.m_state |= Component::kStartQueued;
    std::int64_t notBefore = m_world.time().frameCount;
    // A start queued by another Start waits a frame: during the starts of frame 10 it gets 11, so
    // the second RunStarts of frame 10 leaves it. Queued in a fixed step of frame 10 it gets 10,
    // and that second call runs it.
    if (m_world.inFrame() && m_world.phase() == FramePhase::Start) ++notBefore;
    m_startQueue.push_back(StartEntry{c.Id(), notBefore});
}

void Lifecycle::RunStarts() {
    if (m_startQueue.empty()) return;
    const std::int64_t frame = m_world.time().frameCount;
    m_startScratch.clear();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < m_startQueue.size(); ++i) {
        const StartEntry e = m_startQueue[i];
        if (e.notBefore <= frame) {
            if (Component* c = ResolveComponent(e.id)) m_startScratch.push_back(c);
        } else {
            // Entries not yet due slide to the front in their old order. The resize comes before
            // any callback, so starts queued by the callbacks are appended after them and not
            // lost.
            m_startQueue[kept++] = e;
        }
    }
    m_startQueue.resize(kept);
    if (m_startScratch.empty()) return;
    std::sort(m_startScratch.begin(), m_startScratch.end(), ByOrder);
    // Starts may destroy components still waiting in the scratch list: go by id.
    std::vector<ObjectId> ids;
    ids.reserve(m_startScratch.size());
    for (Component* c : m_startScratch) ids.push_back(c->Id());
    m_startScratch.clear();
    for (ObjectId id : ids) {
        Component* c = ResolveComponent(id);
        if (!c || !(c->m_state & Component::kStartQueued)) continue;
        // Cleared before the checks below, since QueueStart refuses a component that still carries
        // this bit and a later enable could not queue it.
        c->m_state &= static_cast<std::uint8_t>(~Component::kStartQueued);
        if (c->m_state & (Component::kStarted | Component::kMarked)) continue;
        if (!c->m_enableCalled) continue;  // disabled meanwhile: OnEnable queues it again
        c->m_state |= Component::kStarted;
        // Added before the call, as Start may destroy the component; the lists thus take it in
        // only when its Start is due.
        m_updates.Add(*c);
        Call(*c, [c] { c->Start(); });
    }
}

void Lifecycle::RunFixedUpdate() { m_updates.Run(UpdatePass::kFixed); }
void Lifecycle::RunUpdate() { m_updates.Run(UpdatePass::kUpdate); }
void Lifecycle::RunLateUpdate() { m_updates.Run(UpdatePass::kLate); }

void Lifecycle::SendAppEvent(AppEvent kind, bool value) {
    // The receivers are settled before the first callback, so a component created by one of them
    // does not get this event.
    std::vector<Component*> targets;
    for (std::size_t i = 0; i < m_components.size(); ++i) {
        Component* c = m_components[i];
        if (c && (c->m_state & Component::kAwoken) && !(c->m_state & Component::kMarked) &&
            c->m_gameObject->m_activeInHierarchy)
            targets.push_back(c);
    }
    std::stable_sort(targets.begin(), targets.end(), ByOrder);
    std::vector<ObjectId> ids;
    ids.reserve(targets.size());
    for (Component* c : targets) ids.push_back(c->Id());
    for (ObjectId id : ids) {
        Component* c = ResolveComponent(id);
        // Tested again for each receiver: if one handler deactivates an object, the components on
        // it still waiting are passed over.
        if (!c || (c->m_state & Component::kMarked) || !c->m_gameObject->m_activeInHierarchy) continue;
        switch (kind) {
            case AppEvent::Pause: Call(*c, [c, value] { c->OnApplicationPause(value); }); break;
            case AppEvent::Focus: Call(*c, [c, value] { c->OnApplicationFocus(value); }); break;
            case AppEvent::Quit: Call(*c, [c] { c->OnApplicationQuit(); }); break;
        }
    }
}

}  // namespace engine::detail
