/*
 * Finds the root a layout change affects and runs the four passes over its tree. Calculate
 * recurses into children before calling an object's own elements, so a group can sum up sizes that
 * are ready; Control works the other way round, so children see the size their parent gave them.
 * Both skip inactive objects with their whole subtree, and components that are not enabled.
 */
#include "engine/ui/LayoutRebuilder.h"

#include <vector>

#include "engine/core/Guard.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/UIWorld.h"
#include "engine/ui/detail/ComponentRoles.h"

namespace engine {
namespace {

bool Live(Component* c) { return c && c->isActiveAndEnabled(); }

void Calculate(RectTransform& rect, bool horizontal) {
    GameObject* go = rect.gameObject();
    if (!go || !go->activeInHierarchy()) return;
    // A copy, because the calls made below can change the child list while it is being walked.
    const std::vector<Transform*> kids = rect.children();
    for (Transform* child : kids)
        if (auto* rt = detail::As<RectTransform>(child)) Calculate(*rt, horizontal);
    for (std::size_t i = 0; i < go->componentCount(); ++i) {
        Component* c = go->componentAt(i);
        auto* element = detail::As<ILayoutElement>(c);
        if (!element || !Live(c)) continue;
        GuardedCall(
            [&] {
                if (horizontal)
                    element->CalculateLayoutInputHorizontal();
                else
                    element->CalculateLayoutInputVertical();
            },
            c);
    }
}

void Control(RectTransform& rect, bool horizontal) {
    GameObject* go = rect.gameObject();
    if (!go || !go->activeInHierarchy()) return;
    auto apply = [&](bool selfControllers) {
        for (std::size_t i = 0; i < go->componentCount(); ++i) {
            Component* c = go->componentAt(i);
            auto* controller = detail::As<ILayoutController>(c);
            if (!controller || !Live(c)) continue;
            // Each round takes one kind only, so a controller runs once per pass.
            if ((detail::As<ILayoutSelfController>(c) != nullptr) != selfControllers) continue;
            GuardedCall(
                [&] {
                    if (horizontal)
                        controller->SetLayoutHorizontal();
                    else
                        controller->SetLayoutVertical();
                },
                c);
        }
    };
    // An object that fits itself settles its own size first; its group then divides that size
    // among the children.
    apply(true);
    apply(false);
    const std::vector<Transform*> kids = rect.children();
    for (Transform* child : kids)
        if (auto* rt = detail::As<RectTransform>(child)) Control(*rt, horizontal);
}

// Self controllers do not count: they size their own rect, not their children.
bool HasActiveGroup(const Transform& t) {
    GameObject* go = t.gameObject();
    if (!go) return false;
    for (std::size_t i = 0; i < go->componentCount(); ++i) {
        Component* c = go->componentAt(i);
        if (detail::As<ILayoutGroup>(c) && Live(c)) return true;
    }
    return false;
}

}  // namespace

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform* rect) {
    if (!rect) return;
    RectTransform* root = rect;
    // With groups on A and B, and A above B above rect, the root becomes A. A parent without an
    // active group ends the climb, even if another group sits higher up.
    while (auto* p = detail::As<RectTransform>(root->parent())) {
        if (!HasActiveGroup(*p)) break;
        root = p;
    }
    // Without a current world the mark is dropped.
    if (World::TryCurrent()) UIWorld::Current().QueueLayout(root);
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* rect) {
    if (!rect) return;
    // Layout callbacks can destroy the rect, so the handle is tested after each pass before the
    // rect is used again.
    const Handle<RectTransform> alive(rect);
    Calculate(*rect, true);
    if (!alive) return;
    Control(*rect, true);
    if (!alive) return;
    Calculate(*rect, false);
    if (!alive) return;
    Control(*rect, false);
}

}  // namespace engine
