/*
 * Copies a tree of game objects and puts the copy into the world. CloneTree recurses parent first,
 * builds each object around its cloned transform and records originals with their copies in a
 * CloneContext; the fixups run once the whole tree exists. Instantiate drives this, then links the
 * root, assigns the scene, sets the pose and only then activates. The context is kept between
 * calls, so it is emptied before it is stored back.
 */
#include <string>
#include <typeindex>

#include "engine/core/Log.h"
#include "engine/scene/CloneContext.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/scene/detail/Lifecycle.h"

namespace engine::detail {

GameObject& Lifecycle::CloneTree(const GameObject& source, CloneContext& context, GameObject* copyParent, bool isRoot) {
    // One lookup of the transform's type serves its copy hook and the copy's bookkeeping, as for
    // the components below.
    const std::type_index sourceType(typeid(*source.m_transform));
    const ComponentTraits* sourceTraits = ComponentTypes::Find(sourceType);
    std::unique_ptr<Component> transform = sourceTraits && sourceTraits->cloner
                                               ? sourceTraits->cloner(*source.m_transform, context)
                                               : ComponentTypes::Clone(*source.m_transform, context);
    // A hook that returns null or something other than a Transform is replaced by a plain copy,
    // which keeps the static_cast below valid.
    if (!transform || !dynamic_cast<Transform*>(transform.get()))
        transform = std::make_unique<Transform>(*source.m_transform);
    auto* copiedTransform = static_cast<Transform*>(transform.get());
    // A hook that made a fresh instance still gets the pose of the original.
    copiedTransform->m_localPosition = source.m_transform->m_localPosition;
    copiedTransform->m_localRotation = source.m_transform->m_localRotation;
    copiedTransform->m_localScale = source.m_transform->m_localScale;
    const std::type_index transformType(typeid(*transform));
    // A hook may return another type than it was given; the traits must then be looked up for the
    // type really made.
    const ComponentTraits* traits = transformType == sourceType ? sourceTraits : ComponentTypes::Find(transformType);
    // Only the root is renamed: "Crate" with a child "Lid" becomes "Crate(Clone)" with a child
    // "Lid".
    GameObject& copy = NewObject(isRoot ? source.m_name + "(Clone)" : source.m_name, std::move(transform), traits,
                                 source.m_components.size());
    copy.m_tag = source.m_tag;
    copy.m_layer = source.m_layer;
    copy.m_activeSelf = source.m_activeSelf;
    copy.m_transform->m_enabled = source.m_transform->m_enabled;
    context.Add(&source, &copy);
    context.Add(source.m_transform, copy.m_transform);
    if (copyParent) copy.m_transform->LinkUnder(copyParent->m_transform, -1);
    copy.m_transform->m_children.reserve(source.m_transform->m_children.size());

    // Slot 0 is the transform, which was cloned above.
    for (std::size_t i = 1; i < source.m_components.size(); ++i) {
        const Component& original = *source.m_components[i];
        // One lookup of the type serves the copy hook and the copy's own bookkeeping.
        const std::type_index type(typeid(original));
        const ComponentTraits* found = ComponentTypes::Find(type);
        std::unique_ptr<Component> made =
            found && found->cloner ? found->cloner(original, context) : ComponentTypes::Clone(original, context);
        // A component without a copy is skipped and gets no context entry; the rest of the object
        // is still copied.
        if (!made) continue;
        made->m_enabled = original.m_enabled;
        const std::type_index madeType(typeid(*made));
        const ComponentTraits* madeTraits = madeType == type ? found : ComponentTypes::Find(madeType);
        Component* attached = copy.Attach(std::move(made), madeTraits, false);
        if (!attached) continue;
        context.Add(&original, attached);
    }
    for (std::size_t i = 0; i < source.m_transform->m_children.size(); ++i)
        CloneTree(*source.m_transform->m_children[i]->m_gameObject, context, &copy, false);
    return copy;
}

GameObject* Lifecycle::Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays,
                                   const Vector3* position, const Quaternion* rotation, const Component* want,
                                   Component** wantCopy) {
    // Cleared first, so that the early returns leave the caller with null.
    if (wantCopy) *wantCopy = nullptr;
    if (!original) {
        Log::Error("The Object you want to instantiate is null.");
        return nullptr;
    }
    if (m_tearingDown) return nullptr;
    const Transform& from = *original->m_transform;
    // Read before any hook runs, so this is the original's pose at the time of the call.
    const Vector3 worldPosition = from.position();
    const Quaternion worldRotation = from.rotation();
    const Vector3 worldScale = from.lossyScale();

    // A copy made by a hook while this one is built takes a context of its own.
    std::unique_ptr<CloneContext> owned =
        m_spareCloneContext ? std::move(m_spareCloneContext) : std::make_unique<CloneContext>();
    CloneContext& context = *owned;
    std::size_t entries = 0;  // every object and component of the tree, the transform included
    // An object with a transform and two more components counts 1 + 3 = 4, which matches the
    // context.Add calls CloneTree makes for it.
    original->VisitTree(true, [&entries](GameObject& go) {
        entries += 1 + go.m_components.size();
        return true;
    });
    context.Reserve(entries);
    GameObject& copy = CloneTree(*original, context, nullptr, true);
    context.RunFixups();
    // Remap needs the filled context, so this comes before Clear. Both results are held as handles
    // because the callbacks in UpdateActivation may destroy the copy before they are read.
    const Handle<Component> wanted(want ? static_cast<Component*>(context.Remap(static_cast<const Object*>(want)))
                                        : nullptr);
    const Handle<GameObject> result(&copy);
    context.Clear();
    // If a nested copy has stored its own context meanwhile, this frees that one and keeps the
    // outer one.
    m_spareCloneContext = std::move(owned);

    // Link and pose first, callbacks last: Awake sees the final pose.
    Transform& t = *copy.m_transform;
    Scene* scene = parent ? nullptr : m_world.scenes().creationTarget();
    if (parent) {
        t.LinkUnder(parent, -1);
    } else if (scene) {
        Transform::HierarchyChanged();
        scene->m_roots.push_back(&copy);
    }
    struct Assign {
        static void Run(GameObject& go, Scene* s) {
            go.m_scene = s;
            for (Transform* child : go.m_transform->m_children) Run(*child->m_gameObject, s);
        }
    };
    // Each object carries its own scene pointer, so the whole tree is walked, and before any
    // activation callback runs.
    Assign::Run(copy, parent ? parent->m_gameObject->m_scene : scene);

    if (position && rotation) {
        t.SetPositionAndRotation(*position, *rotation);
    } else if (!parent) {
        // For a root, local and world pose are the same. The scale stays the copied local one: an
        // original of local scale 1 under a parent of scale 2 gives a root of scale 1.
        t.m_localPosition = worldPosition;
        t.m_localRotation = worldRotation;
        t.Changed();
    } else if (worldPositionStays) {
        t.SetPositionAndRotation(worldPosition, worldRotation);
        const Vector3 parentScale = parent->lossyScale();
        // A world scale of 6 under a parent scale of 2 gives a local 3; a parent axis of 0 gives 0
        // instead of a division by zero.
        auto ratio = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
        t.SetLocalScale(Vector3(ratio(worldScale.x, parentScale.x), ratio(worldScale.y, parentScale.y),
                                ratio(worldScale.z, parentScale.z)));
    } else {
        // The copied local pose stays and now counts relative to the new parent.
        t.Changed();
    }
    UpdateActivation(copy);
    if (wantCopy) *wantCopy = wanted.Get();
    return result.Get();
}

}  // namespace engine::detail
