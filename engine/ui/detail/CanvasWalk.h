#pragma once
// Walks the graphics a canvas unit draws, in draw order: the unit's object and its descendants,
// depth first, pre-order, in sibling order, skipping inactive objects, disabled graphics,
// nested canvases that draw as units of their own and switched-off nested canvases with all
// they hold. The state carries what the canvas groups and 2D masks above each graphic say, and whether the walk met anything the UI change count
// does not follow: a graphic or mask below a plain transform (which moves it without a word),
// a mask above the unit.
#include <algorithm>
#include <iterator>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/detail/ComponentRoles.h"

namespace engine::detail {

struct CanvasWalkState {
    float alpha = 1.0f;
    bool blocksRaycasts = true;
    std::vector<RectMask2D*> masks;  // outermost first
    bool underPlain = false;         // below an object with a plain transform
    bool unwatched = false;
};

template <class F> void WalkCanvasObject(GameObject& go, const Canvas& unit, CanvasWalkState& state, F& fn) {
    if (!go.activeInHierarchy()) return;
    const float alpha = state.alpha;
    const bool blocks = state.blocksRaycasts;
    const std::size_t maskCount = state.masks.size();
    const bool underPlain = state.underPlain;
    if (!underPlain && !state.unwatched && !As<RectTransform>(go.transform())) state.underPlain = true;
    // Component 0 is the transform; the rest need one type test each.
    UIBehaviour* graphicsHere[8];
    std::size_t graphicCount = 0;
    for (std::size_t i = 1; i < go.componentCount(); ++i) {
        Component* c = go.componentAt(i);
        auto* ui = As<UIBehaviour>(c);
        // A switched-off canvas hides what it holds: nothing below it draws or takes a ray.
        if (ui && ui->uiRole() == UIBehaviour::kCanvasRole && ui != &unit && !c->enabled()) {
            state.alpha = alpha;
            state.blocksRaycasts = blocks;
            state.masks.resize(maskCount);
            state.underPlain = underPlain;
            return;
        }
        if (!c->isActiveAndEnabled()) continue;
        if (!ui) continue;
        switch (ui->uiRole()) {
            case UIBehaviour::kCanvasRole:
                if (ui != &unit && static_cast<Canvas*>(ui)->overrideSorting()) {
                    state.alpha = alpha;
                    state.blocksRaycasts = blocks;
                    state.masks.resize(maskCount);
                    state.underPlain = underPlain;
                    return;
                }
                break;
            case UIBehaviour::kGroupRole: {
                auto* group = static_cast<CanvasGroup*>(ui);
                if (group->ignoreParentGroups()) {
                    state.alpha = group->alpha();
                    state.blocksRaycasts = group->blocksRaycasts();
                } else {
                    state.alpha *= group->alpha();
                    state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts();
                }
                break;
            }
            case UIBehaviour::kMaskRole:
                state.masks.push_back(static_cast<RectMask2D*>(ui));
                state.unwatched = state.unwatched || state.underPlain;
                break;
            case UIBehaviour::kGraphicRole:
                if (graphicCount < std::size(graphicsHere)) graphicsHere[graphicCount++] = ui;
                break;
            default: break;
        }
    }
    if (graphicCount > 0 && state.underPlain) state.unwatched = true;
    for (std::size_t i = 0; i < graphicCount; ++i) fn(*static_cast<Graphic*>(graphicsHere[i]), state);
    for (Transform* child : go.transform()->children()) WalkCanvasObject(*child->gameObject(), unit, state, fn);
    state.alpha = alpha;
    state.blocksRaycasts = blocks;
    state.masks.resize(maskCount);
    state.underPlain = underPlain;
}

// True when the walk met something the UI change count does not follow.
template <class F> bool WalkCanvas(Canvas& unit, F&& fn) {
    GameObject& root = *unit.gameObject();
    CanvasWalkState state;
    // What the groups and masks above the unit say, in one pass up the parents: groups multiply
    // in (alpha) and must all block (ray casts) up to and including one that ignores its
    // parents, as CanvasGroup::AlphaFor and BlocksRaycastsFor tell; every mask above clips.
    bool groupsDone = false;
    for (GameObject* p = root.parentObject(); p; p = p->parentObject()) {
        for (std::size_t i = 1; i < p->componentCount(); ++i) {
            Component* c = p->componentAt(i);
            if (!c->isActiveAndEnabled()) continue;
            auto* ui = As<UIBehaviour>(c);
            if (!ui) continue;
            if (ui->uiRole() == UIBehaviour::kMaskRole) {
                state.masks.push_back(static_cast<RectMask2D*>(ui));
            } else if (ui->uiRole() == UIBehaviour::kGroupRole && !groupsDone) {
                const auto* group = static_cast<CanvasGroup*>(ui);
                state.alpha *= group->alpha();
                state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts();
                groupsDone = group->ignoreParentGroups();
            }
        }
    }
    // Outermost first; within one object the later component first, as they have always come.
    std::reverse(state.masks.begin(), state.masks.end());
    state.unwatched = !state.masks.empty();
    WalkCanvasObject(root, unit, state, fn);
    return state.unwatched;
}

}  // namespace engine::detail
