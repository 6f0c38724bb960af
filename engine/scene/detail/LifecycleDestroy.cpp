/*
 * Destroys objects and components, queued or at once, and tears down the whole world. Destroy
 * marks its target and queues the id; RunDestroys later drains the queue through DestroyTrees and
 * DestroyComponentNow, which DestroyImmediate calls directly. Both deliver OnDisable before
 * OnDestroy and free last. Callbacks may destroy other things or their own component, so ids are
 * resolved again after them, and the state flags change before each call so that it is not
 * delivered twice.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <typeinfo>

#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/TypeName.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/DelayedCalls.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RoutineScheduler.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObjects.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/scene/detail/Lifecycle.h"
#include "engine/scene/detail/LifecycleCalls.h"

namespace engine::detail {

// Stops the routines at once, though the component itself may live on until the queue is drained.
void Lifecycle::MarkComponent(Component& c) {
    c.m_state |= Component::kMarked;
    m_world.routines().StopAll(c);
}

void Lifecycle::Mark(GameObject& root) {
    std::vector<GameObject*> tree;
    root.VisitTree(true, [&tree](GameObject& go) {
        tree.push_back(&go);
        return true;
    });
    for (GameObject* go : tree) {
        go->m_marked = true;
        for (auto& c : go->m_components) MarkComponent(*c);
    }
}

void Lifecycle::Destroy(Object* object, float delay) {
    if (!object || m_tearingDown) return;
    auto* go = dynamic_cast<GameObject*>(object);
    auto* c = go ? nullptr : dynamic_cast<Component*>(object);
    if (!go && !c) {
        Log::Error("Destroy: only game objects and components can be destroyed", object);
        return;
    }
    // A transform goes only with its object, since the code here dereferences m_transform without
    // a check.
    if (c && dynamic_cast<Transform*>(c)) {
        Log::Error("Can't destroy Transform component of '" + c->name() +
                       "'. If you want to destroy the game object, please call 'Destroy' on the game object instead.",
                   c);
        return;
    }
    // A delayed target is not marked yet and carries on until RunDestroys hands it back with delay
    // 0. At time 10 a delay of 2.5 is due at 12.5. A zero, negative, NaN or infinite delay skips
    // this and queues the target now.
    if (delay > 0.0f && std::isfinite(delay)) {
        m_delayedDestroys.push_back(DelayedDestroy{object->Id(), m_world.time().time + static_cast<double>(delay)});
        return;
    }
    if (go) {
        // A repeated call ends here, so a target waits in the queue only once.
        if (go->m_marked || go->m_destroying) return;
        Mark(*go);
    } else {
        if (c->m_state & (Component::kMarked | Component::kDestroying)) return;
        MarkComponent(*c);
    }
    m_destroyQueue.push_back(object->Id());
}

void Lifecycle::DestroyImmediate(Object* object) {
    if (!object || m_tearingDown) return;
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        DestroyTrees({go});
        return;
    }
    auto* c = dynamic_cast<Component*>(object);
    if (!c) {
        Log::Error("DestroyImmediate: only game objects and components can be destroyed", object);
        return;
    }
    if (dynamic_cast<Transform*>(c)) {
        Log::Error("Can't destroy Transform component of '" + c->name() +
                       "'. If you want to destroy the game object, please call 'Destroy' on the game object instead.",
                   c);
        return;
    }
    DestroyComponentNow(*c);
}

void Lifecycle::DestroyComponentNow(Component& c) {
    if (c.m_state & Component::kDestroying) return;
    const ObjectId id = c.Id();
    MarkComponent(c);
    if (c.m_enableCalled) {
        // Cleared before the call: if OnDisable destroys this same component, the nested run skips
        // OnDisable, finishes the job and frees c. The id check below then ends this run before c
        // is touched again.
        c.m_enableCalled = false;
        Call(c, [&c] { c.OnDisable(); });
        if (!ResolveComponent(id)) return;
    }
    const bool awoken = (c.m_state & Component::kAwoken) != 0;
    c.m_state |= Component::kDestroying;
    if (awoken) {
        Call(c, [&c] { c.OnDestroy(); });
        if (!ResolveComponent(id)) return;
    }
    // Searched only now, since the callbacks may have added or removed components.
    auto& list = c.m_gameObject->m_components;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == &c) {
            // The slot is erased before the component is freed, so its destructor meets a list
            // that no longer holds it.
            std::unique_ptr<Component> owned = std::move(*it);
            list.erase(it);
            owned.reset();
            return;
        }
    }
}

// Lists a parent before its children, an order DestroyTrees reverses for freeing. Setting
// m_destroying on the way keeps overlapping roots from being listed twice and leaves a subtree
// already being destroyed to the call that began it.
void Lifecycle::Collect(GameObject& root, std::vector<GameObject*>& out) {
    root.m_destroying = true;
    root.m_marked = true;
    out.push_back(&root);
    for (std::size_t i = 0; i < root.m_transform->m_children.size(); ++i) {
        GameObject& child = *root.m_transform->m_children[i]->m_gameObject;
        if (!child.m_destroying) Collect(child, out);
    }
}

void Lifecycle::DestroyTrees(const std::vector<GameObject*>& roots) {
    std::vector<GameObject*> all;
    for (GameObject* root : roots)
        if (root && !root->m_destroying) Collect(*root, all);
    if (all.empty()) return;
    // The callbacks below may free objects of this list, so the later passes go by id and skip
    // what no longer resolves.
    std::vector<ObjectId> ids;
    ids.reserve(all.size());
    for (GameObject* go : all) {
        ids.push_back(go->Id());
        for (auto& c : go->m_components) MarkComponent(*c);
        // Cleared on every object of the trees before the first OnDisable runs.
        go->m_activeInHierarchy = false;
    }
    for (ObjectId id : ids) {
        GameObject* go = ResolveObject(id);
        if (!go) continue;
        for (ObjectId cid : ComponentIds(*go)) {
            Component* c = ResolveComponent(cid);
            if (!c || !c->m_enableCalled) continue;
            c->m_enableCalled = false;
            Call(*c, [c] { c->OnDisable(); });
        }
    }
    for (ObjectId id : ids) {
        GameObject* go = ResolveObject(id);
        if (!go) continue;
        for (ObjectId cid : ComponentIds(*go)) {
            Component* c = ResolveComponent(cid);
            // A component that a callback has begun to destroy already carries kDestroying and
            // gets no second OnDestroy.
            if (!c || (c->m_state & Component::kDestroying)) continue;
            const bool awoken = (c->m_state & Component::kAwoken) != 0;
            c->m_state |= Component::kDestroying;
            if (awoken) Call(*c, [c] { c->OnDestroy(); });
        }
    }
    // Children before parents, so that each one leaves a parent that is still there.
    for (std::size_t i = ids.size(); i-- > 0;)
        if (GameObject* go = ResolveObject(ids[i])) FreeObject(*go);
}

void Lifecycle::RunDestroys() {
    if (!m_delayedDestroys.empty()) {
        const double now = m_world.time().time;
        std::vector<ObjectId> due;
        // Entries not yet due slide down in place. With due times 1, 5 and 2 and the clock at 3,
        // the first and third ids move to the due list and the second entry lands in slot 0.
        std::size_t kept = 0;
        for (std::size_t i = 0; i < m_delayedDestroys.size(); ++i) {
            if (m_delayedDestroys[i].due <= now)
                due.push_back(m_delayedDestroys[i].id);
            else
                m_delayedDestroys[kept++] = m_delayedDestroys[i];
        }
        m_delayedDestroys.resize(kept);
        // Going through Destroy marks the target and puts it in the queue drained just below, in
        // this same run.
        for (ObjectId id : due) Destroy(Object::Resolve(id), 0.0f);
    }
    // Destroys queued by callbacks land in m_destroyQueue while the scratch list is walked, and
    // the next round takes them. After 64 rounds the rest waits for the next call, so callbacks
    // that keep queueing cannot hang the frame.
    for (int round = 0; round < 64 && !m_destroyQueue.empty(); ++round) {
        m_destroyScratch.swap(m_destroyQueue);
        m_destroyQueue.clear();
        for (std::size_t i = 0; i < m_destroyScratch.size(); ++i) {
            Object* o = Object::Resolve(m_destroyScratch[i]);
            if (!o) continue;
            if (auto* go = dynamic_cast<GameObject*>(o))
                DestroyTrees({go});
            else if (auto* c = dynamic_cast<Component*>(o))
                DestroyComponentNow(*c);
        }
        m_destroyScratch.clear();
    }
    CompactStore();
}

void Lifecycle::Teardown() {
    if (m_tearingDown) return;
    // Set before any callback, so that Destroy, DestroyImmediate and Instantiate return at once
    // from here on.
    m_tearingDown = true;
    // Callbacks may still create objects, so the sequence repeats until a round finds none, at
    // most 8 times.
    for (int round = 0; round < 8; ++round) {
        bool any = false;
        for (std::size_t i = m_components.size(); i-- > 0;) {
            // The size is checked again at each step because callbacks run in between.
            if (i >= m_components.size()) continue;
            Component* c = m_components[i];
            if (!c || !c->m_enableCalled) continue;
            c->m_enableCalled = false;
            Call(*c, [c] { c->OnDisable(); });
        }
        for (std::size_t i = m_components.size(); i-- > 0;) {
            if (i >= m_components.size()) continue;
            Component* c = m_components[i];
            if (!c || (c->m_state & Component::kDestroying)) continue;
            const bool awoken = (c->m_state & Component::kAwoken) != 0;
            c->m_state |= Component::kDestroying | Component::kMarked;
            if (awoken) Call(*c, [c] { c->OnDestroy(); });
        }
        // Nothing is unlinked one by one: every link goes at once, then every object.
        Transform::HierarchyChanged();
        // Links are cut on all objects before the first one is freed, so none still points to a
        // freed parent or child.
        for (std::size_t i = 0; i < m_objects.size(); ++i) {
            GameObject* go = m_objects[i].get();
            if (!go) continue;
            if (go->m_scene) go->m_scene->m_roots.clear();
            go->m_scene = nullptr;
            go->m_activeInHierarchy = false;
            go->m_destroying = true;
            go->m_transform->m_parent = nullptr;
            go->m_transform->m_children.clear();
        }
        for (std::size_t i = m_objects.size(); i-- > 0;) {
            if (i >= m_objects.size() || !m_objects[i]) continue;
            any = true;
            // Moving the owner out leaves the slot null while the destructor runs.
            std::unique_ptr<GameObject> go = std::move(m_objects[i]);
            go.reset();
        }
        if (!any) break;
    }
    // m_tearingDown stays set, so a second Teardown does nothing.
    m_objects.clear();
    m_components.clear();
    m_typeBuckets.Clear();
    m_freedObjects = m_freedComponents = 0;
    m_updates.Clear();
    m_startQueue.clear();
    m_destroyQueue.clear();
    m_delayedDestroys.clear();
}

}  // namespace engine::detail
