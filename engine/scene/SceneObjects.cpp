/*
 * Finds the world an object belongs to and hands copying and destruction to that world's
 * lifecycle; searches walk the lists the lifecycle keeps. Objects and components bring their own
 * world, other arguments fall back to the current one, and searches use the current one
 * throughout. A search takes a plain function with a context pointer and stops when that function
 * returns false. FindableChanged and FindableChangeCount share one counter, which lets callers
 * remember that a search came up empty.
 */
#include "engine/scene/SceneObjects.h"

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/scene/detail/Lifecycle.h"

namespace engine {
namespace {

// A component without an object yields null, not the current world, so Destroy and
// DestroyImmediate then do nothing.
World* WorldOf(const Object* object) {
    if (auto* go = dynamic_cast<const GameObject*>(object)) return go->world();
    if (auto* c = dynamic_cast<const Component*>(object)) return c->gameObject() ? c->gameObject()->world() : nullptr;
    return World::TryCurrent();
}

// Serves calls with a null original, where the parent is the next best hint to the world.
World* WorldFor(const Transform* parent) {
    if (parent && parent->gameObject()) return parent->gameObject()->world();
    return World::TryCurrent();
}

}  // namespace

void Destroy(Object* object, float delay) {
    if (!object) return;
    if (World* w = WorldOf(object)) w->lifecycle().Destroy(object, delay);
}

void DestroyImmediate(Object* object) {
    if (!object) return;
    if (World* w = WorldOf(object)) w->lifecycle().DestroyImmediate(object);
}

void DontDestroyOnLoad(Object* object) {
    GameObject* go = dynamic_cast<GameObject*>(object);
    if (!go) {
        // A null argument fails both casts and ends in the error below.
        if (auto* c = dynamic_cast<Component*>(object)) go = c->gameObject();
    }
    if (!go) {
        Log::Error("DontDestroyOnLoad needs a game object or a component");
        return;
    }
    // Climbs to the top because MoveGameObjectToScene refuses an object with a parent. With Hand
    // under Arm under Player, a call on Hand moves Player and so the whole tree.
    GameObject* root = go;
    while (GameObject* p = root->parentObject()) root = p;
    if (root != go)
        Log::Warning("DontDestroyOnLoad only works for root GameObjects or components on root GameObjects.", go);
    // Detached trees stop here; they belong to no scene and are not put into the kept set.
    if (!root->scene()) {
        Log::Error("DontDestroyOnLoad: '" + root->name() + "' is not in a scene", root);
        return;
    }
    World& w = *root->world();
    w.scenes().MoveGameObjectToScene(root, &w.scenes().keptAcrossLoads());
}

// A null original is passed on to the lifecycle as long as there is a current world. The null
// pointers say that no position or rotation was given.
GameObject* Instantiate(const GameObject* original) {
    World* w = original ? original->world() : World::TryCurrent();
    if (!w) return nullptr;
    return w->lifecycle().Instantiate(original, nullptr, false, nullptr, nullptr);
}

GameObject* Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays) {
    World* w = original ? original->world() : WorldFor(parent);
    if (!w) return nullptr;
    return w->lifecycle().Instantiate(original, parent, worldPositionStays, nullptr, nullptr);
}

GameObject* Instantiate(const GameObject* original, Vector3 position, Quaternion rotation, Transform* parent) {
    World* w = original ? original->world() : WorldFor(parent);
    if (!w) return nullptr;
    return w->lifecycle().Instantiate(original, parent, false, &position, &rotation);
}

namespace detail {

// The lifecycle copies the whole object; original and &copy ask it to report the new component
// that matches original. copy stays null if nothing is reported.
Component* InstantiateComponent(const Component* original, Transform* parent, bool worldPositionStays) {
    if (!original || !original->gameObject()) {
        Log::Error("The Object you want to instantiate is null.");
        return nullptr;
    }
    Component* copy = nullptr;
    original->gameObject()->world()->lifecycle().Instantiate(original->gameObject(), parent, worldPositionStays,
                                                             nullptr, nullptr, original, &copy);
    return copy;
}

Component* InstantiateComponent(const Component* original, Vector3 position, Quaternion rotation, Transform* parent) {
    if (!original || !original->gameObject()) {
        Log::Error("The Object you want to instantiate is null.");
        return nullptr;
    }
    Component* copy = nullptr;
    original->gameObject()->world()->lifecycle().Instantiate(original->gameObject(), parent, false, &position,
                                                             &rotation, original, &copy);
    return copy;
}

namespace {
std::uint64_t g_findableCounter = 0;

// Detached objects have no scene and a scene being built is not loaded, so both are left out
// whatever includeInactive says. The kept set passes, as SceneSystem marks it loaded on
// construction.
bool Findable(const GameObject& go, bool includeInactive) {
    const Scene* s = go.scene();
    if (!s || !s->isLoaded()) return false;
    return includeInactive || go.activeInHierarchy();
}
}  // namespace

// One counter serves all worlds and just goes up, so an equal value means no change was reported
// in between.
void FindableChanged() { ++g_findableCounter; }

void ForEachFindableComponent(bool includeInactive, bool (*fn)(Component&, void*), void* ctx) {
    World* w = World::TryCurrent();
    if (!w) return;
    const auto& all = w->lifecycle().components();
    // Walks by index and reads size() anew, because fn may add components and move the list's
    // storage. Slots can be null.
    for (std::size_t i = 0; i < all.size(); ++i) {
        Component* c = all[i];
        if (!c || !Findable(*c->gameObject(), includeInactive)) continue;
        if (!fn(*c, ctx)) return;
    }
}

void ForEachFindableComponentOf(std::size_t slot, bool (*is)(Component&), bool includeInactive,
                                bool (*fn)(Component&, void*), void* ctx) {
    World* w = World::TryCurrent();
    if (!w) return;
    TypeBuckets& groups = w->lifecycle().typeBuckets();
    const std::vector<std::uint32_t>& matching = groups.Matching(slot, is);
    // Types with many subclasses in the world: a merge of that many groups costs more than the
    // plain walk.
    constexpr std::size_t kMaxMerged = 8;
    // With 8 matching groups the merge below runs; with 9 the plain walk does, testing each
    // component through is. The order is by creation either way.
    if (matching.size() > kMaxMerged) {
        // The walk takes a plain function pointer, so its lambda cannot capture; this struct
        // carries the three values through the context pointer.
        struct Filter {
            bool (*is)(Component&);
            bool (*fn)(Component&, void*);
            void* ctx;
        } filter{is, fn, ctx};
        ForEachFindableComponent(
            includeInactive,
            [](Component& c, void* f) {
                auto* wanted = static_cast<Filter*>(f);
                // A component of another type returns true, which means go on; for a match, fn
                // decides.
                return !wanted->is(c) || wanted->fn(c, wanted->ctx);
            },
            &filter);
        return;
    }
    // Each group is in creation order: merge them, taking the oldest head each time.
    std::size_t cursor[kMaxMerged] = {};
    const TypeBuckets::Bucket* lists[kMaxMerged];
    for (std::size_t k = 0; k < matching.size(); ++k) lists[k] = &groups.bucket(matching[k]);
    // With creation orders 2 and 9 in one group and 4 and 7 in another, the rounds compare 2 with
    // 4, 9 with 4, then 9 with 7, and give 2, 4, 7, 9.
    for (;;) {
        Component* next = nullptr;
        std::size_t from = 0;
        for (std::size_t k = 0; k < matching.size(); ++k) {
            const std::vector<Component*>& items = lists[k]->items;
            // A reference, so entries skipped as null or not findable are not tested again in
            // later rounds.
            std::size_t& i = cursor[k];
            while (i < items.size() && (!items[i] || !Findable(*items[i]->gameObject(), includeInactive))) ++i;
            if (i < items.size() && (!next || items[i]->creationOrder() < next->creationOrder())) {
                next = items[i];
                from = k;
            }
        }
        // Reached when the groups are used up, and at once when no group matched.
        if (!next) return;
        ++cursor[from];
        if (!fn(*next, ctx)) return;
    }
}

void ForEachFindableObject(bool includeInactive, bool (*fn)(GameObject&, void*), void* ctx) {
    World* w = World::TryCurrent();
    if (!w) return;
    const auto& all = w->lifecycle().objects();
    // By index for the same reason as with components: fn may create objects while the walk is
    // under way.
    for (std::size_t i = 0; i < all.size(); ++i) {
        GameObject* go = all[i].get();
        if (!go || !Findable(*go, includeInactive)) continue;
        if (!fn(*go, ctx)) return;
    }
}

}  // namespace detail

std::uint64_t FindableChangeCount() { return detail::g_findableCounter; }

}  // namespace engine
