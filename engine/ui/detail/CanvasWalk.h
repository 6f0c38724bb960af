#pragma once
// Walks the graphics a canvas unit draws, in draw order: the unit's object and its descendants,
// depth first, pre-order, in sibling order, skipping inactive objects, disabled graphics and
// nested canvases that draw as units of their own. The state carries what the canvas groups
// and 2D masks above each graphic say.
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"

namespace engine::detail {

struct CanvasWalkState {
    float alpha = 1.0f;
    bool blocksRaycasts = true;
    std::vector<RectMask2D*> masks;  // outermost first
};

template <class F>
void WalkCanvasObject(GameObject& go, const Canvas& unit, CanvasWalkState& state, F& fn) {
    if (!go.activeInHierarchy()) return;
    const float alpha = state.alpha;
    const bool blocks = state.blocksRaycasts;
    const std::size_t maskCount = state.masks.size();
    for (std::size_t i = 0; i < go.componentCount(); ++i) {
        Component* c = go.componentAt(i);
        if (!c->isActiveAndEnabled()) continue;
        if (auto* canvas = dynamic_cast<Canvas*>(c)) {
            if (canvas != &unit && canvas->overrideSorting()) {
                state.alpha = alpha;
                state.blocksRaycasts = blocks;
                state.masks.resize(maskCount);
                return;
            }
        } else if (auto* group = dynamic_cast<CanvasGroup*>(c)) {
            if (group->ignoreParentGroups()) {
                state.alpha = group->alpha();
                state.blocksRaycasts = group->blocksRaycasts();
            } else {
                state.alpha *= group->alpha();
                state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts();
            }
        } else if (auto* mask = dynamic_cast<RectMask2D*>(c)) {
            state.masks.push_back(mask);
        }
    }
    for (std::size_t i = 0; i < go.componentCount(); ++i) {
        auto* g = dynamic_cast<Graphic*>(go.componentAt(i));
        if (g && g->isActiveAndEnabled()) fn(*g, state);
    }
    for (Transform* child : go.transform()->children()) WalkCanvasObject(*child->gameObject(), unit, state, fn);
    state.alpha = alpha;
    state.blocksRaycasts = blocks;
    state.masks.resize(maskCount);
}

template <class F>
void WalkCanvas(Canvas& unit, F&& fn) {
    GameObject& root = *unit.gameObject();
    CanvasWalkState state;
    if (GameObject* parent = root.parentObject()) {
        state.alpha = CanvasGroup::AlphaFor(*parent);
        state.blocksRaycasts = CanvasGroup::BlocksRaycastsFor(*parent);
        for (GameObject* p = parent; p; p = p->parentObject())
            for (std::size_t i = 0; i < p->componentCount(); ++i)
                if (auto* m = dynamic_cast<RectMask2D*>(p->componentAt(i)); m && m->isActiveAndEnabled())
                    state.masks.insert(state.masks.begin(), m);
    }
    WalkCanvasObject(root, unit, state, fn);
}

}  // namespace engine::detail
